/*
 * Turns the pixels of a small bitmap into text that tests can compare, paints bitmaps in one
 * colour, and counts live GDI objects. The count is kept by wrappers around the registration and
 * destruction of objects and read through LiveGdiObjects.
 */
#include "tests/foundation/vcl/graphics/graphics_test_support.h"

#include <atomic>
#include <memory>

#include "foundation/winapi/gdi/gdi_internal.h"

namespace gfxtest {

std::string Grid(vcl::TCanvas* c, int w, int h, const std::map<TColor, char>& legend)
{
    std::string out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto it = legend.find(c->GetPixel(x, y));
            out += it == legend.end() ? '?' : it->second;
        }
        out += '\n';
    }
    return out;
}

std::string Grid(vcl::TBitmap* b, const std::map<TColor, char>& legend)
{
    return Grid(b->GetCanvas(), b->GetWidth(), b->GetHeight(), legend);
}

void Fill(vcl::TBitmap* b, int w, int h, TColor c)
{
    b->SetSize(w, h);
    // The brush keeps this colour afterwards, so tests choose their own brush after calling Fill.
    b->GetCanvas()->GetBrush()->SetColor(c);
    b->GetCanvas()->FillRect(vcl::TRect { 0, 0, w, h });
}

namespace {
std::atomic<long> g_live { 0 };
}

long LiveGdiObjects()
{
    return g_live.load();
}

} // namespace gfxtest

// The test binaries link with --wrap for the registry's two entry points, so every
// registration and destruction passes through here and is counted.
extern "C" {
// These names encode the parameter types, so a changed signature needs new names here and in the
// link options.
void* __real__ZN3gdi14RegisterObjectESt10unique_ptrINS_9GdiObjectESt14default_deleteIS1_EE(
    std::unique_ptr<gdi::GdiObject> obj);
bool __real__ZN3gdi13DestroyObjectEPv(void* h);

void* __wrap__ZN3gdi14RegisterObjectESt10unique_ptrINS_9GdiObjectESt14default_deleteIS1_EE(
    std::unique_ptr<gdi::GdiObject> obj)
{
    void* h = __real__ZN3gdi14RegisterObjectESt10unique_ptrINS_9GdiObjectESt14default_deleteIS1_EE(
        std::move(obj));
    // Failed registrations and destructions are not counted, so a handle destroyed twice lowers
    // the count once.
    if (h) ++gfxtest::g_live;
    return h;
}

bool __wrap__ZN3gdi13DestroyObjectEPv(void* h)
{
    const bool ok = __real__ZN3gdi13DestroyObjectEPv(h);
    if (ok) --gfxtest::g_live;
    return ok;
}
}
