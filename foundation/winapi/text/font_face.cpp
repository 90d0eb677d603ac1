// Realized fonts: FreeType faces sized by the Windows height rules, their metrics and
// the per-font glyph cache.
//
// Sections: shared FreeType state and the instance cache; raster faces (strike choice);
// scalable faces (height rules, OS/2 metrics); glyph advances and images.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_WINFONTS_H
#include FT_OUTLINE_H

#include <atomic>
#include <cmath>
#include <cstring>
#include <list>
#include <map>

#include "foundation/winapi/text/font.h"
#include "foundation/winapi/text/font_match.h"

namespace gdi {

// One lock covers the FreeType library, the instance cache and the fontconfig state. It is
// recursive because the functions that take it call each other: RealizeFont holds it while
// MatchFace, ListFaces and RasterFixedPitch take it again on the same thread.
std::recursive_mutex& TextLock()
{
    // Never destroyed: fonts may be released from static destructors.
    static auto* m = new std::recursive_mutex;
    return *m;
}

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F, so other bytes are their own code
// points: 0x80 gives 0x20AC, 0xE9 stays 0xE9. The five bytes without a character (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to themselves.
std::uint32_t Cp1252ToUnicode(std::uint8_t c)
{
    static const std::uint16_t high[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,
        0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018,
        0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153,
        0x009D, 0x017E, 0x0178 };
    return (c >= 0x80 && c < 0xA0) ? high[c - 0x80] : c;
}

namespace {

// Atomic because GlyphLoadCount reads it without taking the lock.
std::atomic<std::uint64_t> g_loads { 0 };

FT_Library Library()
{
    // Never destroyed, like the registry: faces may outlive static destructors.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        // A failed start is remembered as null and not tried again; the realizing functions test
        // for it before they open a face.
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

// Advance and Image load glyphs only through here, so the counter rises once per real load, failed
// ones included, and stands still when the slots answer.
FT_Error LoadGlyph(FT_Face f, FT_UInt index, FT_Int32 flags)
{
    ++g_loads;
    return FT_Load_Glyph(f, index, flags);
}

// Rounds to nearest with halves away from zero, for a positive den: 7/2 gives (14+2)/4 = 4 and
// -7/2 gives -4. A zero den yields 0 instead of a division fault.
long RoundDiv(long long num, long long den)
{
    if (den == 0) return 0;
    const long long q = (2 * num + (num >= 0 ? den : -den)) / (2 * den);
    return long(q);
}

bool IsAntialiasedQuality(BYTE q)
{
    // Both ClearType qualities are drawn as plain grey coverage; any other value, the default
    // quality included, means monochrome.
    return q == ANTIALIASED_QUALITY || q == CLEARTYPE_QUALITY || q == CLEARTYPE_NATURAL_QUALITY;
}

// Family bits for a face without a Windows header: from the PANOSE class where the
// font has one, else from its name.
BYTE FamilyBits(const FaceRef& face, const TT_OS2* os2)
{
    // The tests run from specific to general: the PANOSE kind, then the monospaced proportion,
    // then the serif style. A serif value outside 2 to 13 decides nothing and falls through to the
    // pitch and name tests.
    if (os2) {
        const BYTE kind = os2->panose[0];
        if (kind == 3) return FF_SCRIPT;
        if (kind == 4 || kind == 5) return FF_DECORATIVE;
        if (kind == 2) {
            if (os2->panose[3] == 9) return FF_MODERN;
            const BYTE serif = os2->panose[1];
            if (serif >= 11 && serif <= 13) return FF_SWISS;
            if (serif >= 2 && serif <= 10) return FF_ROMAN;
        }
    }
    if (face.fixedPitch) return FF_MODERN;
    const std::string& n = face.family;
    // The "Sans" test keeps a name such as "Sans Serif" out of the roman family; it ends as
    // FF_SWISS.
    if (n.find("Serif") != std::string::npos && n.find("Sans") == std::string::npos)
        return FF_ROMAN;
    if (n.find("Roman") != std::string::npos || n.find("Times") != std::string::npos)
        return FF_ROMAN;
    return FF_SWISS;
}

// Key of the instance cache: every field of the logical font that changes metrics or
// pixels, and the resolved face.
std::string InstanceKey(const LOGFONT& lf)
{
    // The key is the raw bytes of the structure, so a field that makes no difference has to be
    // zeroed or reduced to one form, or equal fonts would be realized twice.
    LOGFONT k = lf;
    k.lfOrientation = 0;
    k.lfClipPrecision = 0;
    // Only the antialiasing choice reaches the pixels, so all the antialiased qualities share one
    // entry and all the others share another.
    k.lfQuality = IsAntialiasedQuality(lf.lfQuality) ? 1 : 0;
    // Brings any angle into 0 to 3599 tenths of a degree; -900 and 2700 then give the same key.
    // OpenScalable normalizes the same way.
    k.lfEscapement = ((lf.lfEscapement % 3600) + 3600) % 3600;
    // The name up to its terminator; bytes after it do not name another face.
    std::memset(k.lfFaceName, 0, LF_FACESIZE);
    for (int i = 0; i < LF_FACESIZE - 1 && lf.lfFaceName[i]; ++i)
        k.lfFaceName[i] = lf.lfFaceName[i];
    return std::string(reinterpret_cast<const char*>(&k), sizeof k);
}

// Least recently used cache: the front of lru is the newest entry, and index finds an entry by its
// key. The map can hold list iterators because they stay valid when other nodes are added, moved
// or erased. Both containers must change together.
struct InstanceCache {
    static constexpr std::size_t kLimit = 64;
    std::list<std::pair<std::string, std::shared_ptr<FontInstance>>> lru;
    std::map<std::string, decltype(lru)::iterator> index;
};

InstanceCache& Cache()
{
    static auto* c = new InstanceCache;
    return *c;
}

// Weights of the lower-case letters a..z and the space in the classic average
// character width; metric-compatible faces then report the widths of the faces they
// replace, whatever the OS/2 version of their own table.
constexpr int kAvgWeights[27] = { 64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56, 56, 17, 4,
    49, 56, 71, 31, 10, 18, 3, 18, 2, 166 };

} // namespace

std::uint64_t GlyphLoadCount()
{
    return g_loads.load();
}

// Owns one open FreeType face, so an early return while a font is being opened closes the file by
// itself.
struct FontInstance::FtFace {
    FT_Face face = nullptr;
    ~FtFace()
    {
        if (face) FT_Done_Face(face);
    }
};

// Defined after FtFace so that the destructor is generated where that type is complete.
FontInstance::~FontInstance() = default;

// Looks the font up by key; on a miss it matches a face, opens it and caches the instance. Returns
// null when FreeType is unavailable, nothing matches or the face cannot be opened. Failures are
// not cached, so the next request tries again.
std::shared_ptr<FontInstance> RealizeFont(const LOGFONT& lf)
{
    std::lock_guard g(TextLock());
    if (!Library()) return nullptr;
    InstanceCache& c = Cache();
    const std::string key = InstanceKey(lf);
    auto it = c.index.find(key);
    if (it != c.index.end()) {
        // Splicing relinks the node at the front without copying it, so the iterator stored in
        // index stays good.
        c.lru.splice(c.lru.begin(), c.lru, it->second);
        return it->second->second;
    }
    FaceRef face;
    if (!MatchFace(lf, &face)) return nullptr;
    std::shared_ptr<FontInstance> inst(new FontInstance);
    if (!inst->Open(face, lf)) return nullptr;
    c.lru.emplace_front(key, inst);
    c.index[key] = c.lru.begin();
    // Each miss adds one entry, so removing one is enough to hold the limit. The index goes first
    // because its key is read from the list node. An evicted font lives on for as long as a caller
    // holds its pointer.
    if (c.lru.size() > InstanceCache::kLimit) {
        c.index.erase(c.lru.back().first);
        c.lru.pop_back();
    }
    return inst;
}

// Opens the file briefly to read the pitch. Without a readable face or a Windows header the
// fontconfig value in face stands.
bool RasterFixedPitch(const FaceRef& face)
{
    std::lock_guard g(TextLock());
    bool fixed = face.fixedPitch;
    FT_Face f = nullptr;
    if (Library() && FT_New_Face(Library(), face.file.c_str(), face.index, &f) == 0) {
        FT_WinFNT_HeaderRec hdr;
        // Bit 0 of the header's pitch byte is set for variable pitch, so a clear bit means fixed.
        if (FT_Get_WinFNT_Header(f, &hdr) == 0) fixed = (hdr.pitch_and_family & 1) == 0;
        FT_Done_Face(f);
    }
    return fixed;
}

// Opens a face the caller has already chosen. It bypasses both matching and the cache, so each
// call yields a new instance with glyph slots of its own. A raster face can still be replaced by
// its outline counterpart inside Open.
std::shared_ptr<FontInstance> RealizeFace(const FaceRef& face, const LOGFONT& lf)
{
    std::lock_guard g(TextLock());
    if (!Library()) return nullptr;
    std::shared_ptr<FontInstance> inst(new FontInstance);
    if (!inst->Open(face, lf)) return nullptr;
    return inst;
}

// Tries the strikes of a raster face first, then an outline substitute; a scalable face goes
// straight to OpenScalable. A false result means that no usable face was found, and the callers
// then drop the instance.
bool FontInstance::Open(const FaceRef& face, const LOGFONT& lf)
{
    aa_ = IsAntialiasedQuality(lf.lfQuality);
    if (!face.scalable && OpenRaster(face, lf)) return true;
    if (face.scalable) return OpenScalable(face, lf);
    // The raster face is unusable at this size: its TrueType counterpart stands in.
    // The pitch comes from the font's own header, which fontconfig does not read.
    FaceRef raster = face;
    raster.fixedPitch = RasterFixedPitch(face);
    FaceRef outline;
    // The match may itself come back as a raster face, so scalable is checked before the outline
    // path is taken.
    return MatchFamily(OutlineSubstitute(raster, lf.lfPitchAndFamily), lf, &outline)
        && outline.scalable && OpenScalable(outline, lf);
}

// ---------------------------------------------------------------------------
// Raster faces
// ---------------------------------------------------------------------------

bool FontInstance::OpenRaster(const FaceRef& face, const LOGFONT& lf)
{
    // One candidate bitmap size. height is the full cell, compared with positive requests;
    // charHeight leaves out the internal leading and is compared with negative ones.
    struct Strike {
        FaceRef ref;
        int strike = 0;
        int height = 0;
        int charHeight = 0;
    };
    std::vector<Strike> strikes;
    // The sizes of a raster family may be spread over several files or face indexes, so the whole
    // family is listed and narrowed to the weight and slant of the matched face. Files that do not
    // open are skipped.
    std::vector<FaceRef> sizes = ListFaces(face.family, true);
    for (const FaceRef& r : sizes) {
        if (r.weight != face.weight || r.italic != face.italic) continue;
        FT_Face f = nullptr;
        if (FT_New_Face(Library(), r.file.c_str(), r.index, &f) != 0) continue;
        FT_WinFNT_HeaderRec hdr;
        const bool fnt = FT_Get_WinFNT_Header(f, &hdr) == 0;
        for (int s = 0; s < f->num_fixed_sizes; ++s) {
            Strike st { r, s, f->available_sizes[s].height, 0 };
            if (fnt) {
                // A cell of 16 pixels with 3 of internal leading counts as a character height of
                // 13.
                st.charHeight = hdr.pixel_height - hdr.internal_leading;
            } else {
                // y_ppem is in 26.6 fixed point, so the shift drops the fraction.
                st.charHeight = int(f->available_sizes[s].y_ppem >> 6);
            }
            strikes.push_back(st);
        }
        FT_Done_Face(f);
    }
    if (strikes.empty()) return false;

    // Windows picks the largest size not above the request, else the smallest.
    // Requests more than a quarter above the largest size go to the TrueType
    // counterpart instead, since these faces have no large sizes.
    const bool byChar = lf.lfHeight <= 0;
    // A height of 0 asks for the default size, taken here as a character height of 11.
    const int want
        = lf.lfHeight < 0 ? int(-lf.lfHeight) : (lf.lfHeight > 0 ? int(lf.lfHeight) : 11);
    const Strike* best = nullptr;
    const Strike* smallest = nullptr;
    const Strike* largest = nullptr;
    // One pass finds the smallest, the largest and the best fit. The comparisons are strict, so
    // the first strike listed wins a tie. With heights 13, 16 and 20 and a request of 18, best is
    // 16. The pointers hold because strikes no longer grows.
    for (const Strike& s : strikes) {
        const int v = byChar ? s.charHeight : s.height;
        if (!smallest || v < (byChar ? smallest->charHeight : smallest->height)) smallest = &s;
        if (!largest || v > (byChar ? largest->charHeight : largest->height)) largest = &s;
        if (v <= want && (!best || v > (byChar ? best->charHeight : best->height))) best = &s;
    }
    // Nothing fits when the request is below every size; the smallest strike is then the closest.
    if (!best) best = smallest;
    const int top = byChar ? largest->charHeight : largest->height;
    // With a largest size of 20 the limit is 25: a request of 25 still uses the strike, and 26
    // returns false so that Open turns to an outline face.
    if (want > top + top / 4) return false;

    auto ft = std::make_unique<FtFace>();
    // The listing loop closed its faces, so the chosen file is opened again, this time to be kept.
    if (FT_New_Face(Library(), best->ref.file.c_str(), best->ref.index, &ft->face) != 0)
        return false;
    FT_Face f = ft->face;
    if (FT_Select_Size(f, best->strike) != 0) return false;
    // Without a selected charmap every character lookup would return glyph 0, so the first one
    // stands in.
    if (!f->charmap && f->num_charmaps > 0) FT_Set_Charmap(f, f->charmaps[0]);

    // All failure returns lie above this point. The members set below are therefore untouched when
    // Open goes on to OpenScalable.
    face_ = best->ref;
    face_.scalable = false;
    ft_ = std::move(ft);
    escapement_ = 0;
    // Bold is synthesized only when the request is semibold or heavier and the face is lighter, so
    // a real bold face is not thickened twice.
    synthBold_ = lf.lfWeight >= FW_SEMIBOLD && face_.weight < FW_SEMIBOLD;
    synthItalic_ = lf.lfItalic && !face_.italic;
    aa_ = false; // bitmap faces are drawn as they are

    TEXTMETRIC& tm = tm_;
    FT_WinFNT_HeaderRec hdr;
    if (FT_Get_WinFNT_Header(f, &hdr) == 0) {
        // Fonts with a Windows header are indexed by their own byte codes; GlyphIndex then skips
        // the Windows-1252 conversion.
        rawCodes_ = true;
        tm.tmHeight = hdr.pixel_height;
        tm.tmAscent = hdr.ascent;
        tm.tmInternalLeading = hdr.internal_leading;
        tm.tmExternalLeading = hdr.external_leading;
        tm.tmAveCharWidth = hdr.avg_width;
        tm.tmMaxCharWidth = hdr.max_width;
        tm.tmWeight = hdr.weight;
        tm.tmFirstChar = hdr.first_char;
        tm.tmLastChar = hdr.last_char;
        // The header stores the default and break characters relative to the first one: a first
        // character of 0x20 and a stored 0x60 give 0x80.
        tm.tmDefaultChar = BYTE(hdr.first_char + hdr.default_char);
        tm.tmBreakChar = BYTE(hdr.first_char + hdr.break_char);
        // Keeps the family nibble and the pitch bit, and drops the vector, TrueType and device
        // bits.
        tm.tmPitchAndFamily = BYTE(hdr.pitch_and_family & 0xF1);
        tm.tmCharSet = hdr.charset;
        tm.tmDigitizedAspectX = hdr.horizontal_resolution;
        tm.tmDigitizedAspectY = hdr.vertical_resolution;
    } else {
        const FT_Bitmap_Size& bs = f->available_sizes[best->strike];
        tm.tmHeight = bs.height;
        tm.tmAscent = int(f->size->metrics.ascender >> 6);
        tm.tmInternalLeading = bs.height - int(bs.y_ppem >> 6);
        tm.tmAveCharWidth = bs.width;
        tm.tmMaxCharWidth = int(f->size->metrics.max_advance >> 6);
        tm.tmWeight = face_.weight;
        tm.tmFirstChar = 0x20;
        tm.tmLastChar = 0xFF;
        tm.tmDefaultChar = 0x1F;
        tm.tmBreakChar = 0x20;
        // Despite its name, TMPF_FIXED_PITCH is set for variable pitch, hence the inverted choice.
        tm.tmPitchAndFamily
            = BYTE((face_.fixedPitch ? 0 : TMPF_FIXED_PITCH) | FamilyBits(face_, nullptr));
        tm.tmCharSet = ANSI_CHARSET;
        tm.tmDigitizedAspectX = 96;
        tm.tmDigitizedAspectY = 96;
        // rawCodes_ is not set on this branch, so GlyphIndex looks up Unicode values and needs
        // this charmap.
        FT_Select_Charmap(f, FT_ENCODING_UNICODE);
    }
    // Derived rather than read, so that ascent and descent add up to the height.
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    // The extra pixel matches the column that Embolden adds to the image and the one that Advance
    // adds to the width.
    if (synthBold_) {
        tm.tmWeight = FW_BOLD;
        tm.tmOverhang += 1;
        tm.tmAveCharWidth += 1;
        tm.tmMaxCharWidth += 1;
    }
    // Equals the shift SlantRaster gives the top row of the cell: a height of 16 gives 15/4 = 3
    // pixels.
    if (synthItalic_) tm.tmOverhang += (tm.tmHeight - 1) / 4;
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;

    // Offsets count downward from the baseline, so the strike-out is negative: an ascent of 13
    // with 3 of internal leading gives -(10/3) - 1 = -4.
    underlineThickness = 1;
    underlineOffset = tm.tmDescent / 2;
    strikeThickness = 1;
    strikeOffset = -((tm.tmAscent - tm.tmInternalLeading) / 3) - 1;
    return true;
}

// ---------------------------------------------------------------------------
// Scalable faces
// ---------------------------------------------------------------------------

bool FontInstance::OpenScalable(const FaceRef& face, const LOGFONT& lf)
{
    auto ft = std::make_unique<FtFace>();
    if (FT_New_Face(Library(), face.file.c_str(), face.index, &ft->face) != 0) return false;
    FT_Face f = ft->face;
    // An em of zero units would make the scaling below divide by zero.
    if (!FT_IS_SCALABLE(f) || f->units_per_EM == 0) return false;
    face_ = face;
    face_.scalable = true;
    const long upem = f->units_per_EM;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    const TT_HoriHeader* hhea
        = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(f, FT_SFNT_HHEA));
    // FreeType marks a missing OS/2 table with version 0xFFFF; its fields must not be read then.
    if (os2 && os2->version == 0xFFFF) os2 = nullptr;

