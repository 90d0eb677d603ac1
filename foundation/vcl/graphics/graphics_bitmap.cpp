// TGraphic and TBitmap.
//
// A bitmap's pixels live in one of two places: its HBITMAP (a 32-bit DIB section, or a
// 1-bit bitmap when monochrome), or, while no handle exists, a memory copy (after
// Dormant, loading, resizing or Assign). Neither means a white bitmap. The handle and
// the canvas's memory DC are made when first needed.
#include <algorithm>
#include <cstring>

#include "foundation/vcl/graphics/graphics.h"

#include "foundation/vcl/core/filer.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/image/image.h"

namespace vcl {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFu;
// The largest bitmap made: the surface pixel budget.
constexpr std::uint64_t kMaxPixels = std::uint64_t(gdi::kMaxSurfacePixels);

// The top byte is cleared so that only the three colour bytes take part in later comparisons.
COLORREF Rgb(TColor c)
{
    return COLORREF(ColorToRGB(c)) & 0x00FFFFFFu;
}

// Pixel words are 0x00RRGGBB, colours 0x00BBGGRR.
constexpr std::uint32_t SwapRB(std::uint32_t v)
{
    // Green stays in place while red and blue trade ends, so 0x00FF8000 becomes 0x000080FF.
    // Applying it twice gives the input back, so it serves both directions.
    return ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

BITMAPINFO TopDown32(int w, int h)
{
    BITMAPINFO bmi {};
    bmi.bmiHeader.biWidth = w;
    // A negative height puts the top row first, which is what the y * w + x indexing of pixel
    // vectors relies on.
    bmi.bmiHeader.biHeight = -h;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    return bmi;
}

// Pixels (0x00RRGGBB) of any bitmap, top-down; white where they cannot be read.
std::vector<std::uint32_t> ReadBitmap(HBITMAP bm, int w, int h)
{
    // The white fill is the fallback: if GetDIBits writes nothing, these values are what the
    // caller gets.
    std::vector<std::uint32_t> px(std::size_t(w) * std::size_t(h), kWhite);
    BITMAPINFO bmi = TopDown32(w, h);
    HDC dc = CreateCompatibleDC(nullptr);
    GetDIBits(dc, bm, 0, UINT(h), px.data(), &bmi, DIB_RGB_COLORS);
    DeleteDC(dc);
    // The fourth byte of a 32-bit DIB pixel carries no colour and may hold anything. Tests such as
    // p == kWhite need it to be zero.
    for (auto& p : px)
        p &= 0x00FFFFFFu;
    return px;
}

// A 1-bit bitmap with 1 where pred(pixel) holds.
template <class Pred>
// Without pixels (px empty) every bit is set: a new bitmap is white.
HBITMAP MakeMono(int w, int h, const std::vector<std::uint32_t>& px, Pred pred)
{
    // CreateBitmap takes rows padded to whole 16-bit words: a width of 16 needs 2 bytes and a
    // width of 17 needs 4.
    const int stride = ((w + 15) / 16) * 2;
    std::vector<BYTE> bits(std::size_t(stride) * std::size_t(h), 0);
    // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x80 >> 2 = 0x20 in byte 1 of
    // the row.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px.empty() || pred(px[std::size_t(y) * std::size_t(w) + std::size_t(x)]))
                bits[std::size_t(y) * std::size_t(stride) + std::size_t(x / 8)]
                    |= BYTE(0x80 >> (x % 8));
    return CreateBitmap(w, h, 1, 1, bits.data());
}

// The result is const because Assign lets several bitmaps share one depth. A change of depth or
// colour table therefore makes a new object instead of editing this one.
std::shared_ptr<const pixels::PixelDepth> MakeDepth(int bpp, std::vector<std::uint32_t> table)
{
    auto d = std::make_shared<pixels::PixelDepth>();
    d->bitsPerPixel = bpp;
    d->table = std::move(table);
    return d;
}

int DepthBits(TPixelFormat f)
{
    switch (f) {
    case pf1bit:
        return 1;
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    default:
        return 16;
    }
}

} // namespace

VCL_IMPLEMENT_CLASS(TGraphic);
VCL_IMPLEMENT_CLASS(TBitmap);

// ---------------------------------------------------------------------------
// TBitmapCanvas: the canvas of a bitmap, a memory DC with the bitmap selected
// ---------------------------------------------------------------------------

class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap* bitmap)
        : bitmap_(bitmap)
    {
    }
    ~TBitmapCanvas() override { FreeContext(); }

    // Deletes the DC, putting the bitmap out of it first.
    void FreeContext()
    {
        // Replace may already have freed the DC, so a second call, such as the one from the
        // destructor, does nothing.
        if (!dc_) return;
        SetHandle(nullptr);
        // GDI does not delete a bitmap that is still selected into a DC, and Replace deletes the
        // handle right after this call.
        if (oldBitmap_) SelectObject(dc_, oldBitmap_);
        DeleteDC(dc_);
        dc_ = nullptr;
        oldBitmap_ = nullptr;
    }

