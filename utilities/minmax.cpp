/*
 * Keeps eight size and position limits for a form and applies them in two ways: SetSize resizes
 * the form when a limit changes, and a window filter installed by Loaded writes the limits into
 * WM_GETMINMAXINFO answers through MinMaxWndProc. Both use the same fields, which MinMaxWndProc
 * overwrites with the incoming values while FUseDefaultSize is on. Quiet keeps the setters from
 * touching the form during loading, design or destruction.
 */
#include "utilities/minmax.h"

#include <algorithm>

#include "foundation/vcl/controls/findform.h"
#include "foundation/vcl/core/properties.h"

VCL_IMPLEMENT_CLASS(TvMinMax);

using namespace vcl;

TvMinMax::TvMinMax(TComponent* AOwner) : TComponent(AOwner)
{
    FForm = static_cast<TCustomForm*>(FindForm(this));
    SetSize();
}

TvMinMax::~TvMinMax()
{
    // The filter's lambda holds this, so it goes before the members it reads.
    FHook.Reset();
}

const int* TvMinMax::Field(int index) const
{
    const int* fields[] = {&FMinDragWidth, &FMinDragHeight, &FMaxWidth, &FMaxHeight,
                           &FMaxDragWidth, &FMaxDragHeight, &FMaxLeft,  &FMaxTop};
    // An index outside 0 to 7 is pinned to the nearest end: 9 gives FMaxTop.
    return fields[std::clamp(index, 0, 7)];
}

void TvMinMax::SetValue(int index, int value)
{
    *const_cast<int*>(Field(index)) = value;
    SetSize();
}

void TvMinMax::SetUseDefaultSize(bool Value)
{
    FUseDefaultSize = Value;
    SetSize();
}

bool TvMinMax::Quiet() const
{
    return Loading() || Designing() || FForm->Loading() || FForm->Designing() || Destroying() ||
           FForm->Destroying();
}

