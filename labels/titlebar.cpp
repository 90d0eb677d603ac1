// TvTitleBar: the caption style bits of the owning form and the hit test that moves
// the form by its client area while the caption is hidden.
#include "labels/titlebar.h"

#include "foundation/vcl/controls/findform.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/exceptions.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvTitleBar);

TvTitleBar::TvTitleBar(TComponent* AOwner) : TComponent(AOwner)
{
    // Until the form has its window, the caption is there unless the form has no border.
    if (auto* f = dynamic_cast<TCustomForm*>(Form()))
        FShown = f->HandleAllocated() ? IsShowTitleBar() : f->GetBorderStyle() != bsNone;
}

TvTitleBar::~TvTitleBar() = default;   // the filter goes with FFilter

TWinControl* TvTitleBar::Form() const
{
    for (TComponent* o = GetOwner(); o; o = o->GetOwner())
        if (auto* f = dynamic_cast<TForm*>(o))
            return f;
    return nullptr;
}

bool TvTitleBar::IsShowTitleBar() const
{
    TWinControl* f = Form();
    if (!f)
        return false;
    const DWORD style = DWORD(GetWindowLong(f->GetHandle(), GWL_STYLE));
    return (style & WS_CAPTION) == WS_CAPTION;
}

void TvTitleBar::SetTitleBar(bool Value)
{
    if (ComponentState.get().Contains(csDesigning)) {
        FShown = IsShowTitleBar();
        return;
    }
    auto* f = dynamic_cast<TCustomForm*>(FindForm(this));   // "NoForm" without one
    if (!f)
        throw EComponentError("NoForm");
    const TFormBorderStyle bs = f->GetBorderStyle();
    if (bs == bsNone)
        return;
    Hook();
    HWND h = f->GetHandle();
    DWORD style = DWORD(GetWindowLong(h, GWL_STYLE));
    const bool visible = (style & WS_CAPTION) == WS_CAPTION;
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    if (Value && !visible) {
        if (bs == bsSingle || bs == bsSizeable)
            SetWindowLong(h, GWL_STYLE, LONG(style | WS_CAPTION | WS_BORDER));
        else if (bs == bsDialog)
            SetWindowLong(h, GWL_STYLE, LONG(style | WS_CAPTION | DS_MODALFRAME | WS_DLGFRAME));
        f->SetHeight(SatAdd(f->GetHeight(), caption));
    } else if (!Value && visible) {
        if (bs == bsSingle || bs == bsSizeable)
            SetWindowLong(h, GWL_STYLE, LONG((style & ~WS_CAPTION) | WS_BORDER));
        else if (bs == bsDialog)
            SetWindowLong(h, GWL_STYLE,
                          LONG((style & ~WS_CAPTION) | DS_MODALFRAME | WS_DLGFRAME));
        f->SetHeight(SatAdd(f->GetHeight(), -(long long)caption));
    }
    DoOnChange();
    f->Refresh();
    FShown = IsShowTitleBar();
}

void TvTitleBar::DoOnChange()
{
    if (OnChange)
        OnChange(this);
}

void TvTitleBar::Loaded()
{
    TComponent::Loaded();
    if (!ComponentState.get().Contains(csDesigning) && Form()) {
        SetTitleBar(FTitleBarOnFormShow);
        Hook();
    }
    if (Form())
        FShown = IsShowTitleBar();
}

// While the caption is hidden a press in the client area (not on a child window)
// answers as the caption, so the window manager moves the form.
void TvTitleBar::Hook()
{
    TWinControl* f = Form();
    if (!f)
        return;
    HWND h = f->GetHandle();
    if (FFilter && FHookedWnd == h)
        return;
    FHookedWnd = h;
    FFilter = user::ScopedFilter(h, [this](const user::FilterCall& c) -> std::optional<LRESULT> {
        if (c.message != WM_NCHITTEST)
            return std::nullopt;
        LRESULT r = c.CallNext();
        if (FAllowMoveWhitoutTitle && !FShown && r == HTCLIENT)
            r = HTCAPTION;
        return r;
    });
}