protected:
    void CreateHandle() override
    {
        HDC dc = CreateCompatibleDC(nullptr);
        if (!dc) return;
        // This moves a memory copy into a handle, or makes a white bitmap. Only an empty bitmap
        // comes back without one, which leads to the clip region below.
        bitmap_->HandleNeeded();
        if (bitmap_->handle_) {
            oldBitmap_ = SelectObject(dc, bitmap_->handle_);
        } else {
            // An empty bitmap has no pixels: nothing is drawn and every pixel reads -1.
            HRGN none = CreateRectRgn(0, 0, 0, 0);
            SelectClipRgn(dc, none);
            DeleteObject(none);
        }
        dc_ = dc;
        SetHandle(dc);
    }

private:
    TBitmap* bitmap_;
    HDC dc_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
};

// ---------------------------------------------------------------------------
// TGraphic
// ---------------------------------------------------------------------------

void TGraphic::SetTransparent(bool value)
{
    if (value == transparent_) return;
    transparent_ = value;
    Changed();
}

void TGraphic::SetModified(bool value)
{
    // Setting the flag goes through Changed and so fires OnChange; clearing it is silent.
    if (value)
        Changed();
    else
        modified_ = false;
}

void TGraphic::Changed()
{
    // The flag is set before the handler runs, so a handler that reads or clears it sees the new
    // state.
    modified_ = true;
    if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const std::string& FileName)
{
    std::string error;
    auto bytes = gdi::ReadFileBytes(FileName, &error);
    if (!bytes) throw EInvalidGraphic(error);
    LoadFromBytes(*bytes);
}

void TGraphic::SaveToFile(const std::string& FileName)
{
    // Encoding comes before the file is opened for writing, so a graphic that cannot be encoded
    // throws without touching an existing file.
    std::vector<std::uint8_t> bytes = SaveToBytes();
    std::string error;
    if (!gdi::WriteFileBytes(FileName, bytes, &error)) throw EInvalidGraphic(error);
}

// Accepts two layouts: bare file bytes, or the form WriteData makes, a 4-byte little-endian length
// followed by the file bytes.
void TGraphic::ReadData(std::span<const std::uint8_t> data)
{
    if (data.size() >= 2
        && ((data[0] == 'B' && data[1] == 'M') || (data[0] == 0 && data[1] == 0))) {
        // Bare file bytes ("BM", or the zero reserved word of an icon directory)... unless
        // the zero bytes are the start of a length prefix that fits exactly.
        const bool prefixed = data.size() >= 4
            && (std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 | std::uint32_t(data[2]) << 16
                   | std::uint32_t(data[3]) << 24)
                == data.size() - 4;
        // An icon directory can start with 00 00 01 00, which also reads as the length 65536. It
        // counts as a prefix only if the data is exactly 65540 bytes long.
        if (!prefixed) {
            LoadFromBytes(data);
            return;
        }
    }
    // No data at all is passed on instead of failing the length check; TBitmap takes it as an
    // empty bitmap.
    if (data.empty()) {
        LoadFromBytes(data);
        return;
    }
    if (data.size() < 4) throw EInvalidGraphic("Graphic data is truncated");
    const std::uint32_t n = std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8
        | std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 24;
    // The length must match exactly, so truncated data and trailing bytes are both refused before
    // the graphic is changed.
    if (n != data.size() - 4)
        throw EInvalidGraphic("Graphic data length does not match its contents");
    LoadFromBytes(data.subspan(4));
}

void TGraphic::DefineProperties(TFiler& Filer)
{
    TPersistent::DefineProperties(Filer);
    Filer.DefineBinaryProperty(
        "Data", [this](const std::vector<std::uint8_t>& data) { ReadData(data); },
        [this] { return WriteData(); }, !GetEmpty());
}

