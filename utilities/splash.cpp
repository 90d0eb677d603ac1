/*
 * Shows a bitmap in a topmost window of its own while a form starts up. Loading works out size,
 * position and region, then draws a picture off screen that the window procedure copies at each
 * paint. A filter on the form's messages waits for the form's first paint, which raises the splash
 * again and starts a timer; its end removes window and region. The region links the steps: sizing
 * creates it, drawing needs it, and removal clears it, so the splash must be sized again before it
 * can be drawn again.
 */
#include "utilities/splash.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "buttons/bitmapfx.h"
#include "foundation/vcl/controls/findform.h"
#include "foundation/vcl/core/properties.h"

VCL_IMPLEMENT_CLASS(TvSplashForm);

using namespace vcl;

void Delay(std::uint16_t Milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}

namespace {

constexpr const char* kSplashClass = "VnSplashWindow";

// The splash window shows the picture kept in its user data.
LRESULT SplashProc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    switch (m) {
    // Reporting the background as erased avoids flicker, since the picture covers the window.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        // The user data is still null while the window is being created; the paint is then
        // validated without drawing.
        if (auto* picture = reinterpret_cast<TBitmap*>(GetWindowLongPtr(h, GWLP_USERDATA)))
            BitBlt(dc, 0, 0, picture->Width, picture->Height, picture->Canvas->Handle, 0, 0, SRCCOPY);
        EndPaint(h, &ps);
        return 0;
    }
    default:
        return DefWindowProc(h, m, wp, lp);
    }
}

void RegisterSplashClass()
{
    WNDCLASS probe{};
    // The class stays registered after the first splash, so later calls stop here.
    if (GetClassInfo(nullptr, kSplashClass, &probe))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = SplashProc;
    wc.lpszClassName = kSplashClass;
    RegisterClass(&wc);
}

// A screen pixel (0xRRGGBB) as a colour (0xBBGGRR).
COLORREF RgbOfPixel(std::uint32_t p)
{
    // Red and blue trade places and green stays: 0x112233 becomes 0x332211.
    return COLORREF(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}

// VCL system colours such as clBtnFace have the top bit set and fail this test; plain 0x00BBGGRR
// values pass.
bool IsRGB(TColor c)
{
    return std::uint32_t(c) <= 0x7FFFFFFFu;
}

}  // namespace

TvSplashForm::TvSplashForm(TComponent* AOwner) : TComponent(AOwner), FBitMap(std::make_unique<TBitmap>())
{
    if (!Designing())
        FForm = static_cast<TCustomForm*>(FindForm(this));
}

TvSplashForm::~TvSplashForm()
{
    // The timer and the filter hold callbacks that capture this, so they go before the state they
    // use.
    FDelay.reset();
    FHook.Reset();
    DestroySplashWindow();
    FreeRegion();
}

// Needs a non-empty bitmap, as the row would otherwise be -1; the callers test Empty first.
TColor TvSplashForm::BottomLeftPixel() const
{
    return ColorToRGB(FBitMap->Canvas->Pixels[0][FBitMap->Height - 1]);
}

void TvSplashForm::SetBitMap(TBitmap* Value)
{
    if (Value != FBitMap.get())
        FBitMap->Assign(Value);
    if (!FBitMap->Empty && FAutoBackColor)
        FTransparentColor = BottomLeftPixel();
}

void TvSplashForm::SetTransparentColor(TColor Value)
{
    if (Value == FTransparentColor)
        return;
    // Choosing a colour by hand ends automatic selection, or the next bitmap would overwrite it.
    // Setting the current colour again returns earlier and changes nothing.
    FAutoBackColor = false;
    FTransparentColor = Value;
}

void TvSplashForm::SetAuto(bool Value)
{
    FAutoBackColor = Value;
    if (Value && !FBitMap->Empty)
        FTransparentColor = BottomLeftPixel();
}

void TvSplashForm::Loaded()
{
    inherited::Loaded();
    if (Designing())
        return;
    // Fires before the geometry is computed, so a handler can still change the bitmap or the
    // sizes.
    if (OnCreate)
        OnCreate(this);
    MakeSplash();
    DoSplash();
}