    // Cell extents in font units: usWinAscent/usWinDescent as Windows uses them.
    long winAsc = 0, winDesc = 0;
    // The extents come from the first source with a positive sum: OS/2, then hhea, then the face
    // itself. The descenders of the last two are negative below the baseline, so they are negated
    // to match usWinDescent.
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        winAsc = os2->usWinAscent;
        winDesc = os2->usWinDescent;
    } else if (hhea && hhea->Ascender - hhea->Descender > 0) {
        winAsc = hhea->Ascender;
        winDesc = -hhea->Descender;
    } else {
        winAsc = f->ascender;
        winDesc = -f->descender;
    }
    // Without usable extents the em is split four to one, which also keeps cellUnits above zero
    // for the divisions below.
    if (winAsc + winDesc <= 0) {
        winAsc = upem * 4 / 5;
        winDesc = upem - winAsc;
    }
    const long cellUnits = winAsc + winDesc;

    // Negative heights give the em size, positive ones the cell height.
    long ppem = 0, ascent = 0, descent = 0;
    // With 2048 units per em, winAsc 1854 and winDesc 434, a height of -16 gives ppem 16, ascent
    // 14 and descent 3, a cell of 17. A height of 16 gives ppem 14, ascent 13 and descent 3.
    if (lf.lfHeight < 0) {
        ppem = -long(lf.lfHeight);
        ascent = RoundDiv((long long)winAsc * ppem, upem);
        descent = RoundDiv((long long)winDesc * ppem, upem);
    } else {
        const long cell = lf.lfHeight > 0 ? long(lf.lfHeight) : 16;
        ppem = RoundDiv((long long)cell * upem, cellUnits);
        ascent = RoundDiv((long long)winAsc * cell, cellUnits);
        // The descent takes the remainder, so that rounding cannot make the cell differ from the
        // requested height.
        descent = cell - ascent;
    }
    // A very small cell over a font with tall extents can round to 0, which is no size to ask
    // FreeType for.
    if (ppem < 1) ppem = 1;
    if (ppem > 4096) ppem = 4096;