std::vector<std::uint8_t> TGraphic::WriteData()
{
    std::vector<std::uint8_t> body = SaveToBytes();
    std::vector<std::uint8_t> out(4 + body.size());
    // The length covers the body without its own 4 bytes. A body of 300 bytes (0x12C) starts with
    // 2C 01 00 00.
    const auto n = std::uint32_t(body.size());
    out[0] = std::uint8_t(n);
    out[1] = std::uint8_t(n >> 8);
    out[2] = std::uint8_t(n >> 16);
    out[3] = std::uint8_t(n >> 24);
    std::copy(body.begin(), body.end(), out.begin() + 4);
    return out;
}

// ---------------------------------------------------------------------------
// TBitmap
// ---------------------------------------------------------------------------

TBitmap::TBitmap() = default;

TBitmap::~TBitmap()
{
    canvas_.reset(); // deletes the DC, so the bitmap is no longer selected
    DropMask();
    if (handle_) DeleteObject(handle_);
}

TCanvas* TBitmap::GetCanvas()
{
    // The canvas object is made once and kept. Replace frees only its DC, so a canvas pointer
    // obtained earlier still works after a resize or a load.
    if (!canvas_) {
        canvas_ = std::make_unique<TBitmapCanvas>(this);
        canvas_->changedHook_ = [this] { CanvasChanged(); };
    }
    return canvas_.get();
}

void TBitmap::CanvasChanged()
{
    // The mask is computed from the pixels, so it is out of date once they change. GetMaskHandle
    // builds a new one on demand.
    DropMask();
    Changed();
}

void TBitmap::DropMask()
{
    if (mask_) {
        DeleteObject(mask_);
        mask_ = nullptr;
    }
}

// Moves the pixels from the memory copy into a new handle: 1-bit when monochrome, at depth_ when
// one is set, otherwise a 32-bit DIB section. A memory copy of any size other than n means nothing
// was drawn yet, and the handle starts white.
void TBitmap::HandleNeeded()
{
    if (handle_ || GetEmpty()) return;
    const std::size_t n = std::size_t(width_) * std::size_t(height_);
    if (mono_) {
        if (dormant_.size() == n)
            handle_
                = MakeMono(width_, height_, dormant_, [](std::uint32_t p) { return p == kWhite; });
        else
            handle_ = MakeMono(width_, height_, {}, [](std::uint32_t) { return true; });
    } else if (depth_) {
        // A DIB section at the depth, filled through SetDIBits (which maps to it).
        std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        // The buffer has room for the header and 256 colours, the most an 8-bit table can hold.
        auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
        bmi->bmiHeader = BITMAPINFOHEADER {};
        bmi->bmiHeader.biWidth = width_;
        bmi->bmiHeader.biHeight = -height_;
        bmi->bmiHeader.biBitCount = WORD(depth_->bitsPerPixel);
        // A 16-bit depth has an empty table, so this is 0 and the loop below copies nothing.
        bmi->bmiHeader.biClrUsed = DWORD(depth_->table.size());
        RGBQUAD* colors = bmi->bmiColors;
        for (std::size_t i = 0; i < depth_->table.size(); ++i) {
            const std::uint32_t c = depth_->table[i];
            // Table entries are 0x00RRGGBB and RGBQUAD starts with blue, so the lowest byte goes
            // first.
            colors[i] = RGBQUAD { BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0 };
        }
        handle_ = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, nullptr, nullptr, 0);
        if (handle_) {
            std::vector<std::uint32_t> px
                = dormant_.size() == n ? dormant_ : std::vector<std::uint32_t>(n, kWhite);
            BITMAPINFO top = TopDown32(width_, height_);
            HDC dc = CreateCompatibleDC(nullptr);
            SetDIBits(dc, handle_, 0, UINT(height_), px.data(), &top, DIB_RGB_COLORS);
            DeleteDC(dc);
        }
    } else {
        BITMAPINFO bmi = TopDown32(width_, height_);
        void* bits = nullptr;
        handle_ = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        // Rows of 32-bit pixels need no padding, so the whole image is one run of n words and can
        // be filled in a single copy.
        if (handle_ && bits) {
            auto* px = static_cast<std::uint32_t*>(bits);
            if (dormant_.size() == n)
                std::memcpy(px, dormant_.data(), n * 4);
            else
                std::fill(px, px + n, kWhite);
        }
    }
    // The throw comes before the memory copy is cleared, so the pixels survive a failure and a
    // later call can try again.
    if (!handle_) throw EOutOfResources("Out of system resources");
    dormant_.clear();
    // clear() alone keeps the capacity; this asks for the memory to be given back now that the
    // handle holds the pixels.
    dormant_.shrink_to_fit();
}