void TvSplashForm::Hook()
{
    if (FHook || !FForm)
        return;
    FHook = user::ScopedFilter(FForm->GetHandle(), [this](const user::FilterCall& c) -> std::optional<LRESULT> {
        if (c.message != WM_PAINT || FDone)
            return std::nullopt;
        // The form paints itself first, so the splash is raised over a form that is already drawn.
        LRESULT result = c.CallNext();
        FirstPaint();
        return result;
    });
}

void TvSplashForm::FreeRegion()
{
    if (FRegion)
        DeleteObject(FRegion);
    FRegion = nullptr;
}

void TvSplashForm::DestroySplashWindow()
{
    // The window holds a raw pointer to FPicture, so it must be gone before the picture is freed.
    if (FWindow)
        DestroyWindow(FWindow);
    FWindow = nullptr;
    FPicture.reset();
}

void TvSplashForm::MakeSplash()
{
    if (OnBeforeShow)
        OnBeforeShow(this);
    FBX = 0;
    FBY = 0;
    const int scrW = GetSystemMetrics(SM_CXSCREEN), scrH = GetSystemMetrics(SM_CYSCREEN);
    const int bw = FBitMap->Width, bh = FBitMap->Height;
    // Both sides are computed for every bitmap, then kept within the screen.
    int sw = bw + FAddWidth + 4, sh = bh + FAddHeight + 4;
    if (FShape == ssCircle)
        sw = sh = std::max(sw, sh);
    // With the defaults, a 200 x 100 bitmap gives 204 x 104, and the frame adds 2 * (4 + 8) to
    // each side: 228 x 128. The bitmap offset is then 14, 14, and on a 1024 x 768 screen the
    // splash starts at 398, 320.
    if (FAdjustforFrame && FDrawFrame) {
        sw += 2 * (FFrameThickness + FFrameMargin);
        sh += 2 * (FFrameThickness + FFrameMargin);
    }
    if (FShape == ssCircle)
        sw = sh = std::max(sw, sh);
    // Negative AddWidth or AddHeight could bring a side to zero or below.
    sw = std::max(sw, 1);
    sh = std::max(sh, 1);
    if (sw < scrW && sh < scrH) {
        FBX = (sw - bw) / 2;
        FBY = (sh - bh) / 2;
    } else {
        // If either side reaches the screen size, both offsets stay 0 and the bitmap starts at the
        // splash's top left corner.
        sw = std::min(sw, scrW);
        sh = std::min(sh, scrH);
    }
    FSW = sw;
    FSH = sh;
    FSX = (scrW - FSW) / 2;
    FSY = (scrH - FSH) / 2;
    FreeRegion();
    // The region is in screen coordinates; Render and WindowShape shift their copies to the
    // splash's origin.
    FRegion = FShape == ssVRectangle ? CreateRectRgn(FSX, FSY, FSX + FSW, FSY + FSH)
                                     : CreateEllipticRgn(FSX, FSY, FSX + FSW, FSY + FSH);
    // Arms the filter for the next paint of the form. The filter itself is installed once and
    // reused.
    FDone = false;
    Hook();
    if (OnShow)
        OnShow(this);
}