    // Symbol fonts (a Microsoft symbol cmap, or only the symbol code page in OS/2)
    // take the bytes as symbol codes rather than as Windows-1252.
    if (FT_Select_Charmap(f, FT_ENCODING_MS_SYMBOL) == 0)
        symbolMap_ = true;
    else
        FT_Select_Charmap(f, FT_ENCODING_UNICODE);
    // Bit 31 of the code page range stands for symbol and bit 0 for Latin 1. symbolCharset_ may
    // thus be true without a symbol cmap, a case GlyphIndex treats separately.
    symbolCharset_ = symbolMap_
        || (os2 && (os2->ulCodePageRange1 & 0x80000000u) && !(os2->ulCodePageRange1 & 0x1u));

    // Average width in font units, from the classic weighted lower-case average.
    long avgUnits = 0;
    {
        // The weights add up to 1000, hence the division: a font whose advances are all 1229 units
        // averages 1229. If one glyph is missing, or the font is a symbol font, the OS/2 average
        // is used, and failing that half an em.
        long long sum = 0;
        bool complete = !symbolCharset_;
        for (int k = 0; k < 27 && complete; ++k) {
            const FT_UInt gi = FT_Get_Char_Index(f, k < 26 ? FT_ULong('a' + k) : FT_ULong(' '));
            FT_Fixed adv = 0;
            // FT_LOAD_NO_SCALE gives advances in font units, so the average does not depend on the
            // size, which is not set yet.
            if (gi == 0 || FT_Get_Advance(f, gi, FT_LOAD_NO_SCALE, &adv) != 0) complete = false;
            sum += (long long)adv * kAvgWeights[k];
        }
        if (complete)
            avgUnits = long(sum / 1000);
        else if (os2 && os2->xAvgCharWidth > 0)
            avgUnits = os2->xAvgCharWidth;
        else
            avgUnits = upem / 2;
    }
    // A positive lfWidth stretches the font horizontally only: a width of 8 with an average of
    // 1024 in an em of 2048 gives a horizontal size of 16, whatever ppem is.
    double ppemX = double(ppem);
    if (lf.lfWidth > 0 && avgUnits > 0)
        ppemX = double(lf.lfWidth) * double(upem) / double(avgUnits);
    // Sizes are passed in 1/64 point; at 72 dpi a point is a pixel, so these are pixel sizes. This
    // also lets the horizontal size be fractional.
    if (FT_Set_Char_Size(f, FT_F26Dot6(std::lround(ppemX * 64.0)), FT_F26Dot6(ppem * 64), 72, 72)
        != 0)
        return false;

