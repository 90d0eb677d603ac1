// A region-heavy case against pixman: two elliptic regions combined (union,
// intersection, difference, exclusive or) and a fill clipped to the result, at 256 and
// 1024 pixels. pixman gets the same two ellipses as rectangle lists built beforehand.
// Prints ours / pixman per case.
#include <pixman.h>

#include <string>
#include <vector>

#include "bench/ratio.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"

namespace {

// Side of the square target, large enough for both shapes: at size 1024, BoxB reaches x = 8 + 341
// + 1024 = 1373 and y = 8 + 204 + 682 = 894.
constexpr int kSide = 1400;

// The name becomes part of the benchmark's name; rgn is passed to CombineRgn and also selects the
// matching pixman operation.
struct Mode {
    const char* name;
    int rgn;
};
constexpr Mode kModes[] = {{"Or", RGN_OR}, {"And", RGN_AND}, {"Diff", RGN_DIFF}, {"Xor", RGN_XOR}};

// The two ellipses of size s: a circle and a wider ellipse overlapping its right half.
RECT BoxA(int s) { return RECT{8, 8, 8 + s, 8 + s}; }
// At size 256 this is (93, 59) to (349, 229), against (8, 8) to (264, 264) for BoxA, so all four
// modes give a non-empty result.
RECT BoxB(int s) { return RECT{8 + s / 3, 8 + s / 5, 8 + s / 3 + s, 8 + s / 5 + 2 * s / 3}; }

void Ours(benchmark::State& st, int size, int mode)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(kSide, kSide, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    HBRUSH brush = CreateSolidBrush(RGB(30, 120, 200));
    RECT a = BoxA(size), b = BoxB(size);
    HRGN ra = CreateEllipticRgn(a.left, a.top, a.right, a.bottom);
    HRGN rb = CreateEllipticRgn(b.left, b.top, b.right, b.bottom);
    // CombineRgn needs an existing destination region, so an empty one is made once and
    // overwritten in each iteration.
    HRGN res = CreateRectRgn(0, 0, 0, 0);
    RECT all{0, 0, kSide, kSide};
    for (auto _ : st) {
        CombineRgn(res, ra, rb, mode);
        // The DC takes a copy of the region, so res stays ours to overwrite in the next iteration
        // and to delete at the end.
        SelectClipRgn(dc, res);
        // The rectangle spans the whole bitmap; the clip alone decides which pixels are filled.
        FillRect(dc, &all, brush);
        benchmark::ClobberMemory();
    }
    SelectClipRgn(dc, nullptr);
    DeleteObject(res);
    DeleteObject(ra);
    DeleteObject(rb);
    SelectObject(dc, old);
    DeleteObject(brush);
    DeleteObject(bm);
    DeleteDC(dc);
}

// Initialises out, so the caller passes an uninitialised region and must call pixman_region32_fini
// on it later. Right and bottom are exclusive in both formats, so the coordinates carry over
// unchanged.
void ToPixman(HRGN h, pixman_region32_t* out)
{
    std::vector<pixman_box32_t> boxes;
    for (const RECT& r : gdi::RegionOf(h)->Rects())
        boxes.push_back(pixman_box32_t{int(r.left), int(r.top), int(r.right), int(r.bottom)});
    // pixman copies the boxes, so the vector may go when the function returns.
    pixman_region32_init_rects(out, boxes.data(), int(boxes.size()));
}

void Pixman(benchmark::State& st, int size, int mode)
{
    std::vector<std::uint32_t> bits(std::size_t(kSide) * kSide);
    // The image draws straight into bits without owning it, so the vector must outlive img. The
    // stride is in bytes: 1400 * 4 = 5600.
    pixman_image_t* img =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, kSide, kSide, bits.data(), kSide * 4);
    RECT a = BoxA(size), b = BoxB(size);
    HRGN ha = CreateEllipticRgn(a.left, a.top, a.right, a.bottom);
    HRGN hb = CreateEllipticRgn(b.left, b.top, b.right, b.bottom);
    pixman_region32_t ra, rb, res, t1, t2;
    ToPixman(ha, &ra);
    ToPixman(hb, &rb);
    // The rectangles have been copied by now, so the GDI handles are no longer needed.
    DeleteObject(ha);
    DeleteObject(hb);
    pixman_region32_init(&res);
    pixman_region32_init(&t1);
    pixman_region32_init(&t2);
    // The same colour as the brush in Ours, in 16-bit channels: 30 is 0x1E, repeated as 0x1E1E;
    // 120 gives 0x7878 and 200 gives 0xC8C8.
    pixman_color_t color{0x1E1E, 0x7878, 0xC8C8, 0xFFFF};
    pixman_rectangle16_t all{0, 0, kSide, kSide};
    for (auto _ : st) {
        switch (mode) {
        case RGN_OR: pixman_region32_union(&res, &ra, &rb); break;
        case RGN_AND: pixman_region32_intersect(&res, &ra, &rb); break;
        case RGN_DIFF: pixman_region32_subtract(&res, &ra, &rb); break;
        // RGN_XOR lands here and is built as (A - B) united with (B - A), three region operations
        // against the single CombineRgn call in Ours.
        default:
            pixman_region32_subtract(&t1, &ra, &rb);
            pixman_region32_subtract(&t2, &rb, &ra);
            pixman_region32_union(&res, &t1, &t2);
            break;
        }
        pixman_image_set_clip_region32(img, &res);
        pixman_image_fill_rectangles(PIXMAN_OP_SRC, img, &color, 1, &all);
        benchmark::ClobberMemory();
    }
    // The regions hold memory of their own, so each one initialised above is finished here.
    pixman_region32_fini(&t2);
    pixman_region32_fini(&t1);
    pixman_region32_fini(&res);
    pixman_region32_fini(&rb);
    pixman_region32_fini(&ra);
    pixman_image_unref(img);
}

}  // namespace

int main(int argc, char** argv)
{
    vnbench::Pairs pairs;
    for (int size : {256, 1024})
        for (const Mode& m : kModes) {
            const std::string name = std::string("Combine") + m.name + "/" + std::to_string(size);
            // A copy for the lambdas, which run only after the loops have ended.
            const int mode = m.rgn;
            benchmark::RegisterBenchmark(("BM_" + name).c_str(),
                                         [size, mode](benchmark::State& st) { Ours(st, size, mode); });
            benchmark::RegisterBenchmark(("BM_Pixman" + name).c_str(),
                                         [size, mode](benchmark::State& st) { Pixman(st, size, mode); });
            // Repeats the two registered names, for instance "BM_CombineOr/256" against
            // "BM_PixmanCombineOr/256", since the ratio is looked up by name.
            pairs.emplace_back("BM_" + name, "BM_Pixman" + name);
        }
    return vnbench::RunWithRatios(argc, argv, pairs);
}
