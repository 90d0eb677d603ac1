// TvBackground: the message filter on the form's window (or its MDI client), the
// background paint, and watching the window again after the form recreates it.
#include "backgrounds/background.h"

#include <algorithm>
#include <cstdint>

#include "foundation/vcl/controls/findform.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/exceptions.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/steel.h"
#include "foundation/winapi/gdi/gdi.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvBackground);

TvBackground::TvBackground(TComponent* AOwner)
    : TComponent(AOwner), FBitMap(std::make_unique<TBitmap>())
{
    DoColor();
}

TvBackground::~TvBackground()
{
    FSync.Cancel();
    if (FFilter && IsWindow(FWnd)) {
        // The form shows its own background again.
        FFilter.Reset();
        InvalidateRect(FWnd, nullptr, TRUE);
    }
}

// ---- properties ----------------------------------------------------------------------

void TvBackground::DoColor() { FSteps = GradSteps(FColor, FEndColor); }

void TvBackground::Changed()
{
    DoColor();
    if (!ComponentState.get().Contains(csDesigning) && FFilter && IsWindow(FWnd))
        InvalidateRect(FWnd, nullptr, TRUE);
}

void TvBackground::SetBackType(TvBackType Value)
{
    if (FBackType == Value)
        return;
    FBackType = Value;
    Changed();
}

void TvBackground::SetBitMap(TBitmap* Value)
{
    if (Value == FBitMap.get())
        return;
    FBitMap->Assign(Value);
    Changed();
}

void TvBackground::SetFillType(gradType Value)
{
    FFillType = Value;
    Changed();
}

void TvBackground::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Changed();
}

void TvBackground::SetEndColor(TColor Value)
{
    if (FEndColor == Value)
        return;
    FEndColor = Value;
    Changed();
}

void TvBackground::SetBands(int Value)
{
    if (FBands == Value)
        return;
    FBands = Value;
    Changed();
}

// ---- attaching -----------------------------------------------------------------------

void TvBackground::Loaded()
{
    TComponent::Loaded();
    // A background read without a form among its owners (a root of its own) has
    // nothing to paint on.
    bool onForm = false;
    for (TComponent* o = GetOwner(); o && !onForm; o = o->GetOwner())
        onForm = o->InheritsFrom<TForm>();
    if (onForm && !ComponentState.get().Contains(csDesigning))
        Attach();
}

HWND TvBackground::TargetWindow()
{
    auto* form = dynamic_cast<TCustomForm*>(FindForm(this));
    if (!form)
        return nullptr;
    HWND h = form->GetHandle();
    if (form->GetFormStyle() == fsMDIForm && form->GetClientHandle())
        h = form->GetClientHandle();
    return h;
}

void TvBackground::Attach()
{
    if (ComponentState.get().Contains(csDesigning))
        return;
    HWND h = TargetWindow();
    FAttached = true;
    if (!h || (FFilter && FWnd == h))
        return;
    FWnd = h;
    FFilter = user::ScopedFilter(h, [this](const user::FilterCall& c) { return WPWindowProc(c); });
    InvalidateRect(h, nullptr, TRUE);
}

// ---- the filter ----------------------------------------------------------------------

