#include "indicators/cell_masks.h"

#include <cstdint>
#include <utility>
#include <vector>

using namespace vcl;

namespace {

// Marker colours: grey levels, the same in either byte order.
constexpr std::uint32_t kMarkLit = 0xFFFFFF;
constexpr std::uint32_t kMarkUnlit = 0x808080;

// The union of the regions, merged pairwise so that each merge stays small; frees them.
HRGN Union(std::vector<HRGN> parts)
{
    if (parts.empty())
        return CreateRectRgn(0, 0, 0, 0);
    while (parts.size() > 1) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < parts.size(); i += 2) {
            if (i + 1 < parts.size()) {
                CombineRgn(parts[i], parts[i], parts[i + 1], RGN_OR);
                DeleteObject(parts[i + 1]);
            }
            parts[n++] = parts[i];
        }
        parts.resize(n);
    }
    return parts.front();
}

}  // namespace

TCellMasks::TCellMasks(int W, int H, const DrawFn& draw)
{
    if (W <= 0 || H <= 0) {
        lit_ = CreateRectRgn(0, 0, 0, 0);
        unlit_ = CreateRectRgn(0, 0, 0, 0);
        return;
    }
    TBitmap mask;
    mask.SetSize(W, H);
    mask.Canvas->Brush->Color = clBlack;
    mask.Canvas->Brush->Style = bsSolid;
    mask.Canvas->FillRect(TRect{0, 0, W, H});
    draw(mask.Canvas, TColor(kMarkLit), TColor(kMarkUnlit));

    BITMAPINFO bmi{};
    bmi.bmiHeader.biWidth = W;
    bmi.bmiHeader.biHeight = -H;
    bmi.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> px(std::size_t(W) * std::size_t(H));
    HDC dc = mask.Canvas->Handle;
    GetDIBits(dc, mask.Handle, 0, UINT(H), px.data(), &bmi, DIB_RGB_COLORS);

    std::vector<HRGN> lit, unlit;
    for (int y = 0; y < H; ++y) {
        const std::uint32_t* row = px.data() + std::size_t(y) * std::size_t(W);
        int x = 0;
        while (x < W) {
            const std::uint32_t v = row[x] & 0xFFFFFF;
            int end = x + 1;
            while (end < W && (row[end] & 0xFFFFFF) == v)
                ++end;
            if (v == kMarkLit)
                lit.push_back(CreateRectRgn(x, y, end, y + 1));
            else if (v == kMarkUnlit)
                unlit.push_back(CreateRectRgn(x, y, end, y + 1));
            x = end;
        }
    }
    lit_ = Union(std::move(lit));
    unlit_ = Union(std::move(unlit));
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
