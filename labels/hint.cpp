/*
 * Shows application hints in a window of its own class, placed, sized and framed by one shared set
 * of settings. The component's setters write into HintSettings() and call Apply, which registers
 * the window class and rebuilds the live hint window. For a hint, ActivateHint asks the show
 * handler, measures the text, places the window and invalidates it; Paint then draws with the same
 * text cut, margin and wrapping, so the two must change together. IsHintMsg counts mouse moves
 * since the last activation to decide when the hint ends.
 */
#include "labels/hint.h"

#include <algorithm>
#include <climits>

#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/text/text.h"
#include "foundation/winapi/user/user.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvHintWindow);
VCL_IMPLEMENT_CLASS(TvHint);

// ---- settings -------------------------------------------------------------------

TvHintSettings::TvHintSettings()
    : Font(std::make_unique<TFont>())
{
    Reset();
}

// The font object is kept and only its attributes change, so pointers from GetFont stay valid.
// Handlers and their owners are cleared together.
void TvHintSettings::Reset()
{
    Position = hpLeftAbove;
    PartOfScreen = 2;
    MoveBeforeOff = 5;
    MultiLine = true;
    Use3D = true;
    OnHintPaint = nullptr;
    OnHintShow = nullptr;
    PaintOwner = nullptr;
    ShowOwner = nullptr;
    ShadowColor = clBtnShadow;
    HighLightColor = clBtnHighlight;
    Font->SetName("MS Sans Serif");
    Font->SetColor(clWindowText);
    Font->SetHeight(-11);
    Font->SetPitch(fpDefault);
    Font->SetStyle(TFontStyles {});
}

TvHintSettings& HintSettings()
{
    static TvHintSettings settings;
    return settings;
}

namespace {

std::string DrawnHint(const std::string& text)
{
    return text.size() > kHintTextLimit ? text.substr(0, kHintTextLimit) : text;
}

int Margin(const TvHintSettings& s) { return s.Use3D ? 6 : 4; }

// Set while a hint window runs a handler: the window must then outlive the handler, so
// Apply does not make the application replace it.
int gInHandler = 0;
// A count, not a flag, so nested handlers keep it above zero until the last one ends; the
// destructor lowers it even when a handler throws.
struct InHandler {
    InHandler() { ++gInHandler; }
    ~InHandler() { --gInHandler; }
};

} // namespace

// ---- the hint window ------------------------------------------------------------

TvHintWindow::TvHintWindow(TComponent* AOwner)
    : THintWindow(AOwner)
{
}

void TvHintWindow::CreateParams(TCreateParams& Params)
{
    THintWindow::CreateParams(Params);
    // Replaces the base class's style outright, so this must follow the inherited call; a disabled
    // popup takes no mouse or keyboard input.
    Params.Style = WS_POPUP | WS_DISABLED;
    Params.WindowClass.style |= CS_SAVEBITS;
}

POINT HintWindowPosition(TvHintPos pos, POINT anchor, int W, int H, int SW, int SH)
{
    long long x = anchor.x, y = anchor.y;
    switch (pos) {
    case hpLeftAbove:
        // For a 60 x 20 window and an anchor of 100, 100 this gives 36, 76: the window ends four
        // pixels short of the anchor both ways.
        x -= W + 4;
        y -= H + 4;
        break;
    case hpLeftUnder:
        x -= W + 4;
        y += 24;
        break;
    case hpRightAbove:
        x += 4;
        y -= H + 4;
        break;
    case hpRightUnder:
        x += 4;
        y += 24;
        break;
    case hpNormal:
        break;
    }
    // Far edges first, near edges last: a window larger than the screen ends up at 8, with its top
    // left corner visible. On an 800 wide screen a 60 wide window at x 794 moves to 732.
    if (y + H + 8 > SH) y = (long long)SH - H - 8;
    if (x + W + 8 > SW) x = (long long)SW - W - 8;
    if (x < 8) x = 8;
    if (y < 8) y = 8;
    return POINT { LONG(std::clamp<long long>(x, INT_MIN, INT_MAX)),
        LONG(std::clamp<long long>(y, INT_MIN, INT_MAX)) };
}

