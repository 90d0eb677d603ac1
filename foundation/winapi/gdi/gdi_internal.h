// Internals shared by the parts of the GDI layer (raster, text, windows): the object
// registry behind handles, pixel surfaces, and the device-context state.
// Not for components: they see only the handle API of gdi.h, text.h and user.h.
#pragma once

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/pixels/surface.h"
#include "foundation/winapi/gdi/region.h"
#include "foundation/winapi/wintypes.h"

namespace gdi {

// ---------------------------------------------------------------------------
// Objects and handles
// ---------------------------------------------------------------------------

enum class ObjKind : std::uint8_t { Pen = 1, Brush, Font, Bitmap, Region, DC, Palette };

// Base of everything an HGDIOBJ (or HDC) can name. A handle is the object's address;
// it is valid only while the object is registered, so a stale or forged handle is
// detected by the registry instead of being dereferenced.
struct GdiObject {
    explicit GdiObject(ObjKind k) : kind(k) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    // GetObject for this kind: copies at most cb bytes of the public description
    // (LOGPEN, LOGBRUSH, LOGFONT, BITMAP, ...) into buf and returns the byte count;
    // with buf null returns the size needed. 0 when the kind has no description.
    virtual int Describe(int cb, void* buf) const
    {
        (void)cb;
        (void)buf;
        return 0;
    }

    const ObjKind kind;
    bool stock = false;   // stock objects ignore DeleteObject
};

// Takes ownership and returns the handle (the object's address).
void* RegisterObject(std::unique_ptr<GdiObject> obj);
// The live object behind h, or nullptr if h is not a live object of that kind.
GdiObject* LookupObject(const void* h);
template <class T>
T* Lookup(const void* h, ObjKind k)
{
    GdiObject* o = LookupObject(h);
    return (o && o->kind == k) ? static_cast<T*>(o) : nullptr;
}
// Unregisters and frees; false for unknown handles and stock objects.
bool DestroyObject(void* h);
// Objects alive now that can be deleted (not stock), so tests can check for leaks.
std::size_t LiveObjectCount();

// ---------------------------------------------------------------------------
// Surfaces: the pixels behind bitmaps, windows and the screen
// ---------------------------------------------------------------------------

// The surface type lives below the API (foundation/pixels), so that the backends can
// present surfaces without depending on the API.
using pixels::ColorFromPixel;
using pixels::PixelFromColor;
using pixels::PixelDepth;
using pixels::Surface;

// ---------------------------------------------------------------------------
// Device contexts
// ---------------------------------------------------------------------------

// Coordinates: a logical point p lands on device point p + viewportOrg; device point d
// lands on surface pixel d + surfaceOrg. Window DCs have surfaceOrg at the window's
// client (or window) origin inside the top-level surface; memory DCs have (0, 0).
// Clip regions (SelectClipRgn etc.) are in device coordinates, as in the Windows API.
struct DCState {
    HBITMAP bitmap = nullptr;   // memory DCs: the selected bitmap
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;
    COLORREF bkColor = 0xFFFFFF;
    COLORREF textColor = 0x000000;
    int bkMode = 2;   // OPAQUE
    int rop2 = 13;    // R2_COPYPEN
    int polyFillMode = 1;   // ALTERNATE
    int stretchMode = 1;    // BLACKONWHITE
    UINT textAlign = 0;     // TA_LEFT | TA_TOP | TA_NOUPDATECP
    int textCharExtra = 0;
    POINT viewportOrg{};
    POINT brushOrg{};
    POINT curPos{};
    std::optional<Region> clip;   // application clip; empty optional = none
    COLORREF dcBrushColor = 0xFFFFFF;   // colour of the DC_BRUSH stock brush
    COLORREF dcPenColor = 0x000000;     // colour of the DC_PEN stock pen
};

enum class DCKind : std::uint8_t { Memory, Window, Screen };

struct DC : GdiObject {
    DC() : GdiObject(ObjKind::DC) {}

    DCKind dcKind = DCKind::Memory;
    HWND hwnd = nullptr;          // window DCs
    Surface* surface = nullptr;   // not owned; may be null (nothing is drawn)
    POINT surfaceOrg{};
    // Device-coordinate area that may be painted (window DCs: the visible part of the
    // window; memory DCs: the bitmap bounds). Empty optional = the whole surface.
    std::optional<Region> vis;
    DCState state;
    std::vector<DCState> saved;   // SaveDC / RestoreDC

