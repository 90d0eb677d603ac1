// Finding faces: the private fontconfig configuration and the matching of logical
// fonts to font files.
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "foundation/winapi/text/font.h"
#include "foundation/winapi/text/font_match.h"
#include "foundation/winapi/text/text.h"

#ifndef VN_FONTS_CONF_DEFAULT
#error "VN_FONTS_CONF_DEFAULT must name the shipped fonts.conf"
#endif
#ifndef VN_FONTS_CONF_INSTALLED
#error "VN_FONTS_CONF_INSTALLED must name the installed fonts.conf"
#endif

// Defined by the source the installed package compiles into each program that uses it
// (share/velmont/data_dir.cpp): that package's data folder. Absent otherwise.
extern "C" const char* vn_installed_data_dir() __attribute__((weak));

namespace gdi {
namespace {

// Result of the single load attempt. Once State() has run, either config is set and error is
// empty, or config is null and error says why, so callers need test only one of the two.
struct FcState {
    FcConfig* config = nullptr;
    std::string error;
    bool loaded = false;
    ~FcState()
    {
        if (config) FcConfigDestroy(config);
    }
};

// Loads the configuration on the first call and hands back the same object afterwards. The flag is
// a plain bool, so callers hold TextLock() around the call and for as long as they use config.
FcState& State()
{
    static FcState s;
    if (s.loaded) return s;
    // Set before the attempt, so a failure is remembered too: later calls neither retry nor print
    // the message again.
    s.loaded = true;
    const std::string path = FontConfigPath();
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        s.error = "font configuration not found: " + path
            + " (set VN_FONTS_CONF to the library's fonts.conf)";
    } else {
        s.config = FcConfigCreate();
        if (!s.config) {
            s.error = "fontconfig could not create a configuration";
        } else if (!FcConfigParseAndLoad(
                       s.config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue)) {
            s.error = "font configuration could not be read: " + path;
        } else if (!FcConfigBuildFonts(s.config)) {
            s.error = "fontconfig could not build the font list of " + path;
        }
        // A configuration that failed to parse or build still exists here; dropping it keeps a
        // half-loaded one from reaching the matching functions.
        if (!s.error.empty() && s.config) {
            FcConfigDestroy(s.config);
            s.config = nullptr;
        }
    }
    if (!s.error.empty()) std::fprintf(stderr, "velmont: %s\n", s.error.c_str());
    return s;
}

std::string GetString(FcPattern* p, const char* object)
{
    // fontconfig returns a pointer into the pattern, which must not be freed here. The returned
    // std::string is a copy and outlives the pattern; a missing property gives an empty string.
    FcChar8* v = nullptr;
    if (FcPatternGetString(p, object, 0, &v) == FcResultMatch && v)
        return reinterpret_cast<const char*>(v);
    return {};
}

int GetInt(FcPattern* p, const char* object, int fallback)
{
    int v = 0;
    return FcPatternGetInteger(p, object, 0, &v) == FcResultMatch ? v : fallback;
}

// Copies everything out of the pattern, so the caller may destroy it straight afterwards. Missing
// properties fall back to a regular, upright, scalable, proportional face.
FaceRef FaceFromPattern(FcPattern* p)
{
    FaceRef f;
    f.file = GetString(p, FC_FILE);
    f.index = GetInt(p, FC_INDEX, 0);
    f.family = GetString(p, FC_FAMILY);
    f.style = GetString(p, FC_STYLE);
    double w = 0;
    if (FcPatternGetDouble(p, FC_WEIGHT, 0, &w) == FcResultMatch) {
        // fontconfig has its own weight scale: its bold, 200, becomes 700 here, the FW_* scale
        // that FaceRef uses.
        f.weight = FcWeightToOpenType(int(w));
    } else {
        int iw = GetInt(p, FC_WEIGHT, FC_WEIGHT_REGULAR);
        f.weight = FcWeightToOpenType(iw);
    }
    f.italic = GetInt(p, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    FcBool scalable = FcTrue;
    if (FcPatternGetBool(p, FC_SCALABLE, 0, &scalable) == FcResultMatch) f.scalable = scalable;
    const int spacing = GetInt(p, FC_SPACING, FC_PROPORTIONAL);
    f.fixedPitch = spacing == FC_MONO || spacing == FC_CHARCELL;
    return f;
}

// The generic name fontconfig falls back to for a pitch and family.
const char* GenericFamily(BYTE pitchAndFamily)
{
    // The high four bits hold the family and the low two the pitch. Fixed pitch is tested first
    // and wins: 0x11 (fixed, roman) gives monospace, 0x12 (variable, roman) gives serif.
    const BYTE family = pitchAndFamily & 0xF0;
    if ((pitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN) return "monospace";
    if (family == FF_ROMAN) return "serif";
    return "sans-serif";
}

// Asks for the nearest font, not an exact one: an unknown family still succeeds with some other
// face. False means that fontconfig returned nothing or a face without a file.
bool Match(FcConfig* cfg, const char* family, const LOGFONT& lf, FaceRef* out)
{
    FcPattern* p = FcPatternCreate();
    if (!p) return false;
    if (family && *family)
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    // Appended after the requested name and bound weakly, so it guides the choice only when the
    // name itself finds no good match. With an empty name it is the only family asked for.
    FcValue generic;
    generic.type = FcTypeString;
    generic.u.s = reinterpret_cast<const FcChar8*>(GenericFamily(lf.lfPitchAndFamily));
    FcPatternAddWeak(p, FC_FAMILY, generic, FcTrue);
    // Zero (don't care) or negative becomes 400, and 1200 is cut to 1000, before conversion to
    // fontconfig's scale.
    const int weight = lf.lfWeight <= 0 ? FW_NORMAL : int(lf.lfWeight > 1000 ? 1000 : lf.lfWeight);
    FcPatternAddInteger(p, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(p, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH) FcPatternAddInteger(p, FC_SPACING, FC_MONO);
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // rules first and then the defaults for whatever is still unset.
    FcConfigSubstitute(cfg, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    FcPattern* m = FcFontMatch(cfg, p, &result);
    FcPatternDestroy(p);
    if (!m) return false;
    *out = FaceFromPattern(m);
    FcPatternDestroy(m);
    return !out->file.empty();
}

// Asking for an outline (OUT_TT_ONLY_PRECIS and the outline precisions) excludes
// raster faces; a raster face then gives way to the TrueType face of its kind.
bool WantsOutline(const LOGFONT& lf)
{
    return lf.lfOutPrecision == OUT_TT_ONLY_PRECIS || lf.lfOutPrecision == OUT_OUTLINE_PRECIS
        || lf.lfOutPrecision == OUT_SCREEN_OUTLINE_PRECIS;
}

} // namespace

std::string FontConfigPath()
{
    const char* env = std::getenv("VN_FONTS_CONF");
    if (env && *env) return env;
    std::vector<std::string> places;
    // A weak symbol that nothing defines has a null address, so the function itself must be tested
    // before it is called.
    if (vn_installed_data_dir && vn_installed_data_dir())
        places.push_back(std::string(vn_installed_data_dir()) + "/fonts.conf");
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        // readlink writes no terminator, hence the explicit length. /opt/x/bin/tool is cut to
        // /opt/x/bin, giving /opt/x/bin/../share/velmont/fonts.conf.
        std::string dir(exe, std::size_t(n));
        dir.resize(dir.find_last_of('/') == std::string::npos ? 0 : dir.find_last_of('/'));
        places.push_back(dir + "/../share/velmont/fonts.conf");
    }
    places.push_back(VN_FONTS_CONF_DEFAULT);
    places.push_back(VN_FONTS_CONF_INSTALLED);
    for (const std::string& p : places) {
        struct stat st { };
        if (::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return p;
    }
    // Never empty: the two compiled-in paths are always in the list.
    return places.front();
}

std::string FontConfigError()
{
    std::lock_guard g(TextLock());
    return State().error;
}

namespace {
// Guarded by TextLock(). It changes only when RefreshFonts swaps the configuration, so an equal
// value means the same font list.
std::uint64_t g_fontGeneration = 1;
}  // namespace

std::uint64_t FontGeneration()
{
    std::lock_guard g(TextLock());
    return g_fontGeneration;
}

// True only when a new configuration has replaced the old. It is built completely beside the
// current one, so a failure on the way leaves matching as it was.
bool RefreshFonts()
{
    std::lock_guard g(TextLock());
    FcState& s = State();
    if (!s.config || FcConfigUptoDate(s.config)) return false;
    const std::string path = FontConfigPath();
    FcConfig* fresh = FcConfigCreate();
    if (!fresh) return false;
    if (!FcConfigParseAndLoad(fresh, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue)
        || !FcConfigBuildFonts(fresh)) {
        FcConfigDestroy(fresh);   // keep the fonts read before
        return false;
    }
    // FaceRef values hold copied strings, so those already handed out do not point into the
    // configuration destroyed here.
    FcConfigDestroy(s.config);
    s.config = fresh;
    ++g_fontGeneration;
    return true;
}

bool FontsReady(std::string* why)
{
    const std::string error = FontConfigError();
    if (why) *why = error;
    return error.empty();
}

const char* OutlineSubstitute(const FaceRef& face, BYTE pitchAndFamily)
{
    if (face.fixedPitch || (pitchAndFamily & 0x03) == FIXED_PITCH
        || (pitchAndFamily & 0xF0) == FF_MODERN)
        return "Courier New";
    if ((pitchAndFamily & 0xF0) == FF_ROMAN) return "Times New Roman";
    return "Arial";
}

bool MatchFace(const LOGFONT& lf, FaceRef* out)
{
    std::lock_guard g(TextLock());
    FcConfig* cfg = State().config;
    if (!cfg) return false;
    // A face name may fill all LF_FACESIZE bytes without a terminator; the extra zeroed byte
    // supplies one.
    char name[LF_FACESIZE + 1] = {};
    std::memcpy(name, lf.lfFaceName, LF_FACESIZE);
    if (!Match(cfg, name, lf, out)) return false;
    if (!out->scalable && WantsOutline(lf)) {
        // Must precede OutlineSubstitute, which reads this flag to choose between Courier New and
        // the proportional faces.
        out->fixedPitch = RasterFixedPitch(*out);
        FaceRef outline;
        // The nearest match for the substitute may itself be a raster face; then the first result
        // stands and the call still succeeds.
        if (Match(cfg, OutlineSubstitute(*out, lf.lfPitchAndFamily), lf, &outline)
            && outline.scalable)
            *out = outline;
    }
    return true;
}

bool MatchFamily(const char* family, const LOGFONT& lf, FaceRef* out)
{
    std::lock_guard g(TextLock());
    FcConfig* cfg = State().config;
    return cfg && Match(cfg, family, lf, out);
}

// Lists installed faces without substitution, so an unknown family gives an empty list, unlike
// MatchFamily. An empty family lists all of them.
std::vector<FaceRef> ListFaces(const std::string& family, bool rasterOnly)
{
    std::lock_guard g(TextLock());
    std::vector<FaceRef> faces;
    FcConfig* cfg = State().config;
    if (!cfg) return faces;
    FcPattern* p = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (rasterOnly) FcPatternAddBool(p, FC_SCALABLE, FcFalse);
    // These are the properties FaceFromPattern reads. One left out here would be absent from the
    // listed patterns, and its field would silently take the fallback value.
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT,
        FC_SCALABLE, FC_SPACING, nullptr);
    FcFontSet* set = FcFontList(cfg, p, os);
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FaceRef f = FaceFromPattern(set->fonts[i]);
            if (!f.file.empty()) faces.push_back(std::move(f));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(os);
    FcPatternDestroy(p);
    return faces;
}

} // namespace gdi