void TvHintWindow::ActivateHint(RECT Rect, const std::string& Hint)
{
    TvHintSettings& s = HintSettings();
    bool show = true;
    if (s.OnHintShow) {
        // A copy: the handler may replace the settings' handler while it runs.
        THintShowEvent handler = s.OnHintShow;
        InHandler guard;
        handler(this, show);
    }
    // A refusal leaves the window untouched. The settings are read after the handler, so changes
    // it makes to them already count for this hint.
    if (!show) return;
    TCanvas* c = GetCanvas();
    c->SetFont(s.Font.get());
    FMoveCount = 0;
    const int sw = GetScreen()->GetWidth(), sh = GetScreen()->GetHeight();
    const int m = Margin(s);
    // The width the text may wrap in: a 1920 wide screen and PartOfScreen 2 give 960, less 6 on
    // each side with the 3D border, so 948.
    RECT r { 0, 0, sw / std::max<int>(1, s.PartOfScreen), 0 };
    const UINT format = DT_EXPANDTABS | DT_CALCRECT | DT_NOPREFIX | (s.MultiLine ? DT_WORDBREAK : 0);
    InflateRect(&r, -m, -m);
    const std::string text = DrawnHint(Hint);
    // Measured on the screen: the window may have no handle yet.
    HDC screen = GetDC(nullptr);
    c->SetHandle(screen);
    ::DrawText(c->GetHandle(), text.data(), int(text.size()), &r, format);
    c->SetHandle(nullptr);
    ReleaseDC(nullptr, screen);
    SetText(Hint);
    InflateRect(&r, m, m);
    const int W = r.right - r.left, H = r.bottom - r.top;
    POINT anchor { Rect.left, Rect.top };
    // hpNormal keeps the corner the caller passed; the other positions start from the mouse.
    if (s.Position != hpNormal) GetCursorPos(&anchor);
    const POINT p = HintWindowPosition(s.Position, anchor, W, H, sw, sh);
    SetBounds(p.x, p.y, W, H);
    SetWindowPos(GetHandle(), HWND_TOPMOST, p.x, p.y, W, H, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate();
}

void TvHintWindow::Paint()
{
    TvHintSettings& s = HintSettings();
    RECT R = GetClientRect();
    const int W = R.right, H = R.bottom;
    auto off = std::make_unique<TBitmap>();
    off->SetSize(std::max(W, 1), std::max(H, 1));
    TCanvas* c = off->Canvas;
    c->GetBrush()->SetColor(GetColor());
    c->GetBrush()->SetStyle(bsSolid);
    c->FillRect(R);
    c->SetFont(s.Font.get());
    c->GetPen()->SetColor(clBlack);
    c->GetPen()->SetStyle(psSolid);
    c->GetPen()->SetWidth(1);
    if (s.Use3D) {
        c->Polyline({ TPoint { R.right - 1, R.top }, TPoint { R.right - 1, R.bottom - 1 },
            TPoint { R.left, R.bottom - 1 } });
        c->GetPen()->SetColor(s.ShadowColor);
        c->Polyline({ TPoint { R.left, R.bottom - 1 }, TPoint { R.left, R.top },
            TPoint { R.right - 1, R.top } });
        c->Polyline({ TPoint { R.right - 2, R.top + 1 }, TPoint { R.right - 2, R.bottom - 2 },
            TPoint { R.left, R.bottom - 2 } });
        c->GetPen()->SetColor(s.HighLightColor);
        c->Polyline({ TPoint { R.left + 1, R.bottom - 3 }, TPoint { R.left + 1, R.top + 1 },
            TPoint { R.right - 2, R.top + 1 } });
    } else {
        c->Rectangle(R);
    }
    const int m = Margin(s);
    InflateRect(&R, -m, -m);
    c->GetBrush()->SetStyle(bsClear);
    const std::string text = DrawnHint(GetText());
    HDC dc = c->GetHandle();
    SetBkMode(dc, TRANSPARENT);
    ::DrawText(dc, text.data(), int(text.size()), &R,
        DT_EXPANDTABS | DT_NOPREFIX | (s.MultiLine ? DT_WORDBREAK : 0));
    GetCanvas()->Draw(0, 0, off.get());
    // Runs after the bitmap is on the window, so the handler draws over the finished hint. The
    // copy lives on if the handler installs another.
    if (s.OnHintPaint) {
        vcl::TNotifyEvent handler = s.OnHintPaint;
        InHandler guard;
        handler(this);
    }
}

bool TvHintWindow::IsHintMsg(const MSG& Msg)
{
    // With MoveBeforeOff 5 the sixth move ends the hint, whatever the base class would say; the
    // count then starts over.
    if (Msg.message == WM_MOUSEMOVE) ++FMoveCount;
    if (FMoveCount <= HintSettings().MoveBeforeOff) return THintWindow::IsHintMsg(Msg);
    FMoveCount = 0;
    return true;
}

// ---- the component --------------------------------------------------------------

TvHint::TvHint(TComponent* AOwner)
    : TComponent(AOwner)
{
    // The settings are shared, so making another TvHint puts them all back to the start values and
    // drops handlers set through an earlier one.
    HintSettings().Reset();
    // Made in code there is no Loaded to come: the class takes over now.
    const bool reading = AOwner
        && (AOwner->ComponentState.get().Contains(csLoading)
            || AOwner->ComponentState.get().Contains(csReading));
    if (!reading) Apply();
}

TvHint::~TvHint()
{
    TvHintSettings& s = HintSettings();
    if (s.PaintOwner == this) {
        s.OnHintPaint = nullptr;
        s.PaintOwner = nullptr;
    }
    if (s.ShowOwner == this) {
        s.OnHintShow = nullptr;
        s.ShowOwner = nullptr;
    }
}

void TvHint::Apply()
{
    TApplication* app = Application;
    // The new class must be set between the two calls: switching hints back on is what makes the
    // application build a window from it. Otherwise the class waits for the next window made.
    if (app->GetShowHint() && gInHandler == 0) {
        app->SetShowHint(false);
        HintWindowClass = &TvHintWindow::StaticClass();
        app->SetShowHint(true);
    } else {
        HintWindowClass = &TvHintWindow::StaticClass();
    }
}

void TvHint::Loaded()
{
    TComponent::Loaded();
    Apply();
}

namespace {

// Tells whether the value changed, so that setters skip the window rebuild for an equal one.
template <class T> bool Store(T& field, const T& value)
{
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

void TvHint::SetHighLightColor(TColor Value)
{
    if (Store(HintSettings().HighLightColor, Value)) Apply();
}

void TvHint::SetShadowColor(TColor Value)
{
    if (Store(HintSettings().ShadowColor, Value)) Apply();
}

void TvHint::SetHintPosition(TvHintPos Value)
{
    if (Store(HintSettings().Position, Value)) Apply();
}

void TvHint::SetPartOfScreen(TvHintDiv Value)
{
    if (Store(HintSettings().PartOfScreen, std::clamp<TvHintDiv>(Value, 1, 10))) Apply();
}

void TvHint::SetMoveBeforeOff(TvMoveDist Value)
{
    if (Store(HintSettings().MoveBeforeOff, std::clamp<TvMoveDist>(Value, 2, 20))) Apply();
}

void TvHint::SetMultiLine(bool Value)
{
    if (Store(HintSettings().MultiLine, Value)) Apply();
}

void TvHint::SetUse3D(bool Value)
{
    if (Store(HintSettings().Use3D, Value)) Apply();
}

void TvHint::SetOnHintPaint(vcl::TNotifyEvent Value)
{
    TvHintSettings& s = HintSettings();
    // Tested before the move, which leaves Value unspecified. An empty handler clears the owner
    // too, and a new one takes over from any other component.
    s.PaintOwner = Value ? this : nullptr;
    s.OnHintPaint = std::move(Value);
    Apply();
}

void TvHint::SetOnHintShow(THintShowEvent Value)
{
    TvHintSettings& s = HintSettings();
    s.ShowOwner = Value ? this : nullptr;
    s.OnHintShow = std::move(Value);
    Apply();
}

void TvHint::SetFont(TFont* Value)
{
    TFont* f = HintSettings().Font.get();
    // The shared font object stays in place: its attributes are overwritten one by one, and null
    // or the shared font itself changes nothing.
    if (!Value || Value == f) return;
    f->SetName(Value->GetName());
    f->SetColor(Value->GetColor());
    f->SetHeight(Value->GetHeight());
    f->SetPitch(Value->GetPitch());
    f->SetStyle(Value->GetStyle());
    Apply();
}