    ft_ = std::move(ft);
    synthBold_ = lf.lfWeight >= FW_SEMIBOLD && face_.weight < FW_SEMIBOLD;
    synthItalic_ = lf.lfItalic && !face_.italic;
    escapement_ = int(((lf.lfEscapement % 3600) + 3600) % 3600);

    TEXTMETRIC& tm = tm_;
    tm.tmHeight = ascent + descent;
    tm.tmAscent = ascent;
    tm.tmDescent = descent;
    // Becomes negative when the cell is shorter than the em.
    tm.tmInternalLeading = tm.tmHeight - ppem;
    if (hhea) {
        // Only the part of the line gap that the Windows cell does not already cover counts. When
        // the cell equals the hhea extents, a gap of 67 units at 16 pixels in an em of 2048 rounds
        // to 1.
        const long lineGap = hhea->Line_Gap - (cellUnits - (hhea->Ascender - hhea->Descender));
        tm.tmExternalLeading = lineGap > 0 ? RoundDiv((long long)lineGap * ppem, upem) : 0;
    }
    tm.tmAveCharWidth
        = lf.lfWidth > 0 ? lf.lfWidth : LONG(std::lround(double(avgUnits) * ppemX / double(upem)));
    const long maxAdv = hhea ? long(hhea->advance_Width_Max) : long(f->max_advance_width);
    tm.tmMaxCharWidth = LONG(std::lround(double(maxAdv) * ppemX / double(upem)));
    // A weight class outside 100 to 1000 is ignored in favour of the weight fontconfig reported.
    tm.tmWeight = os2 && os2->usWeightClass >= 100 && os2->usWeightClass <= 1000
        ? os2->usWeightClass
        : face_.weight;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    const bool sfnt = FT_IS_SFNT(f);
    tm.tmPitchAndFamily = BYTE((FT_IS_FIXED_WIDTH(f) ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR
        | (sfnt ? TMPF_TRUETYPE : 0) | FamilyBits(face_, os2));
    tm.tmCharSet = symbolCharset_ ? SYMBOL_CHARSET : ANSI_CHARSET;
    if (synthBold_) {
        tm.tmWeight = FW_BOLD;
        tm.tmAveCharWidth += 1;
        tm.tmMaxCharWidth += 1;
    }
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;

    // Decorations: the post table's underline, the OS/2 strike-out.
    const double scale = double(ppem) / double(upem);
    underlineThickness = std::max(1, int(std::lround(f->underline_thickness * scale)));
    // FreeType gives the centre of the underline with positive values upward. Negating it and
    // taking off half the thickness yields the top edge, counted downward from the baseline.
    underlineOffset = int(std::lround(-f->underline_position * scale - underlineThickness / 2.0));
    if (underlineOffset < 0) underlineOffset = 0;
    // Moves the line up so that it ends within the descent. With a descent of 3 and a thickness of
    // 1 the largest offset is 2. A descent no larger than the thickness leaves the offset alone.
    if (underlineOffset + underlineThickness > descent && descent > underlineThickness)
        underlineOffset = int(descent) - underlineThickness;
    if (os2 && os2->yStrikeoutSize > 0) {
        strikeThickness = std::max(1, int(std::lround(os2->yStrikeoutSize * scale)));
        strikeOffset = -int(std::lround(os2->yStrikeoutPosition * scale));
    } else {
        strikeThickness = underlineThickness;
        // Without OS/2 data the line sits at about three tenths of the ascent: an ascent of 14 and
        // a thickness of 1 give -5.
        strikeOffset = -int(std::lround(ascent * 0.3)) - strikeThickness;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Glyphs
// ---------------------------------------------------------------------------

unsigned FontInstance::GlyphIndex(std::uint8_t c) const
{
    FT_Face f = ft_->face;
    // A code missing from a font with a Windows header shows its default character; the other
    // branches may return 0, the missing glyph.
    if (rawCodes_) {
        FT_UInt gi = FT_Get_Char_Index(f, c);
        if (gi == 0) gi = FT_Get_Char_Index(f, tm_.tmDefaultChar);
        return gi;
    }
    // Symbol cmaps usually place byte c at 0xF000 + c, so 0x41 is tried as 0xF041 first and then
    // as the plain code.
    if (symbolMap_) {
        FT_UInt gi = FT_Get_Char_Index(f, 0xF000u + c);
        return gi ? gi : FT_Get_Char_Index(f, c);
    }
    // Here the active charmap is not the symbol one, so the plain code is tried first.
    if (symbolCharset_) {
        FT_UInt gi = FT_Get_Char_Index(f, c);
        return gi ? gi : FT_Get_Char_Index(f, 0xF000u + c);
    }
    return FT_Get_Char_Index(f, Cp1252ToUnicode(c));
}

namespace {

void CopyBitmap(const FT_GlyphSlot slot, GlyphImage& g)
{
    const FT_Bitmap& b = slot->bitmap;
    g.left = slot->bitmap_left;
    // FreeType counts bitmap_top upward from the baseline, while GlyphImage counts rows downward.
    g.top = -slot->bitmap_top;
    g.width = int(b.width);
    g.height = int(b.rows);
    g.coverage.assign(std::size_t(g.width) * std::size_t(g.height), 0);
    for (int y = 0; y < g.height; ++y) {
        // Rows are pitch bytes apart, which may be more than the width, and the pitch is signed;
        // hence the ptrdiff_t arithmetic.
        const unsigned char* row = b.buffer + std::ptrdiff_t(y) * b.pitch;
        std::uint8_t* out = g.coverage.data() + std::size_t(y) * std::size_t(g.width);
        for (int x = 0; x < g.width; ++x) {
            switch (b.pixel_mode) {
            case FT_PIXEL_MODE_MONO:
                // Eight pixels to a byte, leftmost in the highest bit: pixel 10 is mask 0x20 of
                // byte 1.
                out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                break;
            case FT_PIXEL_MODE_GRAY:
                // Stretches shorter grey scales to 0 to 255: level 8 of 17 grays becomes 8 * 255 /
                // 16 = 127.
                out[x] = b.num_grays == 256
                    ? row[x]
                    : std::uint8_t(row[x] * 255 / std::max(1, b.num_grays - 1));
                break;
            case FT_PIXEL_MODE_BGRA:
                // Of a colour bitmap only the alpha byte, the fourth of each pixel, serves as
                // coverage.
                out[x] = row[4 * x + 3];
                break;
            default:
                out[x] = row[x] ? 255 : 0;
                break;
            }
        }
    }
}

} // namespace

// Each output pixel is the larger of itself and its left neighbour, so a row of 0, 255, 0 becomes
// 0, 255, 255, 0. The image grows by one column on the right and keeps its left edge.
void FontInstance::Embolden(GlyphImage& g) const
{
    if (g.width == 0 || g.height == 0) return;
    const int w = g.width + 1;
    std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(g.height), 0);
    for (int y = 0; y < g.height; ++y) {
        const std::uint8_t* in = g.coverage.data() + std::size_t(y) * std::size_t(g.width);
        std::uint8_t* o = out.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t a = x < g.width ? in[x] : 0;
            const std::uint8_t b = x > 0 ? in[x - 1] : 0;
            o[x] = std::max(a, b);
        }
    }
    g.width = w;
    g.coverage.swap(out);
}

void FontInstance::SlantRaster(GlyphImage& g) const
{
    if (g.width == 0 || g.height == 0) return;
    // Rows shift right by a quarter of their height above the cell's bottom.
    auto shift = [&](int y) { return std::max(0, int(tm_.tmDescent) - 1 - (g.top + y)) / 4; };
    // The top row shifts furthest, so its shift is all the extra width any row needs. With a
    // descent of 3 and top at -13 it is 15/4 = 3, and the baseline row stays put.
    const int extra = shift(0);
    const int w = g.width + extra;
    std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(g.height), 0);
    for (int y = 0; y < g.height; ++y) {
        const int s = shift(y);
        for (int x = 0; x < g.width; ++x)
            out[std::size_t(y) * std::size_t(w) + std::size_t(x + s)]
                = g.coverage[std::size_t(y) * std::size_t(g.width) + std::size_t(x)];
    }
    g.width = w;
    g.coverage.swap(out);
}

