// LED painting against a BitBlt of the same size, and a gallery page repaint against
// a memset of the whole window surface.
#include <cstring>
#include <memory>

#include "apps/gallery/gallery.h"
#include "bench/ratio.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/user/user.h"
#include "indicators/led.h"

using namespace vcl;

namespace {

// Measures painting at two scales: a single LED face drawn into a bitmap, and a complete gallery
// form redrawn through its window. The LED sizes each have a BitBlt of equal size as baseline. The
// two gallery benchmarks share one form through TheGallery, so the memset covers the very surface
// that the repaint draws on. main pairs them by name, with the size as suffix where a benchmark
// has one.
void BM_LedPaint(benchmark::State& state)
{
    const int size = int(state.range(0));
    TBitmap face;
    face.SetSize(size, size);
    for (auto _ : state) {
        PaintLedFace(face.Canvas, size, size, lstRound, clLime, true, clBtnFace);
        benchmark::DoNotOptimize(face.Canvas->Handle.get());
    }
}
BENCHMARK(BM_LedPaint)->Arg(17)->Arg(102);

void BM_BitBlt(benchmark::State& state)
{
    const int size = int(state.range(0));
    HDC src = CreateCompatibleDC(nullptr), dst = CreateCompatibleDC(nullptr);
    HBITMAP a = CreateBitmap(size, size, 1, 32, nullptr), b = CreateBitmap(size, size, 1, 32, nullptr);
    // The original bitmaps are kept so that they can go back before a and b are deleted; a bitmap
    // must not be deleted while a DC holds it.
    HGDIOBJ oa = SelectObject(src, a), ob = SelectObject(dst, b);
    for (auto _ : state)
        benchmark::DoNotOptimize(BitBlt(dst, 0, 0, size, size, src, 0, 0, SRCCOPY));
    SelectObject(src, oa);
    SelectObject(dst, ob);
    DeleteObject(a);
    DeleteObject(b);
    DeleteDC(src);
    DeleteDC(dst);
}
BENCHMARK(BM_BitBlt)->Arg(17)->Arg(102);

// The order in the constructor matters: the backend is selected before the form exists, so that
// its window is created on it, and the surface is looked up once the form has been shown and
// painted. The surface is borrowed from the window and not freed here.
struct Gallery {
    Gallery()
    {
        user::SelectBackend("headless");
        form = std::make_unique<TGalleryForm>(nullptr);
        form->Show();
        form->Repaint();
        surface = user::WindowSurface(form->Handle);
    }
    std::unique_ptr<TGalleryForm> form;
    gdi::Surface* surface = nullptr;
};

// Builds the gallery on the first call and returns the same one afterwards. A run filtered to the
// LED benchmarks never creates it.
Gallery& TheGallery()
{
    static Gallery g;
    return g;
}

void BM_GalleryPageRepaint(benchmark::State& state)
{
    // Fetched outside the loop so that building the form is not timed. Without RDW_UPDATENOW the
    // loop would mostly time marking the window invalid, as painting would wait for a later
    // message.
    Gallery& g = TheGallery();
    // The whole page: the form and every child window, erased and painted now.
    for (auto _ : state)
        RedrawWindow(g.form->Handle, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}
BENCHMARK(BM_GalleryPageRepaint);

void BM_SurfaceMemset(benchmark::State& state)
{
    Gallery& g = TheGallery();
    gdi::Surface* s = g.surface;
    for (auto _ : state) {
        // Goes row by row through Row(y), so it does not depend on rows following each other in
        // memory; a pixel takes 4 bytes.
        for (int y = 0; y < s->height; ++y)
            std::memset(s->Row(y), 0xC0, std::size_t(s->width) * 4);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SurfaceMemset);

}  // namespace

int main(int argc, char** argv)
{
    return vnbench::RunWithRatios(argc, argv,
                                  {{"BM_LedPaint/17", "BM_BitBlt/17"},
                                   {"BM_LedPaint/102", "BM_BitBlt/102"},
                                   {"BM_GalleryPageRepaint", "BM_SurfaceMemset"}});
}