    // The pixels drawing may touch, in surface coordinates: surface bounds, vis and the
    // application clip, intersected. Raster and text routines clip to this. Kept until
    // the surface, its origin, vis or the clip change (the reference lasts until then).
    const Region& SurfaceClip() const;
    // IntersectClipRect and ExcludeClipRect: the application clip meets (or loses) a
    // device rectangle, and SurfaceClip follows by the same operation on its last
    // result instead of a new intersection with the visible part.
    void ClipWithRect(const RECT& deviceRect, bool exclude);

private:
    struct ClipCache {
        bool valid = false;
        const Surface* surface = nullptr;
        int width = 0, height = 0;
        POINT org{};
        std::optional<Region> vis, clip;
        Region visPart;   // surface bounds and vis
        Region result;    // visPart and clip
    };
    mutable ClipCache clipCache_;
};

// Creates a DC drawing on a surface that belongs to a window or to the screen; the
// windows layer calls this for GetDC, GetWindowDC and BeginPaint. The DC is freed by
// DeleteDC or ReleaseDC.
HDC CreateSurfaceDC(DCKind kind, HWND hwnd, Surface* surface, POINT surfaceOrg,
                    std::optional<Region> vis);
DC* LookupDC(HDC hdc);

// The headless screen: 1024 x 768, created on first use, never freed. GetDC(0) draws here.
Surface* ScreenSurface();

// ---------------------------------------------------------------------------
// Drawing objects (the raster part's; other parts reach them through these)
// ---------------------------------------------------------------------------

struct PenObj : GdiObject {
    PenObj() : GdiObject(ObjKind::Pen) {}
    int style = 0;    // PS_SOLID .. PS_INSIDEFRAME
    int width = 1;    // >= 1
    COLORREF color = 0;
    bool dcPen = false;   // DC_PEN: colour comes from DCState::dcPenColor
    int Describe(int cb, void* buf) const override;
};

struct BrushObj : GdiObject {
    BrushObj() : GdiObject(ObjKind::Brush) {}
    UINT style = 0;   // BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN
    COLORREF color = 0;
    int hatch = 0;
    std::unique_ptr<Surface> pattern;   // BS_PATTERN: a private copy of the bitmap
    bool dcBrush = false;   // DC_BRUSH: colour comes from DCState::dcBrushColor
    int Describe(int cb, void* buf) const override;
};

struct BitmapObj : GdiObject {
    BitmapObj() : GdiObject(ObjKind::Bitmap) {}
    std::unique_ptr<Surface> surface;
    int bitsPixel = 32;     // reported depth: 1, 24 or 32; DIB sections also 4, 8, 16
    bool dib = false;       // CreateDIBSection: the caller sees the pixel memory
    DC* selectedIn = nullptr;   // the memory DC it is selected into, if any
    int Describe(int cb, void* buf) const override;
};

struct RegionObj : GdiObject {
    RegionObj() : GdiObject(ObjKind::Region) {}
    Region rgn;
};

// A bitmap handle owning s (bitsPixel 1 for monochrome surfaces, else 24 or 32).
HBITMAP CreateBitmapFromSurface(std::unique_ptr<Surface> s, int bitsPixel);
Surface* BitmapSurface(HBITMAP bm);   // nullptr for invalid handles
HRGN CreateRegionHandle(Region r);
Region* RegionOf(HRGN h);             // nullptr for invalid handles

// Stock fonts belong to the text part, which installs a provider for the font indices
// of GetStockObject (SYSTEM_FONT, DEFAULT_GUI_FONT, ...). Without one they are NULL.
using StockFontProvider = HGDIOBJ (*)(int index);
void SetStockFontProvider(StockFontProvider p);

// The size of the screen the windows layer shows (its backend's), for GetDeviceCaps;
// the provider changes *size only when it knows one. Without one, the headless screen's.
using ScreenSizeProvider = void (*)(SIZE* size);
void SetScreenSizeProvider(ScreenSizeProvider p);

// ---------------------------------------------------------------------------
// Pixel writing for other parts (text). Coordinates are device coordinates (logical
// plus viewportOrg); both clip to SurfaceClip() and mark the surface dirty.
// ---------------------------------------------------------------------------

// Blends color over the destination by 8-bit coverage (0 = untouched, 255 = colour),
// w x h values with `pitch` bytes per row, top-left at device (x, y). ROP2 is not
// applied (text ignores it). On monochrome surfaces coverage >= 128 paints the colour
// mapped to black or white.
void BlendMask(DC& dc, int x, int y, const std::uint8_t* coverage, int w, int h, int pitch,
               COLORREF color);
// Fills a device rectangle with a solid colour, ignoring ROP2 (ETO_OPAQUE backgrounds).
void FillSolid(DC& dc, const RECT& deviceRect, COLORREF color);
// The surface pixel a colour becomes on this DC's surface (monochrome: nearest of
// black and white; palette-relative colours as their RGB).
std::uint32_t DevicePixel(const DC& dc, COLORREF color);

}  // namespace gdi
