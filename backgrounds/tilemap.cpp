/*
 * Both controls hand their own bitmap and their size to PaintTiles, which repeats the bitmap over
 * the part of the control that the canvas is clipped to. SetBitmap assigns the given bitmap to the
 * owned one and asks for a repaint. Paint then draws the tiles, a dashed frame at design time, and
 * calls the OnPaint handler last. The graphic control also handles the hit-test message, so that
 * the mouse can pass through it.
 */
#include "backgrounds/tilemap.h"

#include <algorithm>
#include <cstdint>

#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/user/user.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvTileMap);
VCL_IMPLEMENT_CLASS(TvNWTileMap);

VN_BEGIN_MESSAGES(TvNWTileMap)
VN_MESSAGE(CM_HITTEST, CMHitTest)
VN_END_MESSAGES(TvNWTileMap)

void PaintTiles(TCanvas* Canvas, TBitmap* Bitmap, int Width, int Height)
{
    if (!Bitmap || Bitmap->Empty)
        return;
    // Both sizes are divisors below, so neither may be 0. In 64 bits, x += bw cannot overflow when
    // the right edge lies near the int limit.
    const std::int64_t bw = Bitmap->Width, bh = Bitmap->Height;
    // Only the tiles the clip rectangle shows: a small tile on a large control costs
    // what is visible, and the pixels are those of the whole wallpaper.
    const TRect clip = Canvas->ClipRect;
    const std::int64_t right = std::min<std::int64_t>(Width, clip.right);
    const std::int64_t bottom = std::min<std::int64_t>(Height, clip.bottom);
    // Rounding down to a tile boundary keeps the pattern anchored at 0 whichever part is
    // repainted: with bw 16 and clip.left 37, 37 / 16 * 16 gives 32.
    const std::int64_t x0 = std::max<std::int64_t>(0, clip.left) / bw * bw;
    const std::int64_t y0 = std::max<std::int64_t>(0, clip.top) / bh * bh;
    for (std::int64_t x = x0; x < right; x += bw)
        for (std::int64_t y = y0; y < bottom; y += bh)
            Canvas->Draw(int(x), int(y), Bitmap);
}

// ---------------------------------------------------------------------------
// TvTileMap
// ---------------------------------------------------------------------------

TvTileMap::TvTileMap(TComponent* AOwner)
    : TCustomControl(AOwner), FBitmap(std::make_unique<TBitmap>())
{
    ControlStyle = TControlStyle { csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks };
    SetBounds(GetLeft(), GetTop(), 30, 30);
}

TvTileMap::~TvTileMap() = default;

void TvTileMap::SetBitmap(TBitmap* Value)
{
    // Assigning the owned bitmap to itself is skipped, but the repaint still follows, so a caller
    // that drew into GetBitmap() can pass it back to show the change.
    if (Value != FBitmap.get())
        FBitmap->Assign(Value);
    Invalidate();
}

void TvTileMap::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    Params.ExStyle |= WS_EX_TRANSPARENT;
}

void TvTileMap::Paint()
{
    PaintTiles(Canvas, FBitmap.get(), GetWidth(), GetHeight());
    if (Designing()) {
        Canvas->Pen->Style = psDash;
        // A clear brush leaves the tiles visible inside the frame.
        Canvas->Brush->Style = bsClear;
        Canvas->Rectangle(0, 0, GetWidth(), GetHeight());
    }
    if (OnPaint)
        OnPaint(this);
}

// ---------------------------------------------------------------------------
// TvNWTileMap
// ---------------------------------------------------------------------------

TvNWTileMap::TvNWTileMap(TComponent* AOwner)
    : TGraphicControl(AOwner), FBitmap(std::make_unique<TBitmap>())
{
    // Adds to the inherited style set, while TvTileMap's constructor replaces its set outright.
    ControlStyle += csOpaque;
    SetBounds(GetLeft(), GetTop(), 30, 30);
}

TvNWTileMap::~TvNWTileMap() = default;

void TvNWTileMap::SetBitmap(TBitmap* Value)
{
    if (Value != FBitmap.get())
        FBitmap->Assign(Value);
    Invalidate();
}

void TvNWTileMap::Paint()
{
    PaintTiles(Canvas, FBitmap.get(), GetWidth(), GetHeight());
    if (Designing()) {
        Canvas->Pen->Style = psDash;
        Canvas->Brush->Style = bsClear;
        Canvas->Rectangle(0, 0, GetWidth(), GetHeight());
    }
    if (OnPaint)
        OnPaint(this);
}

void TvNWTileMap::CMHitTest(TMessage& Message)
{
    if (FPassMouseOn)
        Message.Result = 0;
    else
        Inherited(Message);
}