// The pixels, from wherever they are (white when there are none yet).
std::vector<std::uint32_t> TBitmap::ReadPixels() const
{
    const std::size_t n = std::size_t(width_) * std::size_t(height_);
    if (handle_) return ReadBitmap(handle_, width_, height_);
    if (dormant_.size() == n) return dormant_;
    return std::vector<std::uint32_t>(n, kWhite);
}

// The common path for changing content: drops the DC, mask and handle, in that order, and keeps
// the new pixels as a memory copy. The pixels are reduced to the current depth_, so a caller
// passing pixels must set depth_ first. It does not call Changed; that is left to the callers.
void TBitmap::Replace(std::vector<std::uint32_t> pixels, int w, int h, bool mono)
{
    if (canvas_) static_cast<TBitmapCanvas*>(canvas_.get())->FreeContext();
    DropMask();
    if (handle_) {
        DeleteObject(handle_);
        handle_ = nullptr;
    }
    width_ = std::max(w, 0);
    height_ = std::max(h, 0);
    mono_ = mono;
    // Colours are reduced here and not when the handle is made, so reading the memory copy already
    // gives what the bitmap can hold. In monochrome, 0xFFFFFE is not white and becomes 0.
    if (mono)
        for (auto& p : pixels)
            p = p == kWhite ? kWhite : 0u;
    else if (depth_) {
        pixels::DepthMapper map(*depth_);
        for (auto& p : pixels)
            p = map(p);
    }
    // With a zero width or height any pixels passed in are discarded.
    dormant_ = GetEmpty() ? std::vector<std::uint32_t> {} : std::move(pixels);
}

void TBitmap::SetSize(int W, int H)
{
    W = std::max(W, 0);
    H = std::max(H, 0);
    if (W == width_ && H == height_) return;
    // The product is taken in 64 bits: 70000 x 70000 is 4,900,000,000, which does not fit in 32.
    // The check precedes all changes, so a refused size leaves the bitmap as it was.
    if (std::uint64_t(W) * std::uint64_t(H) > kMaxPixels)
        throw EOutOfResources("Out of system resources");
    if (!handle_ && dormant_.empty()) {
        // Nothing drawn yet: the bitmap stays white without holding any pixels.
        Replace({}, W, H, mono_);
        Changed();
        return;
    }
    std::vector<std::uint32_t> old = ReadPixels();
    std::vector<std::uint32_t> px(std::size_t(W) * std::size_t(H), kWhite);
    // Only the overlap is kept. Going from 4 x 3 to 6 x 2 copies 4 pixels in each of 2 rows and
    // leaves the last 2 columns white. Source rows step by the old width_ and target rows by W, so
    // this must run before Replace changes width_.
    const int cw = std::min(W, width_), ch = std::min(H, height_);
    for (int y = 0; y < ch; ++y)
        std::copy_n(
            old.begin() + std::ptrdiff_t(y) * width_, cw, px.begin() + std::ptrdiff_t(y) * W);
    Replace(std::move(px), W, H, mono_);
    Changed();
}

void TBitmap::SetWidth(int value)
{
    SetSize(value, height_);
}
void TBitmap::SetHeight(int value)
{
    SetSize(width_, value);
}

// The bitmap still owns the returned handle and deletes it on the next resize or load;
// ReleaseHandle is the way to take it over.
HBITMAP TBitmap::GetHandle()
{
    HandleNeeded();
    return handle_;
}