void TvSplashForm::Render(TBitmap& picture)
{
    picture.SetSize(FSW, FSH);
    TCanvas* c = picture.Canvas;
    HDC dc = c->Handle;
    // Unfilled, the splash starts from what the screen shows below it.
    if (!FFill) {
        std::unique_ptr<gdi::Surface> screen = user::ComposedScreen();
        for (int y = 0; screen && y < FSH; ++y)
            for (int x = 0; x < FSW; ++x) {
                const int sx = FSX + x, sy = FSY + y;
                // The composed screen may differ in size from the reported metrics, so each pixel
                // is checked against it.
                if (sx >= 0 && sy >= 0 && sx < screen->width && sy < screen->height)
                    SetPixel(dc, x, y, RgbOfPixel(screen->Row(sy)[sx]));
            }
    }
    HRGN local = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(local, FRegion, nullptr, RGN_COPY);
    OffsetRgn(local, -FSX, -FSY);
    // Drawing is clipped to the shape. The device context keeps its own copy, so local remains
    // ours to use and delete.
    SelectClipRgn(dc, local);
    try {
        const int x0 = 0, y0 = 0, w = FSW, h = FSH;
        c->Brush->Style = bsSolid;
        c->Brush->Color = FColor;
        c->Pen->Color = FColor;
        if (FFill)
            FillRgn(c->Handle, local, c->Brush->Handle);
        // A clear brush keeps the frame's Rectangle and Ellipse from painting over the interior.
        c->Brush->Style = bsClear;
        c->Pen->Color = FHighligtColor;
        c->Pen->Width = 1;
        // The pen is centred on its path, so half the thickness is added: margin 8 and thickness 4
        // give 10, and the line covers about 8 to 12.
        const int m = FFrameMargin + FFrameThickness / 2;
        if (FShape == ssVRectangle) {
            if (FUse3D) {
                c->MoveTo(x0 + 1, y0 + h - 1);
                c->LineTo(x0 + 1, y0 + 1);
                c->LineTo(x0 + w, y0 + 1);
                c->Pen->Color = FShadowColor;
                c->MoveTo(x0 + w - 2, y0 + 1);
                c->LineTo(x0 + w - 2, y0 + h - 2);
                c->LineTo(x0, y0 + h - 2);
                c->Pen->Color = TColor(clBlack);
                c->MoveTo(x0 + 1, y0 + h - 1);
                c->LineTo(x0 + w - 1, y0 + h - 1);
                c->LineTo(x0 + w - 1, y0);
            }
            if (FDrawFrame) {
                c->Pen->Color = FFrameColor;
                c->Pen->Width = FFrameThickness;
                c->Rectangle(x0 + m, y0 + m, x0 + w - m, y0 + h - m);
            }
        } else {
            // The arcs run counterclockwise between a ray to the top right and one to the left
            // edge at about five sixths of the height (106 for 128). Swapping the two points gives
            // the shadow the part that the highlight leaves.
            const int k = h / 3 + h / 2;
            if (FUse3D) {
                c->Pen->Color = FHighligtColor;
                c->Arc(x0 + 1, y0 + 1, x0 + w - 2, y0 + h - 2, x0 + w - 1, y0 + 1, x0 + 1, y0 + k);
            }
            c->Pen->Color = FShadowColor;
            c->Arc(x0 + 1, y0 + 1, x0 + w - 2, y0 + h - 2, x0 + 1, y0 + k, x0 + w - 1, y0 + 1);
            c->Pen->Color = TColor(clBlack);
            c->Arc(x0, y0, x0 + w - 1, y0 + h - 1, x0, y0 + k, x0 + w - 1, y0 + 1);
            if (FDrawFrame) {
                c->Pen->Color = FFrameColor;
                c->Pen->Width = FFrameThickness;
                c->Ellipse(x0 + m, y0 + m, x0 + w - m, y0 + h - m);
            }
        }
        c->Brush->Style = bsSolid;
        if (!FBitMap->Empty) {
            const int bw = FBitMap->Width, bh = FBitMap->Height;
            const TRect d{x0 + FBX, y0 + FBY, x0 + FBX + bw, y0 + FBY + bh};
            // The bitmap can be edited in place through GetBitMap, so the colour is read again
            // before it is used.
            if (FAutoBackColor)
                FTransparentColor = BottomLeftPixel();
            if (IsRGB(FTransparentColor)) {
                if (FRealTransparent) {
                    TransparentBlt(c, FBitMap.get(), d.left, d.top, FTransparentColor);
                } else {
                    // Transparent pixels take the splash colour in a temporary copy, which leaves
                    // FBitMap unchanged.
                    TBitmap copy;
                    copy.SetSize(bw, bh);
                    copy.Canvas->Brush->Color = FColor;
                    copy.Canvas->FillRect(TRect{0, 0, bw, bh});
                    copy.Canvas->BrushCopy(TRect{0, 0, bw, bh}, FBitMap.get(), TRect{0, 0, bw, bh}, FTransparentColor);
                    c->Draw(d.left, d.top, &copy);
                }
            } else {
                c->Draw(d.left, d.top, FBitMap.get());
            }
        }
    } catch (...) {
        // The region is a raw handle, so it is released here before the exception goes on.
        SelectClipRgn(dc, nullptr);
        DeleteObject(local);
        throw;
    }
    SelectClipRgn(dc, nullptr);
    DeleteObject(local);
}

