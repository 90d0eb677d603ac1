// TIcon and TPicture.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "foundation/vcl/graphics/graphics.h"

#include "foundation/vcl/core/filer.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/icon.h"
#include "foundation/winapi/image/image.h"

namespace vcl {

namespace {

// Writes the low byte first whatever the host's byte order: 0x1234 goes out as 34 12.
void PutLE16(std::vector<std::uint8_t>& o, unsigned v)
{
    o.push_back(std::uint8_t(v));
    o.push_back(std::uint8_t(v >> 8));
}
void PutLE32(std::vector<std::uint8_t>& o, std::uint32_t v)
{
    PutLE16(o, v & 0xFFFFu);
    PutLE16(o, v >> 16);
}

// The icon's pixels as 0xAARRGGBB, alpha 0 where the mask lets the background through.
// Pixels that would invert the background cannot be kept and become transparent.
std::vector<std::uint32_t> IconPixels(HICON icon, int w, int h)
{
    std::vector<std::uint32_t> out;
    ICONINFO info {};
    // GetIconInfo hands over its own copies of the bitmaps, so both are deleted below before the
    // result is checked.
    if (!GetIconInfo(icon, &info)) return out;
    BITMAPINFO bmi {};
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biWidth = w;
    // An icon without a colour bitmap stacks two masks in hbmMask, the AND half above the XOR
    // half, so twice the rows are read and the lower half serves as the image.
    const int maskRows = info.hbmColor ? h : 2 * h;
    // A negative height asks for rows from the top down, so index y * w + x fits the buffers. At
    // 32 bits a pixel the rows need no padding.
    bmi.bmiHeader.biHeight = -maskRows;
    std::vector<std::uint32_t> mask(std::size_t(w) * std::size_t(maskRows));
    std::vector<std::uint32_t> image(std::size_t(w) * std::size_t(h));
    HDC dc = CreateCompatibleDC(nullptr);
    const bool okMask
        = GetDIBits(dc, info.hbmMask, 0, UINT(maskRows), mask.data(), &bmi, DIB_RGB_COLORS)
        == maskRows;
    bool okImage = true;
    if (info.hbmColor) {
        bmi.bmiHeader.biHeight = -h;
        okImage = GetDIBits(dc, info.hbmColor, 0, UINT(h), image.data(), &bmi, DIB_RGB_COLORS) == h;
    } else {
        std::copy(mask.begin() + std::ptrdiff_t(image.size()), mask.end(), image.begin());
    }
    DeleteDC(dc);
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    // An empty vector is the failure signal, which SaveToBytes turns into an exception.
    if (!okMask || !okImage) return out;
    out.resize(image.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = (mask[i] & 0x00FFFFFFu) ? 0u : (0xFF000000u | (image[i] & 0x00FFFFFFu));
    return out;
}

// A .ico file of one 32-bit image with its AND mask.
std::vector<std::uint8_t> EncodeIco(const std::vector<std::uint32_t>& px, int w, int h)
{
    // Mask rows are one bit a pixel, padded to four bytes. A width of 48 needs 6 bytes and takes
    // 8.
    const std::size_t maskStride = std::size_t((w + 31) / 32) * 4;
    const std::size_t xorBytes = std::size_t(w) * std::size_t(h) * 4;
    const std::size_t andBytes = maskStride * std::size_t(h);
    // Header, pixels and mask. For 32 x 32 that is 40 + 4096 + 128 = 4264 bytes.
    const auto imageSize = std::uint32_t(40 + xorBytes + andBytes);
    std::vector<std::uint8_t> o;
    o.reserve(22 + imageSize);
    PutLE16(o, 0); // reserved
    PutLE16(o, 1); // icon
    PutLE16(o, 1); // one image
    // The directory has one byte for each dimension, and 0 stands for 256.
    o.push_back(std::uint8_t(w >= 256 ? 0 : w));
    o.push_back(std::uint8_t(h >= 256 ? 0 : h));
    o.push_back(0); // no palette
    o.push_back(0);
    PutLE16(o, 1); // planes
    PutLE16(o, 32); // bits per pixel
    PutLE32(o, imageSize);
    // The image starts right after the 6-byte file header and the single 16-byte directory entry.
    PutLE32(o, 22);
    // BITMAPINFOHEADER with the height of image and mask together.
    PutLE32(o, 40);
    PutLE32(o, std::uint32_t(w));
    PutLE32(o, std::uint32_t(2 * h));
    PutLE16(o, 1);
    PutLE16(o, 32);
    PutLE32(o, 0);
    PutLE32(o, std::uint32_t(xorBytes + andBytes));
    for (int i = 0; i < 4; ++i)
        PutLE32(o, 0);
    // A positive height in the header means bottom-up rows, so both the pixels and the mask are
    // written from the last row to the first.
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x)
            PutLE32(o, px[std::size_t(y) * std::size_t(w) + std::size_t(x)]);
    for (int y = h - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskStride, 0);
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. A set bit lets the
        // background through, which here means alpha 0.
        for (int x = 0; x < w; ++x)
            if ((px[std::size_t(y) * std::size_t(w) + std::size_t(x)] >> 24) == 0)
                row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        o.insert(o.end(), row.begin(), row.end());
    }
    return o;
}

// An HICON from a decoded image: alpha below one half lets the background through.
HICON IconFromImage(const gdi::Image& img)
{
    const int w = img.width, h = img.height;
    // CreateIcon wants mask rows padded to two bytes, unlike the four of the file format. A width
    // of 17 takes 4 bytes here.
    const int stride = ((w + 15) / 16) * 2;
    std::vector<BYTE> andBits(std::size_t(stride) * std::size_t(h), 0);
    std::vector<std::uint32_t> xorBits(std::size_t(w) * std::size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = img.At(x, y);
            // Without an alpha channel the top byte means nothing, so such an image is taken as
            // fully opaque.
            const bool opaque = !img.hasAlpha || (p >> 24) >= 0x80;
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            // A transparent pixel sets its mask bit and leaves its colour at 0, because the colour
            // is XORed onto the background and any other value would tint it.
            if (opaque)
                xorBits[i] = p & 0x00FFFFFFu;
            else
                andBits[std::size_t(y) * std::size_t(stride) + std::size_t(x / 8)]
                    |= BYTE(0x80 >> (x % 8));
        }
    return CreateIcon(
        nullptr, w, h, 1, 32, andBits.data(), reinterpret_cast<const BYTE*>(xorBits.data()));
}

// Gives the extension in lower case without the dot: "x/Photo.BMP" yields "bmp". A dot before the
// last slash belongs to a directory, so "a.b/photo" yields an empty string.
std::string LowerExtension(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    std::transform(
        ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

} // namespace

VCL_IMPLEMENT_CLASS(TIcon);
VCL_IMPLEMENT_CLASS(TPicture);

// ---------------------------------------------------------------------------
// TIcon
// ---------------------------------------------------------------------------

TIcon::TIcon() = default;

TIcon::~TIcon()
{
    if (handle_) DestroyIcon(handle_);
}

bool TIcon::GetEmpty() const
{
    return handle_ == nullptr;
}

int TIcon::GetWidth() const
{
    SIZE s {};
    return gdi::GetIconSize(handle_, &s) ? int(s.cx) : 0;
}

int TIcon::GetHeight() const
{
    SIZE s {};
    return gdi::GetIconSize(handle_, &s) ? int(s.cy) : 0;
}

// An icon's size is fixed by its handle, so only the present value is accepted.
void TIcon::SetWidth(int value)
{
    if (value != GetWidth()) throw EInvalidGraphicOperation("Cannot change the size of an icon");
}

void TIcon::SetHeight(int value)
{
    if (value != GetHeight()) throw EInvalidGraphicOperation("Cannot change the size of an icon");
}

// Takes ownership of value and destroys the previous icon. The early return matters: passing the
// current handle would otherwise destroy the icon being kept.
void TIcon::SetHandle(HICON value)
{
    if (value == handle_) return;
    if (handle_) DestroyIcon(handle_);
    handle_ = value;
    // The stored bytes describe the old icon; left in place, SaveToBytes would write that one.
    data_.clear();
    Changed();
}

// Ownership passes to the caller, who has to destroy the icon. This object is empty afterwards.
HICON TIcon::ReleaseHandle()
{
    HICON h = handle_;
    handle_ = nullptr;
    data_.clear();
    Changed();
    return h;
}

// Decodes the bytes and makes the new icon before destroying the old one, so invalid data throws
// and leaves the present icon as it was. Empty input clears the icon.
void TIcon::LoadFromBytes(std::span<const std::uint8_t> data)
{
    if (data.empty()) {
        SetHandle(nullptr);
        return;
    }
    std::string error;
    auto images = gdi::ReadIco(data, &error);
    if (!images || images->empty())
        throw EInvalidGraphic(
            "Icon image is not valid: " + (images ? std::string("no images") : error));
    // The standard size with the most colours, or else the first image.
    const gdi::IconImage* pick = &images->front();
    // Among images of the default size the highest bitCount wins, and the earlier one wins a tie.
    // Without any of that size the first image stays picked.
    for (const gdi::IconImage& im : *images)
        if (im.width == ICON_DEFAULT_SIZE && im.height == ICON_DEFAULT_SIZE
            && (pick->width != ICON_DEFAULT_SIZE || pick->height != ICON_DEFAULT_SIZE
                || im.bitCount > pick->bitCount))
            pick = &im;
    HICON h = IconFromImage(pick->image);
    if (!h) throw EInvalidGraphic("Icon image is not valid: cannot make the icon");
    if (handle_) DestroyIcon(handle_);
    handle_ = h;
    // Keeps the whole file, including the images not picked, so that saving gives back what was
    // loaded.
    data_.assign(data.begin(), data.end());
    Changed();
}

// Loaded bytes are returned unchanged. An icon that came by handle is read back from GDI and
// encoded as a single image, and an empty icon gives no bytes.
std::vector<std::uint8_t> TIcon::SaveToBytes()
{
    if (!data_.empty()) return data_;
    if (!handle_) return {};
    const int w = GetWidth(), h = GetHeight();
    std::vector<std::uint32_t> px = IconPixels(handle_, w, h);
    if (px.empty()) throw EInvalidGraphic("Cannot read the icon");
    return EncodeIco(px, w, h);
}

void TIcon::Assign(TPersistent* Source)
{
    if (!Source) {
        SetHandle(nullptr);
        return;
    }
    if (auto* i = dynamic_cast<TIcon*>(Source)) {
        Assign(*i);
        return;
    }
    // A picture holding an icon, or nothing, is unwrapped and sent through this method again;
    // nothing clears the icon. Other graphics go on to the base class.
    if (auto* p = dynamic_cast<TPicture*>(Source)) {
        if (!p->GetGraphic() || dynamic_cast<TIcon*>(p->GetGraphic())) {
            Assign(p->GetGraphic());
            return;
        }
    }
    TGraphic::Assign(Source);
}

void TIcon::Assign(const TIcon& Source)
{
    if (&Source == this) return;
    // Both objects destroy their handle, so each needs its own copy.
    HICON copy = Source.handle_ ? CopyIcon(Source.handle_) : nullptr;
    if (handle_) DestroyIcon(handle_);
    handle_ = copy;
    data_ = Source.data_;
    transparent_ = Source.transparent_;
    Changed();
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& R)
{
    DrawIconEx(ACanvas->handle_, R.left, R.top, handle_, R.right - R.left, R.bottom - R.top, 0,
        nullptr, DI_NORMAL);
}

// ---------------------------------------------------------------------------
// TPicture
// ---------------------------------------------------------------------------

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed()
{
    if (OnChange) OnChange(this);
}

// Takes ownership of g and is the one place where graphic_ is replaced. Later changes inside the
// graphic are passed on as changes of this picture. The callback captures this, so the picture has
// to stay at its address.
void TPicture::Adopt(std::unique_ptr<TGraphic> g)
{
    graphic_ = std::move(g);
    if (graphic_) graphic_->OnChange = [this](TObject*) { Changed(); };
    Changed();
}

// Stores a copy of the same class; the caller keeps value. Filling the copy before Adopt means
// listeners hear of one finished change.
void TPicture::SetGraphic(TGraphic* value)
{
    if (value == graphic_.get()) return;
    if (!value) {
        Adopt(nullptr);
        return;
    }
    std::unique_ptr<TGraphic> g = value->NewSameClass();
    g->Assign(value);
    Adopt(std::move(g));
}

// Asking for a bitmap while another kind of graphic is held discards that graphic, puts an empty
// bitmap in its place and raises a change. GetIcon works the same way.
TBitmap* TPicture::GetBitmap()
{
    if (!dynamic_cast<TBitmap*>(graphic_.get())) Adopt(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(graphic_.get());
}

TIcon* TPicture::GetIcon()
{
    if (!dynamic_cast<TIcon*>(graphic_.get())) Adopt(std::make_unique<TIcon>());
    return static_cast<TIcon*>(graphic_.get());
}

// The extension alone selects the class. Loading happens before Adopt, so an unknown extension or
// a failed load keeps the present graphic.
void TPicture::LoadFromFile(const std::string& FileName)
{
    const std::string ext = LowerExtension(FileName);
    std::unique_ptr<TGraphic> g;
    if (ext == "bmp")
        g = std::make_unique<TBitmap>();
    else if (ext == "ico")
        g = std::make_unique<TIcon>();
    else
        throw EInvalidGraphic("Unknown picture file extension (." + ext + ")");
    g->LoadFromFile(FileName);
    Adopt(std::move(g));
}

void TPicture::SaveToFile(const std::string& FileName)
{
    if (graphic_) graphic_->SaveToFile(FileName);
}

void TPicture::Assign(TPersistent* Source)
{
    if (!Source) {
        SetGraphic(nullptr);
        return;
    }
    if (auto* p = dynamic_cast<TPicture*>(Source)) {
        if (p != this) SetGraphic(p->GetGraphic());
        return;
    }
    if (auto* g = dynamic_cast<TGraphic*>(Source)) {
        SetGraphic(g);
        return;
    }
    TPersistent::Assign(Source);
}

// Reverses WriteData: a length byte, the class name, then the graphic's own data. For "TIcon" the
// first byte is 5 and the body starts at offset 6. Empty data clears the picture.
void TPicture::ReadData(std::span<const std::uint8_t> data)
{
    if (data.empty()) {
        Adopt(nullptr);
        return;
    }
    const std::size_t n = data[0];
    if (data.size() < 1 + n) throw EInvalidGraphic("Picture data is truncated");
    const std::string name(reinterpret_cast<const char*>(data.data()) + 1, n);
    // Any registered graphic class can be named.
    const TClass* cls = GetClass(name);
    // These tests have to come before the cast below, which does not check that the created object
    // is a TGraphic.
    if (!cls || !cls->InheritsFrom<TGraphic>() || !cls->CanCreate())
        throw EInvalidGraphic("Unknown picture class " + name);
    std::unique_ptr<TGraphic> g(static_cast<TGraphic*>(cls->Create()));
    g->ReadData(data.subspan(1 + n));
    Adopt(std::move(g));
}

void TPicture::DefineProperties(TFiler& Filer)
{
    TPersistent::DefineProperties(Filer);
    Filer.DefineBinaryProperty(
        "Data", [this](const std::vector<std::uint8_t>& data) { ReadData(data); },
        [this] { return WriteData(); }, graphic_ != nullptr);
}

std::vector<std::uint8_t> TPicture::WriteData() const
{
    if (!graphic_) return {};
    const std::string& name = graphic_->ClassName();
    // The class name, prefixed with its length, then the graphic's own data.
    const std::vector<std::uint8_t> body = graphic_->WriteData();
    std::vector<std::uint8_t> out(1 + name.size() + body.size());
    // One byte holds the length, so class names may have at most 255 characters.
    out[0] = std::uint8_t(name.size());
    std::copy(name.begin(), name.end(), out.begin() + 1);
    std::copy(body.begin(), body.end(), out.begin() + 1 + std::ptrdiff_t(name.size()));
    return out;
}

} // namespace vcl