// Takes ownership of the handle: from here on Replace or the destructor deletes it. Size, depth
// and pixel format are read from the handle itself.
void TBitmap::SetHandle(HBITMAP value)
{
    // Without this return, Replace would delete the very handle being set.
    if (value == handle_) return;
    BITMAP bm {};
    // The handle is checked before the old content is dropped, so an invalid one leaves the bitmap
    // unchanged.
    if (value && GetObject(value, sizeof(bm), &bm) != int(sizeof(bm)))
        throw EInvalidGraphic("Invalid bitmap handle");
    Replace({}, 0, 0, false);
    depth_.reset();
    if (value) {
        // An indexed DIB section brings its colour table (a 1-bit one is then not
        // monochrome); a 16-bit one its depth.
        std::vector<std::uint32_t> table;
        if (bm.bmBitsPixel <= 8) {
            HDC dc = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(dc, value);
            RGBQUAD q[256];
            // A bitmap that is not a DIB section has no colour table and gives 0 entries, which is
            // how a plain 1-bit bitmap ends up monochrome below.
            const UINT n = old ? GetDIBColorTable(dc, 0, 256, q) : 0;
            for (UINT i = 0; i < n; ++i)
                table.push_back(std::uint32_t(q[i].rgbBlue) | (std::uint32_t(q[i].rgbGreen) << 8)
                    | (std::uint32_t(q[i].rgbRed) << 16));
            if (old) SelectObject(dc, old);
            DeleteDC(dc);
        }
        handle_ = value;
        width_ = bm.bmWidth;
        height_ = bm.bmHeight;
        mono_ = bm.bmBitsPixel == 1 && table.empty();
        if (!table.empty()) {
            depth_ = MakeDepth(bm.bmBitsPixel, std::move(table));
            pixelFormat_ = bm.bmBitsPixel == 1 ? pf1bit : bm.bmBitsPixel == 4 ? pf4bit : pf8bit;
        } else if (bm.bmBitsPixel == 16) {
            depth_ = MakeDepth(16, {});
            pixelFormat_ = pf16bit;
        } else {
            // A pf1bit left from the earlier content would not fit a deeper bitmap, so it becomes
            // pfDevice; other formats are kept.
            pixelFormat_ = mono_ ? pf1bit : (pixelFormat_ == pf1bit ? pfDevice : pixelFormat_);
        }
    }
    Changed();
}

// The caller becomes the owner of the handle, and the bitmap is left with size 0 x 0 but still
// monochrome if it was.
HBITMAP TBitmap::ReleaseHandle()
{
    HandleNeeded();
    // The bitmap must be out of the canvas's DC before it is handed over, or the caller could not
    // select it elsewhere or delete it.
    if (canvas_) static_cast<TBitmapCanvas*>(canvas_.get())->FreeContext();
    HBITMAP h = handle_;
    // Cleared before Replace, which would otherwise delete the handle being returned.
    handle_ = nullptr;
    depth_.reset();
    Replace({}, 0, 0, mono_);
    Changed();
    return h;
}

void TBitmap::SetMonochrome(bool value)
{
    if (value == mono_) return;
    // Dropped first, so that Replace does not map the pixels to the old depth.
    depth_.reset();
    if (value) {
        // Colour to monochrome: white becomes 1, every other colour 0.
        Replace(ReadPixels(), width_, height_, true);
        pixelFormat_ = pf1bit;
    } else {
        Replace(ReadPixels(), width_, height_, false);
        pixelFormat_ = pfDevice;
    }
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat value)
{
    if (value == pixelFormat_) return;
    if (value == pf1bit) {
        // SetMonochrome sets the pixel format and calls Changed itself.
        SetMonochrome(true);
        return;
    }
    if (mono_) SetMonochrome(false);
    // Set after SetMonochrome, which leaves pfDevice. For a bitmap without depth_, choosing pf8bit
    // only records the format: the pixels stay 32-bit, and SaveToBytes uses it to pick the bits
    // per pixel.
    pixelFormat_ = value;
    if (value == pf15bit || value == pf16bit) {
        SetDepth(MakeDepth(16, {}));
    } else if (depth_ && depth_->Indexed() && (value == pf4bit || value == pf8bit)
        && depth_->table.size() <= (std::size_t(1) << DepthBits(value))) {
        // A colour table is carried over if it fits: 16 colours can go from pf4bit to pf8bit, but
        // 200 exceed the 16 of pf4bit, and the depth is dropped instead.
        SetDepth(MakeDepth(DepthBits(value), depth_->table));
    } else if (depth_) {
        SetDepth(nullptr);
    }
    Changed();
}

void TBitmap::SetDepth(std::shared_ptr<const pixels::PixelDepth> depth)
{
    // The pixels are taken out first; Replace then maps them to the new depth. With a null depth
    // they keep their already reduced colours in 32-bit storage.
    std::vector<std::uint32_t> px = ReadPixels();
    depth_ = std::move(depth);
    Replace(std::move(px), width_, height_, mono_);
}