// Must follow Render, which may refresh FTransparentColor. Works on a copy so that FRegion stays
// intact.
HRGN TvSplashForm::WindowShape()
{
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(shape, FRegion, nullptr, RGN_COPY);
    OffsetRgn(shape, -FSX, -FSY);
    // Transparent pixels left unpainted let the screen show through: they are cut out.
    if (FRealTransparent && !FBitMap->Empty && IsRGB(FTransparentColor)) {
        TCanvas* bc = FBitMap->Canvas;
        const TColor key = ColorToRGB(FTransparentColor);
        HRGN holes = CreateRegionFromRuns(FBitMap->Width, FBitMap->Height,
                                          [&](int x, int y) { return ColorToRGB(bc->Pixels[x][y]) == key; });
        // Bitmap coordinates become window coordinates: with offset 14, 14, pixel 0, 0 cuts a hole
        // at 14, 14, even through the fill colour.
        OffsetRgn(holes, FBX, FBY);
        CombineRgn(shape, shape, holes, RGN_DIFF);
        DeleteObject(holes);
    }
    return shape;
}

void TvSplashForm::DoSplash()
{
    if (!FRegion)
        return;
    auto picture = std::make_unique<TBitmap>();
    // Drawn before the window is touched, so an exception leaves the current splash as it was.
    Render(*picture);
    if (!FWindow) {
        RegisterSplashClass();
        FWindow = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kSplashClass, "", WS_POPUP,
                                 FSX, FSY, FSW, FSH, nullptr, nullptr, nullptr, nullptr);
        if (!FWindow)
            return;
    } else {
        SetWindowPos(FWindow, HWND_TOPMOST, FSX, FSY, FSW, FSH, SWP_NOACTIVATE);
    }
    FPicture = std::move(picture);
    // The old picture has just been freed, so the window must get the new address before it
    // handles a message.
    SetWindowLongPtr(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(FPicture.get()));
    // On success the system owns the region passed here, which is why FRegion itself is not given.
    SetWindowRgn(FWindow, WindowShape(), FALSE);
    ShowWindow(FWindow, SW_SHOWNOACTIVATE);
    SetWindowPos(FWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    InvalidateRect(FWindow, nullptr, FALSE);
    // Paints at once, without waiting for a message loop that may not be running during loading.
    UpdateWindow(FWindow);
}

void TvSplashForm::FirstPaint()
{
    // Set first, because the message handling below can deliver further form paints, which would
    // otherwise enter here again.
    FDone = true;
    GetApplication()->ProcessMessages();
    if (FMoveSplashUp)
        DoSplash();
    GetApplication()->ProcessMessages();
    if (OnBeforeDelay)
        OnBeforeDelay(this);
    if (FMainFormDelay == 0) {
        EndDelay();
        return;
    }
    if (!FDelay)
        FDelay = std::make_unique<TTimer>(nullptr);
    FDelay->SetInterval(FMainFormDelay);
    FDelay->SetOnTimer([this](TObject*) { EndDelay(); });
    FDelay->SetEnabled(true);
}

void TvSplashForm::EndDelay()
{
    // Makes the timer one-shot. It is disabled and not destroyed, as this call may come from its
    // own callback.
    if (FDelay)
        FDelay->SetEnabled(false);
    if (OnBeforeClose)
        OnBeforeClose(this);
    DoRemove();
    if (OnAfterClose)
        OnAfterClose(this);
}

void TvSplashForm::DoRemove()
{
    const RECT r = SplashRect();
    DestroySplashWindow();
    InvalidateRect(nullptr, &r, TRUE);
    // Without a region, DoSplash does nothing until MakeSplash runs again.
    FreeRegion();
}
