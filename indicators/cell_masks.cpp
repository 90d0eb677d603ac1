/*
 * Draws a cell once into an off-screen bitmap, sorts its pixels by marker colour into two regions,
 * and later fills those regions in the real colours. The object owns both regions until it is
 * destroyed.
 */
#include "indicators/cell_masks.h"

#include <cstdint>
#include <utility>
#include <vector>

using namespace vcl;

namespace {

// Marker colours: grey levels, the same in either byte order.
constexpr std::uint32_t kMarkLit = 0xFFFFFF;
constexpr std::uint32_t kMarkUnlit = 0x808080;

}  // namespace

TCellMasks::TCellMasks(int W, int H, const DrawFn& draw)
{
    // Empty regions keep Paint and the destructor free of special cases.
    if (W <= 0 || H <= 0) {
        lit_ = CreateRectRgn(0, 0, 0, 0);
        unlit_ = CreateRectRgn(0, 0, 0, 0);
        return;
    }
    TBitmap mask;
    mask.SetSize(W, H);
    // Black equals neither marker, so untouched pixels join no region.
    mask.Canvas->Brush->Color = clBlack;
    mask.Canvas->Brush->Style = bsSolid;
    mask.Canvas->FillRect(TRect{0, 0, W, H});
    draw(mask.Canvas, TColor(kMarkLit), TColor(kMarkUnlit));

    BITMAPINFO bmi{};
    bmi.bmiHeader.biWidth = W;
    // A negative height asks for rows from the top down, matching the y * W index below.
    bmi.bmiHeader.biHeight = -H;
    bmi.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> px(std::size_t(W) * std::size_t(H));
    HDC dc = mask.Canvas->Handle;
    GetDIBits(dc, mask.Handle, 0, UINT(H), px.data(), &bmi, DIB_RGB_COLORS);

    // Drops the top byte, which holds no colour.
    const auto colourAt = [&](int x, int y) { return px[std::size_t(y) * std::size_t(W) + std::size_t(x)] & 0xFFFFFF; };
    lit_ = CreateRegionFromRuns(W, H, [&](int x, int y) { return colourAt(x, y) == kMarkLit; });
    unlit_ = CreateRegionFromRuns(W, H, [&](int x, int y) { return colourAt(x, y) == kMarkUnlit; });
}

TCellMasks::~TCellMasks()
{
    DeleteObject(lit_);
    DeleteObject(unlit_);
}

void TCellMasks::Paint(TCanvas* c, TColor lit, TColor unlit) const
{
    c->Brush->Style = bsSolid;
    c->Brush->Color = unlit;
    FillRgn(c->Handle, unlit_, c->Brush->Handle);
    c->Brush->Color = lit;
    FillRgn(c->Handle, lit_, c->Brush->Handle);
}