std::vector<TColor> TBitmap::GetColorTable() const
{
    std::vector<TColor> out;
    if (depth_)
        for (std::uint32_t c : depth_->table)
            out.push_back(TColor(SwapRB(c)));
    return out;
}

void TBitmap::SetColorTable(const std::vector<TColor>& table)
{
    if (table.empty() || table.size() > 256)
        throw EInvalidGraphic("A colour table holds 1 to 256 colours, not " + std::to_string(table.size()));
    std::vector<std::uint32_t> t;
    for (TColor c : table)
        t.push_back(SwapRB(Rgb(c)));
    // The smallest depth that holds the table is chosen: 2 colours give 1 bit, 5 give 4 bits, 17
    // give 8 bits.
    const int bpp = t.size() <= 2 ? 1 : t.size() <= 16 ? 4 : 8;
    std::vector<std::uint32_t> px = ReadPixels();
    // Pixels are read as colours, not indices, so each index is found again through the old table.
    // That must happen before depth_ is replaced.
    if (depth_ && depth_->Indexed() && !mono_) {
        // Each pixel keeps its index; an index beyond the new table takes the nearest colour.
        for (auto& p : px) {
            const std::size_t i = depth_->Nearest(p);
            if (i < t.size()) p = t[i];
        }
    }
    // Both mono_ and depth_ are settled before Replace, which then maps leftover colours to the
    // new table.
    mono_ = false;
    depth_ = MakeDepth(bpp, std::move(t));
    pixelFormat_ = bpp == 1 ? pf1bit : bpp == 4 ? pf4bit : pf8bit;
    Replace(std::move(px), width_, height_, false);
    Changed();
}

std::vector<TColor> TBitmap::ReadColors() const
{
    std::vector<std::uint32_t> px = ReadPixels();
    std::vector<TColor> out(px.size());
    for (std::size_t i = 0; i < px.size(); ++i)
        out[i] = TColor(SwapRB(px[i]));
    return out;
}

void TBitmap::WriteColors(std::span<const TColor> colors)
{
    const std::size_t n = std::size_t(width_) * std::size_t(height_);
    if (colors.size() != n)
        throw EInvalidGraphicOperation("WriteColors needs " + std::to_string(n) + " colours, not "
            + std::to_string(colors.size()));
    // An empty bitmap gets no handle, so there would be nothing to write to.
    if (n == 0) return;
    std::vector<std::uint32_t> px(n);
    for (std::size_t i = 0; i < n; ++i)
        px[i] = SwapRB(Rgb(colors[i]));
    HandleNeeded();
    BITMAPINFO top = TopDown32(width_, height_);
    HDC dc = CreateCompatibleDC(nullptr);
    // SetDIBits converts to the format of the handle, so a monochrome or indexed bitmap stores
    // reduced colours, and ReadColors may differ from what was written.
    SetDIBits(dc, handle_, 0, UINT(height_), px.data(), &top, DIB_RGB_COLORS);
    DeleteDC(dc);
    // The write bypasses the canvas, so its hook does not report it; the mask and OnChange are
    // handled here.
    CanvasChanged();
}

TColor TBitmap::GetTransparentColor()
{
    if (transparentMode_ == tmFixed) return transparentColor_;
    if (GetEmpty()) return clNone;
    // In automatic mode the bottom left pixel decides. In a 4 x 3 bitmap that is index 2 * 4 = 8.
    const std::size_t last = std::size_t(height_ - 1) * std::size_t(width_);
    // Answered from memory where possible, so that asking for the colour does not create a handle.
    // White reads the same in both byte orders and needs no swap.
    if (!handle_) return TColor(dormant_.empty() ? kWhite : SwapRB(dormant_[last]));
    return GetCanvas()->GetPixel(0, height_ - 1);
}

void TBitmap::SetTransparentColor(TColor value)
{
    // In automatic mode even an equal colour goes on, because setting a colour also switches the
    // mode to tmFixed.
    if (transparentMode_ == tmFixed && value == transparentColor_) return;
    transparentColor_ = value;
    transparentMode_ = tmFixed;
    DropMask();
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode value)
{
    if (value == transparentMode_) return;
    transparentMode_ = value;
    if (value == tmAuto) transparentColor_ = clDefault;
    DropMask();
    Changed();
}