// Returns the advance in whole pixels and loads the glyph once per character.
int FontInstance::Advance(std::uint8_t c)
{
    Slot& s = slots_[c];
    if (s.hasAdvance) return s.advance;
    // Marked before loading, so a failed load is not repeated on each call.
    s.hasAdvance = true;
    // Control codes take no space, except in fonts with raw codes, where they may be real glyphs.
    if (c < 0x20 && !rawCodes_) return s.advance = 0;
    FT_Face f = ft_->face;
    const FT_UInt gi = GlyphIndex(c);
    // Advances are those of the monochrome hinting in every mode, so the layout does
    // not depend on the quality.
    FT_Set_Transform(f, nullptr, nullptr);
    // Rounds 26.6 fixed point to whole pixels: 480, or 7.5 pixels, becomes 8.
    if (LoadGlyph(f, gi, FT_LOAD_TARGET_MONO) == 0)
        s.advance = int((f->glyph->advance.x + 32) >> 6);
    // Zero-width glyphs stay at zero, so bold does not push the following character along.
    if (synthBold_ && s.advance > 0) s.advance += 1;
    return s.advance;
}

// Builds the image on first use and keeps it in the slot; the reference points into slots_.
// Control codes and failed loads leave the slot's image without a glyph, and this too is
// remembered.
const GlyphImage& FontInstance::Image(std::uint8_t c)
{
    Slot& s = slots_[c];
    if (s.hasImage) return s.image;
    s.hasImage = true;
    if (c < 0x20 && !rawCodes_) return s.image;
    FT_Face f = ft_->face;
    const FT_UInt gi = GlyphIndex(c);
    // Outlines are slanted by the matrix, raster faces by SlantRaster further down; raster faces
    // also have no escapement, so they are never transformed.
    const bool slant = synthItalic_ && face_.scalable;
    const bool transformed = escapement_ != 0 || slant;
    if (transformed) {
        // lfEscapement counts tenths of a degree, so 900 is a quarter turn.
        const double a = escapement_ * M_PI / 1800.0;
        const double sh = slant ? 0.2126 : 0.0; // tan 12 degrees
        const double ca = std::cos(a), sa = std::sin(a);
        FT_Matrix m;
        // The matrix slants first and then rotates, in 16.16 fixed point. At angle 0 it reduces to
        // the slant alone, with 1 on the diagonal and sh in xy.
        m.xx = FT_Fixed(std::lround(ca * 65536.0));
        m.xy = FT_Fixed(std::lround((ca * sh - sa) * 65536.0));
        m.yx = FT_Fixed(std::lround(sa * 65536.0));
        m.yy = FT_Fixed(std::lround((sa * sh + ca) * 65536.0));
        FT_Set_Transform(f, &m, nullptr);
    } else {
        FT_Set_Transform(f, nullptr, nullptr);
    }
    // Embedded bitmaps cannot be rotated or slanted, so they are ruled out for transformed glyphs,
    // and for antialiased ones as well. Upright monochrome text may still use them.
    FT_Int32 flags = FT_LOAD_DEFAULT;
    if (!face_.scalable)
        flags |= FT_LOAD_TARGET_MONO;
    else if (aa_)
        flags |= FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP;
    else
        flags |= FT_LOAD_TARGET_MONO | (transformed ? FT_LOAD_NO_BITMAP : 0);
    // Unrotated bold is overstruck one pixel to the right, as for raster faces;
    // rotated outlines are emboldened before rendering instead.
    bool overstrike = synthBold_;
    if (LoadGlyph(f, gi, flags) == 0) {
        FT_GlyphSlot slot = f->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE && synthBold_ && escapement_ != 0) {
            // The strength is in 1/64 pixel, so 48 is three quarters of a pixel. Clearing
            // overstrike keeps the glyph from being made bold twice.
            FT_Outline_Embolden(&slot->outline, 48);
            overstrike = false;
        }
        // An embedded bitmap arrives already rendered. The format is tested again afterwards
        // because a failed rendering leaves an outline that CopyBitmap cannot read.
        if (slot->format != FT_GLYPH_FORMAT_BITMAP)
            FT_Render_Glyph(slot, aa_ ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO);
        if (slot->format == FT_GLYPH_FORMAT_BITMAP) CopyBitmap(slot, s.image);
    }
    // The transform stays with the face until replaced, so it is cleared here for later loads.
    FT_Set_Transform(f, nullptr, nullptr);
    if (synthItalic_ && !face_.scalable) SlantRaster(s.image);
    if (overstrike) Embolden(s.image);
    // Monochrome images end up with pure 0 or 255 coverage and, besides it, a list of horizontal
    // runs. The end of a run is exclusive: a row of 0, 255, 255, 0, 255 gives 1 to 3 and 4 to 5.
    // Antialiased images get no runs.
    if (!aa_) {
        GlyphImage& g = s.image;
        for (std::uint8_t& v : g.coverage)
            v = v >= 128 ? 255 : 0;
        for (int y = 0; y < g.height; ++y) {
            const std::uint8_t* row = g.coverage.data() + std::size_t(y) * std::size_t(g.width);
            for (int x = 0; x < g.width;) {
                if (!row[x]) {
                    ++x;
                    continue;
                }
                const int x0 = x;
                while (x < g.width && row[x])
                    ++x;
                g.runs.push_back(
                    GlyphImage::Run { std::int16_t(y), std::int16_t(x0), std::int16_t(x) });
            }
        }
    }
    return s.image;
}

} // namespace gdi
