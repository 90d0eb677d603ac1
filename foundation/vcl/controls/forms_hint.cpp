// THintWindow: a bordered popup that shows a hint without taking the activation.
#include "foundation/vcl/controls/controls_internal.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/text/text.h"

namespace vcl {

// Measures, places and paints a small popup that floats above other windows. The caller first gets
// a size from CalcHintRect, moves that rectangle to where it wants it and passes it to
// ActivateHint, which keeps it on the screen; ReleaseHint hides the window but keeps it for reuse.
// Measuring and painting must use the same font and flags, or the text would wrap differently from
// what was measured.
VCL_IMPLEMENT_CLASS(THintWindow);

const TClass* HintWindowClass = &THintWindow::StaticClass();

VN_BEGIN_MESSAGES(THintWindow)
VN_MESSAGE(WM_NCHITTEST, WMNCHitTest)
VN_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
VN_END_MESSAGES(THintWindow)

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner)
{
    // Shown and hidden by ActivateHint and ReleaseHint, not through Visible.
    FVisible = false;
    SetColor(clInfoBk);
    FCanvas->GetBrush()->SetStyle(bsClear);
}

void THintWindow::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    // The styles are replaced, not added to, which drops the child style and makes this a free
    // popup. CS_SAVEBITS lets Windows restore what the hint covered.
    Params.Style = WS_POPUP | WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    Params.WindowClass.style |= CS_SAVEBITS;
    Params.WndParent = nullptr;
}

void THintWindow::Paint()
{
    RECT r = GetClientRect();
    r.left += 2;
    r.top += 2;
    TCanvas* c = FCanvas.get();
    c->SetFont(GetFont());
    c->GetFont()->SetColor(clInfoText);
    c->GetBrush()->SetStyle(bsClear);
    ctl::CanvasDrawText(c, GetText(), r, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
}

RECT THintWindow::CalcHintRect(int MaxWidth, const std::string& Hint)
{
    // DT_CALCRECT keeps MaxWidth as the wrapping limit and returns the extent used. With text of
    // 100 by 13 and borders of 1, the result is 100 + 6 + 2 = 108 by 13 + 2 + 2 = 17.
    RECT r{0, 0, MaxWidth, 0};
    TCanvas* c = FCanvas.get();
    c->SetFont(GetFont());
    ctl::CanvasDrawText(c, Hint, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    FCanvas->FreeHandle();
    r.right += 6;
    r.bottom += 2;
    // The border.
    r.right += 2 * GetSystemMetrics(SM_CXBORDER);
    r.bottom += 2 * GetSystemMetrics(SM_CYBORDER);
    return r;
}

void THintWindow::ActivateHint(RECT Rect, const std::string& Hint)
{
    SetText(Hint);
    int w = Rect.right - Rect.left, h = Rect.bottom - Rect.top;
    int sw = GetScreen()->GetWidth(), sh = GetScreen()->GetHeight();
    // The right and bottom edges are fixed first and the left and top last, so a hint larger than
    // the screen still shows its beginning.
    if (Rect.top + h > sh)
        Rect.top = sh - h;
    if (Rect.left + w > sw)
        Rect.left = sw - w;
    if (Rect.left < 0)
        Rect.left = 0;
    if (Rect.top < 0)
        Rect.top = 0;
    SetBounds(Rect.left, Rect.top, w, h);
    // SWP_NOACTIVATE leaves the focus with the control being described.
    SetWindowPos(GetHandle(), HWND_TOPMOST, Rect.left, Rect.top, w, h,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate();
}

void THintWindow::ReleaseHint()
{
    // Testing for a handle first avoids creating a window just to hide it.
    if (HandleAllocated() && IsWindowVisible(FHandle))
        ShowWindow(FHandle, SW_HIDE);
}

bool THintWindow::IsHintMsg(const MSG& Msg)
{
    UINT m = Msg.message;
    // Plain mouse moves are left out by the strict comparison, while clicks and the wheel count.
    return (m >= WM_KEYFIRST && m <= WM_KEYLAST) || m == CM_ACTIVATE || m == CM_DEACTIVATE ||
           m == CM_APPKEYDOWN || m == CM_APPSYSCOMMAND || m == WM_COMMAND ||
           (m > WM_MOUSEMOVE && m <= WM_MOUSELAST) || m == WM_NCMOUSEMOVE;
}

// Hit testing passes through to the window below, so the hint does not catch the mouse.
void THintWindow::WMNCHitTest(TMessage& Message) { Message.Result = HTTRANSPARENT; }

void THintWindow::CMTextChanged(TMessage&) { Invalidate(); }

}  // namespace vcl
