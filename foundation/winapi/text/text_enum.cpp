// EnumFontFamiliesEx over the faces of the library's font configuration.
#include <algorithm>
#include <cstring>
#include <map>
#include <strings.h>

#include "foundation/winapi/text/font_match.h"

namespace gdi {
namespace {

// Face names that resolve to another family through the configuration; they are
// listed like installed families so that font pickers offer them.
constexpr const char* kAliases[] = { "Arial", "Courier New", "Helvetica", "Times New Roman" };

// The name is kept apart from face.family because an alias is reported under its own name while
// the face belongs to the family it resolved to.
struct Entry {
    std::string name; // the name enumerated
    FaceRef face;
};

// Ordering without regard to case makes spellings such as "arial" and "Arial" share one map entry,
// and it also fixes the order in which families are reported.
struct NameLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        return ::strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

void Copy(char* dst, std::size_t size, const std::string& src)
{
    // Zeroing first and copying at most size - 1 characters guarantees a terminator. A 32-byte
    // face name field keeps the first 31 characters of a longer name. The size must be at least 1.
    std::memset(dst, 0, size);
    std::strncpy(dst, src.c_str(), size - 1);
}

DWORD FontTypeOf(const FontInstance& fi)
{
    // A scalable face without the TrueType bit is reported as 0, so callbacks can receive a font
    // type with no flag set.
    if (!fi.Scalable()) return RASTER_FONTTYPE;
    return (fi.Metrics().tmPitchAndFamily & TMPF_TRUETYPE) ? TRUETYPE_FONTTYPE : 0;
}

// Calls proc for one face; returns the callback's result, or -1 when the face is
// skipped (unreadable, or of another character set).
int Report(const Entry& e, BYTE charSet, FONTENUMPROC proc, LPARAM lParam)
{
    // The face has to be realized before anything can be reported, because the character set and
    // all sizes come from its metrics. The request asks for an em of 12 pixels with the face's own
    // weight and slant.
    LOGFONT want {};
    want.lfHeight = -12;
    want.lfWeight = e.face.weight;
    want.lfItalic = e.face.italic ? 1 : 0;
    std::shared_ptr<FontInstance> fi = RealizeFace(e.face, want);
    if (!fi) return -1;
    const TEXTMETRIC& tm = fi->Metrics();
    if (charSet != DEFAULT_CHARSET && tm.tmCharSet != charSet) return -1;
    ENUMLOGFONTEX elf {};
    LOGFONT& lf = elf.elfLogFont;
    lf.lfHeight = tm.tmHeight;
    lf.lfWidth = tm.tmAveCharWidth;
    lf.lfWeight = tm.tmWeight;
    lf.lfItalic = tm.tmItalic;
    lf.lfCharSet = tm.tmCharSet;
    const bool scalable = fi->Scalable();
    lf.lfOutPrecision = scalable ? OUT_STROKE_PRECIS : OUT_STRING_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = DRAFT_QUALITY;
    // The TMPF_FIXED_PITCH bit has the inverse sense of the LOGFONT pitch values, so it is
    // translated and not copied. Metrics of 0x21 become 0x22, variable pitch with the same family
    // bits, and 0x30 becomes 0x31.
    lf.lfPitchAndFamily
        = BYTE(((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH)
            | (tm.tmPitchAndFamily & 0xF0));
    Copy(lf.lfFaceName, sizeof lf.lfFaceName, e.name);
    const std::string style = e.face.style.empty() ? "Regular" : e.face.style;
    // The full name adds the style only when it is not "Regular": "Arial" with style "Bold" gives
    // "Arial Bold".
    Copy(elf.elfFullName, sizeof elf.elfFullName,
        style == "Regular" ? e.name : e.name + " " + style);
    Copy(elf.elfStyle, sizeof elf.elfStyle, style);
    Copy(
        elf.elfScript, sizeof elf.elfScript, tm.tmCharSet == SYMBOL_CHARSET ? "Symbol" : "Western");

    NEWTEXTMETRICEX ntm {};
    static_cast<TEXTMETRIC&>(ntm.ntmTm) = tm;
    DWORD flags = 0;
    if (tm.tmItalic) flags |= NTM_ITALIC;
    if (tm.tmWeight >= FW_SEMIBOLD) flags |= NTM_BOLD;
    if (!flags) flags = NTM_REGULAR;
    ntm.ntmTm.ntmFlags = flags;
    // The em size is the cell height without its internal leading, so a height of 16 with a
    // leading of 3 gives 13.
    ntm.ntmTm.ntmSizeEM = UINT(tm.tmHeight - tm.tmInternalLeading);
    ntm.ntmTm.ntmCellHeight = UINT(tm.tmHeight);
    ntm.ntmTm.ntmAvgWidth = UINT(tm.tmAveCharWidth);
    ntm.ntmFontSig.fsCsb[0] = tm.tmCharSet == SYMBOL_CHARSET ? 0x80000000u : 0x00000001u;
    // The casts work because the LOGFONT and TEXTMETRIC parts sit at the start of the larger
    // structures. Both are locals, so the callback must copy whatever it wants to keep.
    return proc(reinterpret_cast<const LOGFONT*>(&elf), reinterpret_cast<const TEXTMETRIC*>(&ntm),
        FontTypeOf(*fi), lParam);
}

// The regular face of a family: upright, weight nearest to normal.
const FaceRef* RegularOf(const std::vector<FaceRef>& faces)
{
    const FaceRef* best = nullptr;
    // The italic penalty outweighs ordinary weight differences: an upright bold face scores 300,
    // an italic one of normal weight 10000. Ties keep the earlier face, and an empty list gives
    // null.
    auto score
        = [](const FaceRef& f) { return (f.italic ? 10000 : 0) + std::abs(f.weight - FW_NORMAL); };
    for (const FaceRef& f : faces)
        if (!best || score(f) < score(*best)) best = &f;
    return best;
}

} // namespace
} // namespace gdi

int EnumFontFamiliesEx(HDC hdc, const LOGFONT* lf, FONTENUMPROC proc, LPARAM lParam, DWORD flags)
{
    (void)flags;
    if (!gdi::LookupDC(hdc) || !lf || !proc) return 0;
    std::lock_guard g(gdi::TextLock());
    // The extra zero byte ends the name even when the caller filled all 32 characters without a
    // terminator.
    char nameBuf[LF_FACESIZE + 1] = {};
    std::memcpy(nameBuf, lf->lfFaceName, LF_FACESIZE);
    const std::string name = nameBuf;

    // Families by name; aliases map to the faces of the family they resolve to.
    std::map<std::string, std::vector<gdi::FaceRef>, gdi::NameLess> families;
    // Resolves the alias with a default style, then lists the faces of the family found. Assigning
    // replaces a list already stored under that name, so an alias never appears twice.
    auto addAlias = [&](const char* alias) {
        gdi::FaceRef target;
        LOGFONT probe {};
        if (!gdi::MatchFamily(alias, probe, &target)) return;
        std::vector<gdi::FaceRef> faces = gdi::ListFaces(target.family, false);
        if (!faces.empty()) families[alias] = std::move(faces);
    };
    if (name.empty()) {
        for (gdi::FaceRef& f : gdi::ListFaces("", false))
            families[f.family].push_back(std::move(f));
        for (const char* a : gdi::kAliases)
            addAlias(a);
    } else {
        // A family that is really configured under the requested name takes precedence; the alias
        // table is consulted only when none is found.
        std::vector<gdi::FaceRef> faces = gdi::ListFaces(name, false);
        if (!faces.empty()) {
            families[name] = std::move(faces);
        } else {
            for (const char* a : gdi::kAliases)
                if (::strcasecmp(a, name.c_str()) == 0) addAlias(a);
        }
    }

    int result = 1;
    for (auto& [family, faces] : families) {
        if (name.empty()) {
            const gdi::FaceRef* regular = gdi::RegularOf(faces);
            if (!regular) continue;
            const int r = gdi::Report(gdi::Entry { family, *regular }, lf->lfCharSet, proc, lParam);
            // A skipped face leaves result untouched, so the value returned is still that of the
            // last callback that ran.
            if (r < 0) continue;
            result = r;
            if (r == 0) return 0;
            continue;
        }
        // One call per style; raster faces list one entry per style, not per size.
        std::vector<std::string> seen;
        // Upright faces come before italic ones, then lighter before heavier. The order also
        // decides which face represents a style, since only the first one with a given style name
        // is reported.
        std::sort(faces.begin(), faces.end(), [](const gdi::FaceRef& a, const gdi::FaceRef& b) {
            return std::make_tuple(a.italic, a.weight, a.style)
                < std::make_tuple(b.italic, b.weight, b.style);
        });
        for (const gdi::FaceRef& f : faces) {
            if (std::find(seen.begin(), seen.end(), f.style) != seen.end()) continue;
            seen.push_back(f.style);
            const int r = gdi::Report(gdi::Entry { family, f }, lf->lfCharSet, proc, lParam);
            if (r < 0) continue;
            result = r;
            if (r == 0) return 0;
        }
    }
    return result;
}

int EnumFontFamilies(HDC hdc, LPCSTR face, FONTENUMPROC proc, LPARAM lParam)
{
    LOGFONT lf {};
    // The character set must be set explicitly, because the zero left by initialization is
    // ANSI_CHARSET and would filter out other fonts.
    lf.lfCharSet = DEFAULT_CHARSET;
    if (face) {
        // Stopping at 31 characters leaves the last zero byte in place. A null face leaves the
        // name empty, which selects the listing by family.
        for (int i = 0; i < LF_FACESIZE - 1 && face[i]; ++i)
            lf.lfFaceName[i] = face[i];
    }
    return EnumFontFamiliesEx(hdc, &lf, proc, lParam, 0);
}

int EnumFonts(HDC hdc, LPCSTR face, FONTENUMPROC proc, LPARAM lParam)
{
    return EnumFontFamilies(hdc, face, proc, lParam);
}