void TvMinMax::SetSize()
{
    if (FUseDefaultSize)
        return;
    // The order matters, as each step builds on the one before. With minimum 300, maximum 200 and
    // drag maximum 250, the maximum becomes 300 and then the drag maximum 300 too.
    FMaxWidth = std::max(FMaxWidth, FMinDragWidth);
    FMaxHeight = std::max(FMaxHeight, FMinDragHeight);
    FMaxDragWidth = std::max(FMaxDragWidth, FMaxWidth);
    FMaxDragHeight = std::max(FMaxDragHeight, FMaxHeight);
    if (Quiet())
        return;
    int left = FForm->Left, top = FForm->Top, w = FForm->Width, h = FForm->Height;
    if (FForm->GetWindowState() == wsMaximized) {
        left = FMaxLeft;
        top = FMaxTop;
        w = std::min(w, FMaxWidth);
        h = std::min(h, FMaxHeight);
    } else {
        w = std::min(w, FMaxDragWidth);
        h = std::min(h, FMaxDragHeight);
    }
    w = std::max(w, FMinDragWidth);
    h = std::max(h, FMinDragHeight);
    if (left != FForm->Left || top != FForm->Top || w != FForm->Width || h != FForm->Height) {
        FForm->SetBounds(left, top, w, h);
    } else if (FHook && FForm->HandleAllocated()) {
        // The same size again: the window asks for the limits anew and hands the
        // changed ones to the window manager.
        RECT r{};
        GetWindowRect(FForm->Handle, &r);
        SetWindowPos(FForm->Handle, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TvMinMax::SetAuto(bool Value)
{
    FAutoTaskBarAjust = Value;
    // Leaving and re-entering the maximised state makes the window ask for its limits again, which
    // is when the new setting is read.
    if (!Quiet() && FForm->GetWindowState() == wsMaximized) {
        FForm->SetWindowState(wsNormal);
        FForm->SetWindowState(wsMaximized);
    }
}

void TvMinMax::SetTB(bool Value)
{
    FShowOnStatusBar = Value;
    if (!Quiet())
        ApplyTaskBarStyle();
}

void TvMinMax::ApplyTaskBarStyle()
{
    HWND h = FForm->GetHandle();
    LONG_PTR ex = GetWindowLongPtr(h, GWL_EXSTYLE);
    LONG_PTR next = FShowOnStatusBar ? (ex | LONG_PTR(WS_EX_APPWINDOW)) : (ex & ~LONG_PTR(WS_EX_APPWINDOW));
    if (next != ex)
        SetWindowLongPtr(h, GWL_EXSTYLE, next);
}

void TvMinMax::Loaded()
{
    inherited::Loaded();
    if (Designing())
        return;
    FHook = user::ScopedFilter(FForm->GetHandle(), [this](const user::FilterCall& c) -> std::optional<LRESULT> {
        if (c.message != WM_GETMINMAXINFO)
            return std::nullopt;
        // Called first, so the structure already holds the window's own limits when MinMaxWndProc
        // copies or replaces them.
        LRESULT result = c.CallNext();
        if (c.lParam)
            MinMaxWndProc(*reinterpret_cast<MINMAXINFO*>(c.lParam));
        return result;
    });
    // What was stored applies now that all of it is read.
    if (FShowOnStatusBar)
        ApplyTaskBarStyle();
    SetSize();
}

namespace {

// The strip of the screen outside the work area, where the system's panel sits; false
// when the work area is the whole screen.
bool TaskBarRect(RECT& r)
{
    if (HWND tray = FindWindow("Shell_TrayWnd", nullptr))
        return GetWindowRect(tray, &r) != FALSE;
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // The first edge that matches wins, so with panels on two edges only one is reported.
    if (work.left > 0)
        r = RECT{0, 0, work.left, sh};
    else if (work.right < sw)
        r = RECT{work.right, 0, sw, sh};
    else if (work.top > 0)
        r = RECT{0, 0, sw, work.top};
    else if (work.bottom < sh)
        r = RECT{0, work.bottom, sw, sh};
    else
        return false;
    return true;
}

}  // namespace

void TvMinMax::MinMaxWndProc(MINMAXINFO& info)
{
    if (FUseDefaultSize) {
        FMinDragWidth = info.ptMinTrackSize.x;
        FMinDragHeight = info.ptMinTrackSize.y;
        FMaxWidth = info.ptMaxSize.x;
        FMaxHeight = info.ptMaxSize.y;
        FMaxDragWidth = info.ptMaxTrackSize.x;
        FMaxDragHeight = info.ptMaxTrackSize.y;
        FMaxLeft = info.ptMaxPosition.x;
        FMaxTop = info.ptMaxPosition.y;
    }
    // Local copies, so the changes made below for one message do not pile up in the fields.
    int minW = FMinDragWidth, minH = FMinDragHeight, maxW = FMaxWidth, maxH = FMaxHeight;
    int dragW = FMaxDragWidth, dragH = FMaxDragHeight, left = FMaxLeft, top = FMaxTop;
    RECT r{};
    if (FAutoTaskBarAjust && TaskBarRect(r)) {
        const int sw = GetSystemMetrics(SM_CXSCREEN) + 1, sh = GetSystemMetrics(SM_CYSCREEN) + 1;
        left = 0;
        top = 0;
        dragW = sw - 1;
        dragH = sh - 1;
        // The panel's edge is told from its rectangle: a left of 2 or more means the right edge, a
        // top of 2 or more the bottom, a short width the left, and what remains the top. For a
        // left panel from 0 to 60 on a screen 1920 wide, left is 60 and dragW is 1921 - 60 = 1861.
        if (r.left >= 2) {
            dragW = sw - (r.right - r.left - 1);
        } else if (r.top >= 2) {
            dragH = sh - (r.bottom - r.top - 1);
        } else if (r.right < sw - 2) {
            left = r.right;
            dragW = sw - r.right;
        } else {
            top = r.bottom;
            dragH = sh - r.bottom;
        }
    }
    if (OnSizeChange)
        OnSizeChange(this, minW, minH, maxW, maxH, dragW, dragH, left, top);
    // The maximised form stays within the work area.
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    if (work.right > work.left && work.bottom > work.top) {
        // The sizes are cut first, so that clamp's upper bound cannot fall below its lower one.
        // With a work area from 0 to 1920 and maxW 800, a left of 1500 becomes 1120.
        maxW = std::min(maxW, int(work.right - work.left));
        maxH = std::min(maxH, int(work.bottom - work.top));
        left = std::clamp(left, int(work.left), int(work.right) - maxW);
        top = std::clamp(top, int(work.top), int(work.bottom) - maxH);
    }
    info.ptMaxSize = POINT{maxW, maxH};
    info.ptMaxPosition = POINT{left, top};
    info.ptMaxTrackSize = POINT{dragW, dragH};
    info.ptMinTrackSize = POINT{minW, minH};
}