HBITMAP TBitmap::GetMaskHandle()
{
    if (mask_ || GetEmpty()) return mask_;
    // The key is brought into the 0x00RRGGBB form of ReadPixels: the colour 0x0000FF, red, becomes
    // 0xFF0000. Only exact matches count as transparent, and they become 1 bits in the mask.
    const std::uint32_t key = SwapRB(Rgb(GetTransparentColor()));
    mask_ = MakeMono(width_, height_, ReadPixels(), [key](std::uint32_t p) { return p == key; });
    return mask_;
}

void TBitmap::LoadFromBytes(std::span<const std::uint8_t> data)
{
    if (data.empty()) {
        Replace({}, 0, 0, false);
        depth_.reset();
        pixelFormat_ = pfDevice;
        Changed();
        return;
    }
    std::string error;
    std::optional<gdi::Image> img = gdi::ReadBmp(data, &error);
    // Nothing has been changed yet, so data that cannot be decoded leaves the old bitmap in place.
    if (!img) throw EInvalidGraphic("Bitmap image is not valid: " + error);
    bool mono = false;
    if (img->bitDepth == 1) {
        // Black and white stays monochrome; two other colours become a colour bitmap.
        mono = std::all_of(img->pixels.begin(), img->pixels.end(), [](std::uint32_t p) {
            p &= 0x00FFFFFFu;
            return p == 0u || p == kWhite;
        });
    }
    for (auto& p : img->pixels)
        p &= 0x00FFFFFFu;
    // Indexed files keep their colour table and 16-bit files their depth.
    depth_.reset();
    // Depths between the supported ones are rounded up, so a 2-bit image becomes a 4-bit one. The
    // depth must be set before Replace, which maps the pixels to it.
    if (!mono && img->bitDepth <= 8 && !img->palette.empty())
        depth_ = MakeDepth(img->bitDepth <= 1 ? 1 : img->bitDepth <= 4 ? 4 : 8, img->palette);
    else if (img->bitDepth == 16)
        depth_ = MakeDepth(16, {});
    Replace(std::move(img->pixels), img->width, img->height, mono);
    // The format remembers the depth of the file, so that SaveToBytes asks for the same one when
    // writing.
    switch (img->bitDepth) {
    case 1:
        pixelFormat_ = pf1bit;
        break;
    case 4:
        pixelFormat_ = pf4bit;
        break;
    case 8:
        pixelFormat_ = pf8bit;
        break;
    case 16:
        pixelFormat_ = pf16bit;
        break;
    case 24:
        pixelFormat_ = pf24bit;
        break;
    case 32:
        pixelFormat_ = pf32bit;
        break;
    default:
        pixelFormat_ = pfDevice;
        break;
    }
    Changed();
}

std::vector<std::uint8_t> TBitmap::SaveToBytes()
{
    // No bytes stand for an empty bitmap, and LoadFromBytes reads them back as one.
    if (GetEmpty()) return {};
    gdi::Image img(width_, height_);
    img.pixels = ReadPixels();
    gdi::BmpWriteOptions opt;
    switch (pixelFormat_) {
    case pf1bit:
        opt.bitsPerPixel = 1;
        break;
    case pf4bit:
        opt.bitsPerPixel = 4;
        break;
    case pf8bit:
        opt.bitsPerPixel = 8;
        break;
    case pf15bit:
    case pf16bit:
        opt.bitsPerPixel = 16;
        break;
    case pf32bit:
        opt.bitsPerPixel = 32;
        break;
    default:
        opt.bitsPerPixel = 24;
        break;
    }
    if (mono_) {
        img.bitDepth = 1;
        // Black is index 0 and white index 1, the same meaning the bits have in MakeMono.
        img.palette = { 0x000000u, kWhite };
    } else if (depth_ && depth_->Indexed()) {
        img.bitDepth = depth_->bitsPerPixel;
        img.palette = depth_->table;
    }
    std::vector<std::uint8_t> out;
    std::string error;
    if (gdi::EncodeBmp(img, &out, opt, &error)) return out;
    // More colours than the indexed depth holds: keep every pixel at 24 bits.
    opt.bitsPerPixel = 24;
    // A failed attempt may have left partial output behind.
    out.clear();
    if (!gdi::EncodeBmp(img, &out, opt, &error))
        throw EInvalidGraphic("Cannot write the bitmap: " + error);
    return out;
}

