// Bitmap effects: free functions that change a TBitmap in place (darken, lighten, grey,
// raster, rotate, flip, mirror, replace a colour) or draw it with a transparent colour;
// TvResBitmap, a bitmap loaded from the library's own bitmap resources; and TvDesktop,
// a canvas on the whole screen.
//
// The pixel functions read and write the bitmap's memory in one go (TBitmap::ReadColors
// and WriteColors), never pixel by pixel through a device. What they write is kept at
// the bitmap's depth: on an indexed bitmap each colour becomes the nearest colour of its
// table, on a 16-bit one five bits per channel, on a monochrome one black or white.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/vcl/graphics/graphics.h"

// Raster densities of RasterBMP.
VCL_ENUM(TvRast, Rast25, Rast50, Rast75);

// 0..100. Larger values passed to the functions count as 100.
using TPercentType = std::uint8_t;

// Changes the dot pattern of Rast25 and Rast50 (see RasterBMP). False at start; the
// application may set it. Only the main thread touches it.
extern bool RasterOfset;

// Draws Source rotated by Angle degrees (counter-clockwise on the screen) about its
// centre into Dest, about Dest's centre. Destination pixels no source pixel maps to
// keep their colour. Source and Dest may be the same bitmap: it then reads its own
// pixels as they are being rewritten, pixel by pixel.
void BMPRotate(vcl::TBitmap* Source, vcl::TBitmap* Dest, int Angle);

// Each colour component of every pixel minus (plus, for LightenBMP) Percent x 2.55,
// rounded to the nearest with halves to even, kept within 0..255. With UseTransparent,
// pixels whose colour equals TransparentColor exactly (a system colour never does)
// are left alone.
void DarkenBMP(vcl::TBitmap* Bitmap, TPercentType Percent, bool UseTransparent, TColor TransparentColor);
void LightenBMP(vcl::TBitmap* Bitmap, TPercentType Percent, bool UseTransparent, TColor TransparentColor);

// Paints a dot pattern in Color over the bitmap. With m = x mod 8, P(x, y) holds where
// y is odd and m is 3 or 7, or y is even and m is 1 or 5.
//   Rast25: the pixels where P holds (RasterOfset: where it does not);
//   Rast50: where x + y is odd (RasterOfset: even);
//   Rast75: wherever P holds at x < width - 1, y < height - 1, the pixel, its right
//           and its lower neighbour.
void RasterBMP(vcl::TBitmap* Bitmap, TColor Color, TvRast Density);

// Coloured pixels become the grey of the rounded mean of their components; greys and
// (with UseTransparent) the transparent colour are left alone.
void GreyBMP(vcl::TBitmap* Bitmap, bool UseTransparent, TColor TransparentColor);

// Draws Bitmap on Canvas with its top-left at (X, Y), leaving the pixels of
// TransparentColor unpainted, through monochrome masks and raster operations. The
// bitmap is unchanged.
void TransparentBlt(vcl::TCanvas* Canvas, vcl::TBitmap* Bitmap, int X, int Y, TColor TransparentColor);

// Upside down; left to right.
void FlipBMP(vcl::TBitmap* Bitmap);
void MirrorBMP(vcl::TBitmap* Bitmap);

// Every pixel of OldColor becomes NewColor (system colours resolved).
void ReplaceColor(vcl::TBitmap* Bitmap, TColor OldColor, TColor NewColor);

// ---------------------------------------------------------------------------
// Bitmap resources
// ---------------------------------------------------------------------------

// A bitmap resource compiled into the library: its name and its bytes as a bitmap
// resource holds them (the device-independent bitmap without the 14-byte file header).
struct VnBitmapResource {
    const char* name;
    std::span<const std::uint8_t> bytes;
};

// The bitmap resources of the library, in name order. Names compare without regard to
// case, as resource names do.
std::span<const VnBitmapResource> VnBitmapResources();
// The resource of that name, or nullptr.
const VnBitmapResource* VnFindBitmapResource(const std::string& name);

// A bitmap loaded from the library's resource of the given name: the resource bytes
// behind a 14-byte "BM" file header (file size, and the offset of the pixels after the
// info header and colour table, as the BMP format defines them), read like a .bmp file,
// so the bitmap keeps the resource's depth and colour table. An unknown name raises
// EResNotFound; malformed resource bytes raise EInvalidGraphic.
class EResNotFound : public vcl::Exception {
public:
    using Exception::Exception;
};

class TvResBitmap : public vcl::TBitmap {
    VCL_CLASS(TvResBitmap, vcl::TBitmap)
public:
    explicit TvResBitmap(const char* ResName);
    explicit TvResBitmap(const std::string& ResName)
        : TvResBitmap(ResName.c_str())
    {
    }
};

// The file bytes TvResBitmap reads for a resource: the file header, then the resource.
std::vector<std::uint8_t> VnBitmapFileOfResource(std::span<const std::uint8_t> resource);

// ---------------------------------------------------------------------------
// The screen canvas
// ---------------------------------------------------------------------------

// A canvas on the whole screen. Reading pixels reads what the screen shows when the
// canvas is made (on X11 the root window's image, headless the headless screen with
// its windows). The screen itself cannot be drawn on (a compositor owns it), so the
// canvas draws into a borderless topmost window that covers the screen and starts as
// that picture; the window is shown at the first drawing call and goes away with the
// canvas. Width and Height are the screen's size in pixels.
class TvDesktop : public vcl::TCanvas {
    VCL_CLASS(TvDesktop, vcl::TCanvas)
public:
    TvDesktop();
    ~TvDesktop() override;

    VCL_READONLY(int, Width, GetWidth);
    VCL_READONLY(int, Height, GetHeight);

    int GetWidth();
    int GetHeight();

    // The window the drawing shows in, for tests (shown after the first drawing).
    HWND Window() const { return window_; }

protected:
    // Shows the window (at the first drawing) and has it repainted from the picture.
    void Changed() override;

private:
    HWND window_ = nullptr;
    HDC dc_ = nullptr;
    HBITMAP picture_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    bool shown_ = false;
};