std::optional<LRESULT> TvBackground::WPWindowProc(const user::FilterCall& c)
{
    switch (c.message) {
    case WM_ERASEBKGND:
        return PaintWallPaper(c, reinterpret_cast<HDC>(c.wParam));
    case WM_SIZE:
        DoResize();
        [[fallthrough]];
    case WM_HSCROLL:
    case WM_VSCROLL: {
        // This window's own lock: nested handlers and other windows' locks keep theirs.
        user::ScopedUpdateLock lock(c.hwnd);
        const LRESULT r = c.CallNext();
        RECT client{};
        GetClientRect(c.hwnd, &client);
        InvalidateRect(c.hwnd, &client, FALSE);
        return r;
    }
    case WM_NCDESTROY: {
        // The window's filters go with it. A form that makes its window again (a
        // recreation) is watched again once the calls now pending have run.
        FFilter = user::ScopedFilter();
        FWnd = nullptr;
        user::PostCall(
            [this] {
                TComponent* form = nullptr;
                try {
                    form = FindForm(this);
                } catch (const EComponentError&) {
                    return;
                }
                auto* f = dynamic_cast<TCustomForm*>(form);
                if (f && f->HandleAllocated() && !f->Destroying() && !Destroying())
                    Attach();
            },
            &FSync);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

LRESULT TvBackground::PaintWallPaper(const user::FilterCall& c, HDC DC)
{
    if (IsIconic(c.hwnd))
        return c.CallNext();
    RECT R{};
    GetClientRect(c.hwnd, &R);
    const int W = R.left + R.right, H = R.top + R.bottom;
    const bool own = FBackType == btBlend || FBackType == btSteel ||
                     (FBackType == btBitmap && !FBitMap->GetEmpty());
    if (!own) {
        c.CallNext();
    } else if (FBackType == btBlend && FBands < 0) {
        // A gradient of no bands draws nothing: the window keeps what it shows.
    } else {
        // Off-screen over the part the DC shows, copied once.
        RECT clip{};
        GetClipBox(DC, &clip);
        const RECT all{0, 0, W, H};
        IntersectRect(&clip, &clip, &all);
        const int cw = clip.right - clip.left, ch = clip.bottom - clip.top;
        if (cw > 0 && ch > 0) {
            HDC mem = CreateCompatibleDC(DC);
            HBITMAP bmp = mem ? CreateCompatibleBitmap(DC, cw, ch) : nullptr;
            if (bmp) {
                HGDIOBJ old = SelectObject(mem, bmp);
                SetViewportOrgEx(mem, -clip.left, -clip.top, nullptr);
                SetBrushOrgEx(mem, ((-clip.left) % 8 + 8) % 8, ((-clip.top) % 8 + 8) % 8, nullptr);
                PaintBackType(mem, W, H);
                BitBlt(DC, clip.left, clip.top, cw, ch, mem, clip.left, clip.top, SRCCOPY);
                SelectObject(mem, old);
                DeleteObject(bmp);
            } else {
                PaintBackType(DC, W, H);   // beyond the pixel budget: straight onto DC
            }
            if (mem)
                DeleteDC(mem);
        }
    }
    DoPaint(DC);
    return 1;
}

void TvBackground::PaintBackType(HDC DC, int W, int H)
{
    const RECT area{0, 0, W, H};
    switch (FBackType) {
    case btBitmap: {
        const std::int64_t bw = FBitMap->GetWidth(), bh = FBitMap->GetHeight();
        if (bw <= 0 || bh <= 0)
            return;
        HDC src = FBitMap->GetCanvas()->GetHandle();
        // Only the tiles the clip shows: the pixels of every tile from the corner.
        RECT clip{};
        GetClipBox(DC, &clip);
        const std::int64_t x0 = std::max<std::int64_t>(0, clip.left) / bw * bw;
        const std::int64_t y0 = std::max<std::int64_t>(0, clip.top) / bh * bh;
        const std::int64_t right = std::min<std::int64_t>(W, clip.right);
        const std::int64_t bottom = std::min<std::int64_t>(H, clip.bottom);
        for (std::int64_t y = y0; y < bottom; y += bh)
            for (std::int64_t x = x0; x < right; x += bw)
                BitBlt(DC, int(x), int(y), int(bw), int(bh), src, 0, 0, SRCCOPY);
        break;
    }
    case btBlend:
        PaintGradient(DC, area, FFillType, FSteps, FBands);
        break;
    case btSteel: {
        HBRUSH brush = CreatePatternBrush(TSteel()->GetHandle());
        FillRect(DC, &area, brush);
        DeleteObject(brush);
        break;
    }
    case btNormal:
        break;
    }
}

void TvBackground::DoResize()
{
    if (OnResize)
        OnResize(this);
}

void TvBackground::DoPaint(HDC DC)
{
    if (!OnPaint)
        return;
    auto* form = dynamic_cast<TControl*>(FindForm(this));
    TControlCanvas canvas;
    canvas.SetControl(form);
    canvas.SetHandle(DC);
    struct Detach {
        TControlCanvas& c;
        ~Detach() { c.SetHandle(nullptr); }
    } detach{canvas};
    OnPaint(&canvas, this);
}