void TBitmap::Assign(TPersistent* Source)
{
    if (!Source) {
        Replace({}, 0, 0, false);
        depth_.reset();
        pixelFormat_ = pfDevice;
        Changed();
        return;
    }
    // Tested before TGraphic, since a TBitmap is one too and would otherwise be redrawn, losing
    // its depth and transparency settings.
    if (auto* b = dynamic_cast<TBitmap*>(Source)) {
        Assign(*b);
        return;
    }
    if (auto* p = dynamic_cast<TPicture*>(Source)) {
        // A picture without a graphic passes null and ends in the branch above that empties the
        // bitmap.
        Assign(p->GetGraphic());
        return;
    }
    if (auto* g = dynamic_cast<TGraphic*>(Source)) {
        // Another kind of graphic (an icon): drawn over white at its own size.
        const int w = g->GetWidth(), h = g->GetHeight();
        depth_.reset();
        Replace({}, w, h, false);
        pixelFormat_ = pfDevice;
        // Asking for the canvas's DC makes the handle, which starts white because Replace was
        // given no pixels.
        if (!GetEmpty()) GetCanvas()->Draw(0, 0, g);
        Changed();
        return;
    }
    TGraphic::Assign(Source);
}

void TBitmap::Assign(const TBitmap& Source)
{
    if (&Source == this) return;
    // The depth object is shared, not copied, and has to be in place before Replace maps the
    // pixels.
    depth_ = Source.depth_;
    // The target gets its own memory copy, never the source's handle, so each bitmap can be
    // changed or destroyed on its own.
    Replace(Source.ReadPixels(), Source.width_, Source.height_, Source.mono_);
    pixelFormat_ = Source.pixelFormat_;
    transparent_ = Source.transparent_;
    transparentColor_ = Source.transparentColor_;
    transparentMode_ = Source.transparentMode_;
    Changed();
}

void TBitmap::Dormant()
{
    if (!handle_) return;
    // Reading happens before Replace deletes the handle. Changed is not called, since the picture
    // stays the same.
    Replace(ReadPixels(), width_, height_, mono_);
}

void TBitmap::FreeImage()
{
    // Only a memory copy that a live handle duplicates could be freed; the handle is
    // made from the copy at once so that nothing is lost.
    if (!handle_ && !dormant_.empty()) HandleNeeded();
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& R)
{
    TCanvas* own = GetCanvas();
    // This makes the canvas create its DC with the bitmap selected, so that own->handle_ can be
    // used as the source.
    own->RequiredState(TCanvas::kHandle);
    HDC src = own->handle_;
    HDC dst = ACanvas->handle_;
    const int dw = R.right - R.left, dh = R.bottom - R.top;
    if (!transparent_) {
        StretchBlt(
            dst, R.left, R.top, dw, dh, src, 0, 0, width_, height_, DWORD(ACanvas->GetCopyMode()));
        return;
    }
    // Transparent: dst ^= src; dst &= not-transparent; dst ^= src leaves the
    // destination where the mask is 1 and the bitmap elsewhere.
    HBITMAP mask = GetMaskHandle();
    HDC maskDC = CreateCompatibleDC(nullptr);
    HGDIOBJ oldMask = SelectObject(maskDC, mask);
    // Where the mask is 1, dst 0x0F and src 0x3C give 0x33, the AND keeps it, and the second XOR
    // returns 0x0F. Where it is 0, the AND gives 0 and the XOR leaves 0x3C.
    StretchBlt(dst, R.left, R.top, dw, dh, src, 0, 0, width_, height_, SRCINVERT);
    // When a 1-bit source is drawn onto a colour DC, 0 bits take the text colour and 1 bits the
    // background colour. Black and white turn the mask into all-zero and all-one pixels for the
    // AND. The old colours are put back afterwards because the DC belongs to the caller's canvas.
    const COLORREF text = SetTextColor(dst, 0x000000);
    const COLORREF back = SetBkColor(dst, kWhite);
    StretchBlt(dst, R.left, R.top, dw, dh, maskDC, 0, 0, width_, height_, SRCAND);
    SetTextColor(dst, text);
    SetBkColor(dst, back);
    StretchBlt(dst, R.left, R.top, dw, dh, src, 0, 0, width_, height_, SRCINVERT);
    // The mask stays cached in the bitmap, so it is only deselected here, which lets DropMask
    // delete it later.
    SelectObject(maskDC, oldMask);
    DeleteDC(maskDC);
}

} // namespace vcl
