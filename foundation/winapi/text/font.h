// Internals of the text part: font objects behind HFONT, faces resolved through the
// library's fontconfig file, and realized fonts (face + size + style + rotation +
// rendering mode) with their glyph caches. Not for components: they use text.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/text/text.h"

namespace gdi {

// Serialises every use of fontconfig and FreeType, which are not thread-safe.
std::recursive_mutex& TextLock();

// Path of the fontconfig file, the first of: $VN_FONTS_CONF (used even when missing, so
// the error names it); the data folder of the installed package the program was built
// against; share/velmont beside the program's bin folder; the source tree's copy
// (programs run from a build tree); the configured install folder. When none exists,
// the first place looked at after $VN_FONTS_CONF.
std::string FontConfigPath();
// Empty when the configuration loaded; otherwise why it did not (the text calls fail).
std::string FontConfigError();

// A font file resolved for a logical font, before sizing.
struct FaceRef {
    std::string file;
    int index = 0;
    std::string family; // the family fontconfig found
    std::string style;
    int weight = FW_NORMAL; // FW_* of the face itself
    bool italic = false; // the face itself is italic or oblique
    bool scalable = true;
    bool fixedPitch = false;
    friend bool operator==(const FaceRef&, const FaceRef&) = default;
};

// Finds the face for a logical font through the private configuration; false when no
// font at all could be found.
bool MatchFace(const LOGFONT& lf, FaceRef* out);

// Coverage image of one glyph, 0 (none) to 255 (full); monochrome glyphs hold only 0
// and 255. (left, top) is the offset of the image's top-left pixel from the glyph's
// origin on the baseline, y growing downwards.
struct GlyphImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
    // Monochrome glyphs also as horizontal runs of full coverage (image coordinates),
    // which paint faster than the coverage bytes.
    struct Run {
        std::int16_t y, x0, x1;
    };
    std::vector<Run> runs;
};

// A logical font realized at a size. Advances and metrics are those of the
// unrotated font; images are rendered at the font's escapement.
class FontInstance {
public:
    ~FontInstance();
    FontInstance(const FontInstance&) = delete;
    FontInstance& operator=(const FontInstance&) = delete;

    const TEXTMETRIC& Metrics() const { return tm_; }
    // Advance of a Windows-1252 character in pixels (synthetic bold included).
    int Advance(std::uint8_t c);
    // The rendered glyph; cached, so a warm glyph costs no FreeType call.
    const GlyphImage& Image(std::uint8_t c);

    bool Antialiased() const { return aa_; }
    bool Scalable() const { return face_.scalable; }
    // Escapement in tenths of a degree actually applied (0 for raster faces, which
    // cannot be rotated).
    int Escapement() const { return escapement_; }
    const FaceRef& Face() const { return face_; }

    // Rows of the underline and strike-out strokes, relative to the baseline (the
    // first row below the baseline is 0), and their thickness in pixels.
    int underlineOffset = 1;
    int underlineThickness = 1;
    int strikeOffset = -3;
    int strikeThickness = 1;

private:
    friend std::shared_ptr<FontInstance> RealizeFont(const LOGFONT& lf);
    friend std::shared_ptr<FontInstance> RealizeFace(const FaceRef& face, const LOGFONT& lf);
    FontInstance() = default;
    bool Open(const FaceRef& face, const LOGFONT& lf);
    bool OpenRaster(const FaceRef& face, const LOGFONT& lf);
    bool OpenScalable(const FaceRef& face, const LOGFONT& lf);
    unsigned GlyphIndex(std::uint8_t c) const;
    void Embolden(GlyphImage& g) const;
    void SlantRaster(GlyphImage& g) const;

    struct Slot {
        bool hasAdvance = false;
        bool hasImage = false;
        int advance = 0;
        GlyphImage image;
    };

    struct FtFace; // FT_Face, kept out of this header
    std::unique_ptr<FtFace> ft_;
    FaceRef face_;
    TEXTMETRIC tm_ {};
    bool aa_ = false;
    bool synthBold_ = false;
    bool synthItalic_ = false;
    bool symbolMap_ = false; // MS symbol cmap: characters live at U+F000 + code
    bool symbolCharset_ = false; // bytes are symbol codes, not Windows-1252
    bool rawCodes_ = false; // raster fonts are indexed by the cp1252 byte itself
    int escapement_ = 0;
    std::array<Slot, 256> slots_ {};
};

// The realized font for a logical font, shared through a cache keyed by every field
// that changes pixels; null when no face could be loaded.
std::shared_ptr<FontInstance> RealizeFont(const LOGFONT& lf);

// A given face realized for lf, outside the cache (font enumeration).
std::shared_ptr<FontInstance> RealizeFace(const FaceRef& face, const LOGFONT& lf);

// Number of FreeType glyph loads so far (the glyph cache is tested against it).
std::uint64_t GlyphLoadCount();

// Windows-1252 to Unicode.
std::uint32_t Cp1252ToUnicode(std::uint8_t c);

// The object behind an HFONT.
struct Font : GdiObject {
    Font()
        : GdiObject(ObjKind::Font)
    {
    }
    int Describe(int cb, void* buf) const override;

    LOGFONT lf {};
    // Realized on first use.
    std::shared_ptr<FontInstance> instance;
};

// The font a DC draws with: the selected one, else the stock system font.
// Null when fonts cannot be loaded at all.
FontInstance* FontOfDC(DC* dc);

// Stock fonts for GetStockObject: OEM_FIXED_FONT 10, ANSI_FIXED_FONT 11,
// ANSI_VAR_FONT 12, SYSTEM_FONT 13, DEVICE_DEFAULT_FONT 14, SYSTEM_FIXED_FONT 16,
// DEFAULT_GUI_FONT 17. Null for other indices.
HFONT StockFont(int index);

} // namespace gdi
