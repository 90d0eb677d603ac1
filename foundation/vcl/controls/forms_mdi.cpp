// The MDI client window of an fsMDIForm form: a child window of the form, of class
// "MDICLIENT", below the form's other children and over the client area the aligned
// controls leave. It erases with the application workspace colour; the form keeps it
// in place when it aligns its controls.
#include <algorithm>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/exceptions.h"
#include "foundation/winapi/gdi/gdi.h"

namespace vcl {

namespace {

constexpr const char* kMDIClientClass = "MDICLIENT";

LRESULT MDIClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void RegisterMDIClientClass()
{
    WNDCLASS existing{};
    if (GetClassInfo(nullptr, kMDIClientClass, &existing))
        return;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &MDIClientProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
    wc.lpszClassName = kMDIClientClass;
    if (!::RegisterClass(&wc))
        throw EOutOfResources("Cannot register the window class MDICLIENT");
}

}  // namespace

void TCustomForm::CreateMDIClient()
{
    RegisterMDIClientClass();
    RECT r{};
    ::GetClientRect(FHandle, &r);
    FClientHandle = CreateWindowEx(WS_EX_CLIENTEDGE, kMDIClientClass, "",
                                   WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                   r.left, r.top, r.right - r.left, r.bottom - r.top, FHandle,
                                   nullptr, nullptr, nullptr);
    if (!FClientHandle)
        throw EOutOfResources("Cannot create the MDI client window of '" + GetName() + "'");
    SetWindowPos(FClientHandle, HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::WMParentNotify(TMessage& Message)
{
    // New children go to the bottom of the z-order; the client window stays below them.
    if (LOWORD(Message.WParam) == WM_CREATE && FClientHandle &&
        reinterpret_cast<HWND>(Message.LParam) != FClientHandle && IsWindow(FClientHandle))
        SetWindowPos(FClientHandle, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Inherited(Message);
}

void TCustomForm::AlignControls(TControl* AControl, RECT& Rect)
{
    // The menu bar comes first, whatever the other aligned controls' order.
    if (FMenuBar && FMenuBar->GetVisible()) {
        const int h = FMenuBar->GetHeight();
        FMenuBar->SetBounds(Rect.left, Rect.top, std::max<int>(Rect.right - Rect.left, 0), h);
        Rect.top += h;
    }
    TWinControl::AlignControls(AControl, Rect);
    if (FClientHandle && IsWindow(FClientHandle)) {
        const int w = Rect.right > Rect.left ? Rect.right - Rect.left : 0;
        const int h = Rect.bottom > Rect.top ? Rect.bottom - Rect.top : 0;
        SetWindowPos(FClientHandle, HWND_BOTTOM, Rect.left, Rect.top, w, h, SWP_NOACTIVATE);
    }
}

}  // namespace vcl
