// Fonts and metrics: face resolution through the shipped configuration, the height
// rules, TEXTMETRIC values of the stand-in faces, measuring calls and enumeration.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "foundation/winapi/text/font.h"
#include "tests/foundation/winapi/text/text_test_util.h"

using texttest::Canvas;
using texttest::TextWidth;

namespace {

// Checks which face a font request ends up with and what the measuring and enumeration calls
// report about it. Most tests select a font into a small Canvas and read it back through
// GetTextFace, GetTextMetrics or the extent calls; nothing is drawn. The enumeration tests pass a
// vector through the callback's LPARAM, where Collect fills it and Find searches it. The
// configuration tests run in child processes, because they change environment variables that must
// be in place before fonts are loaded.
std::string FaceOf(HDC dc)
{
    char name[LF_FACESIZE] = {};
    GetTextFace(dc, LF_FACESIZE, name);
    return name;
}

// A font request and the metrics it must produce. A negative height asks for the character height,
// that is tmHeight less tmInternalLeading, while a positive one asks for the whole cell. Arial at
// -16 gives 1854 x 16 / 2048 = 14.5 and 434 x 16 / 2048 = 3.4, so 14 + 3 = 17 with a leading of 1.
// Arial at +16 must fit the cell instead: 13 + 3 = 16 with a leading of 2, which leaves characters
// 14 high.
struct MetricsCase {
    const char* face;
    int height;
    const char* resolved;
    int tmHeight, tmAscent, tmDescent, tmInternalLeading, tmAveCharWidth;
};

// MS Sans Serif is the Western raster font of fonts-wine (cells 13, 16 and 20); the
// TrueType values follow from usWinAscent/usWinDescent of the stand-in faces:
// Liberation Sans has 1854/434 of 2048 units, so -11 gives 9.96 + 2.33 -> 10 + 2.
const MetricsCase kMetrics[] = {
    { "MS Sans Serif", -11, "MS Sans Serif", 13, 11, 2, 2, 5 },
    { "MS Sans Serif", 13, "MS Sans Serif", 13, 11, 2, 2, 5 },
    { "MS Sans Serif", -13, "MS Sans Serif", 16, 13, 3, 3, 7 },
    { "MS Sans Serif", -16, "MS Sans Serif", 20, 16, 4, 4, 8 },
    { "MS Sans Serif", 12, "MS Sans Serif", 13, 11, 2, 2, 5 }, // nothing smaller: the smallest
    { "Arial", -11, "Liberation Sans", 12, 10, 2, 1, 5 },
    { "Arial", -16, "Liberation Sans", 17, 14, 3, 1, 7 },
    { "Arial", 16, "Liberation Sans", 16, 13, 3, 2, 6 },
    { "Helvetica", -16, "Liberation Sans", 17, 14, 3, 1, 7 },
    { "Times New Roman", -16, "Liberation Serif", 17, 14, 3, 1, 6 },
    { "Courier New", -16, "Liberation Mono", 18, 13, 5, 2, 10 },
    { "Tahoma", -11, "Tahoma", 13, 11, 2, 2, 5 },
    { "System", 16, "System", 16, 13, 3, 3, 7 },
};

TEST(TextMetrics, ShippedFacesFollowTheHeightRules)
{
    for (const MetricsCase& c : kMetrics) {
        SCOPED_TRACE(std::string(c.face) + "/" + std::to_string(c.height));
        Canvas cv(8, 8);
        cv.Use(c.face, c.height);
        TEXTMETRIC tm {};
        // A failed ASSERT leaves the whole test, so the remaining rows are not tried after it.
        ASSERT_TRUE(GetTextMetrics(cv.dc, &tm));
        EXPECT_EQ(FaceOf(cv.dc), c.resolved);
        EXPECT_EQ(tm.tmHeight, c.tmHeight);
        EXPECT_EQ(tm.tmAscent, c.tmAscent);
        EXPECT_EQ(tm.tmDescent, c.tmDescent);
        EXPECT_EQ(tm.tmInternalLeading, c.tmInternalLeading);
        EXPECT_EQ(tm.tmAveCharWidth, c.tmAveCharWidth);
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        // Only negative requests name the character height. For positive ones the difference
        // depends on the face, such as 16 - 2 = 14 for Arial.
        if (c.height < 0) {
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.height) << "character height";
        }
    }
}

TEST(TextMetrics, PitchFamilyAndTypeBits)
{
    Canvas cv(8, 8);
    TEXTMETRIC tm {};
    cv.Use("MS Sans Serif", -11);
    ASSERT_TRUE(GetTextMetrics(cv.dc, &tm));
    // TMPF_FIXED_PITCH has the reverse sense of its name: the bit is set for variable pitch. That
    // is why the Courier New check further down expects it to be absent.
    EXPECT_EQ(tm.tmPitchAndFamily, TMPF_FIXED_PITCH | FF_SWISS) << "raster, variable pitch";
    EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
    cv.Use("Arial", -11);
    ASSERT_TRUE(GetTextMetrics(cv.dc, &tm));
    EXPECT_EQ(tm.tmPitchAndFamily, TMPF_FIXED_PITCH | TMPF_VECTOR | TMPF_TRUETYPE | FF_SWISS);
    cv.Use("Courier New", -11);
    ASSERT_TRUE(GetTextMetrics(cv.dc, &tm));
    EXPECT_EQ(tm.tmPitchAndFamily, TMPF_VECTOR | TMPF_TRUETYPE | FF_MODERN) << "fixed pitch";
    cv.Use("Times New Roman", -11);
    ASSERT_TRUE(GetTextMetrics(cv.dc, &tm));
    // The high four bits hold the family; the mask drops the pitch and technology bits.
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_ROMAN);
    cv.Use("Symbol", -11);
    ASSERT_TRUE(GetTextMetrics(cv.dc, &tm));
    EXPECT_EQ(tm.tmCharSet, SYMBOL_CHARSET);
}

TEST(TextMetrics, WeightItalicAndWidth)
{
    Canvas cv(8, 8);
    TEXTMETRIC regular {}, bold {};
    cv.Use("MS Sans Serif", -11);
    GetTextMetrics(cv.dc, &regular);
    const int w = TextWidth(cv.dc, "Hello");
    cv.Use("MS Sans Serif", -11, FW_BOLD);
    GetTextMetrics(cv.dc, &bold);
    EXPECT_EQ(bold.tmWeight, FW_BOLD);
    // "Hello" has five characters, hence five extra pixels.
    EXPECT_EQ(TextWidth(cv.dc, "Hello"), w + 5)
        << "synthesized bold is one pixel wider per character";

    // Arial Bold is a face of its own: Liberation Sans Bold.
    cv.Use("Arial", -16, FW_BOLD);
    TEXTMETRIC tm {};
    GetTextMetrics(cv.dc, &tm);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);

    // lfWidth sets the average character width.
    LOGFONT lf {};
    lf.lfHeight = -16;
    // The natural average width at this height is 7, so 14 stretches the glyphs to about double.
    // The height must stay 17, as in the unstretched case.
    lf.lfWidth = 14;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "Arial");
    cv.Use(lf);
    GetTextMetrics(cv.dc, &tm);
    EXPECT_EQ(tm.tmAveCharWidth, 14);
    EXPECT_EQ(tm.tmHeight, 17);
    cv.Use("Arial", -16);
    const int natural = TextWidth(cv.dc, "abcdefgh");
    cv.Use(lf);
    // About twice the natural width is expected; asking for more than one and a half times leaves
    // room for rounding in the single advances.
    EXPECT_GT(TextWidth(cv.dc, "abcdefgh"), natural * 3 / 2);
}

TEST(TextMetrics, RasterFacesGiveWayToTrueTypeWhenNeeded)
{
    Canvas cv(8, 8);
    // Well above the largest raster size.
    cv.Use("MS Sans Serif", -32);
    // The raster cells end at 20, which is a character height of 16, so a request for 32 switches
    // to the outline face.
    EXPECT_EQ(FaceOf(cv.dc), "Liberation Sans");
    TEXTMETRIC tm {};
    GetTextMetrics(cv.dc, &tm);
    // The replacement face must still honour the requested character height.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 32);
    // TrueType only (rotated labels ask for it).
    cv.Use("MS Sans Serif", -11, FW_NORMAL, 900, DEFAULT_QUALITY, OUT_TT_ONLY_PRECIS);
    // The angle of 900 is in tenths of a degree, so this is text turned by 90 degrees. It is the
    // precision flag that changes the face here, as the next request with the same angle shows.
    EXPECT_EQ(FaceOf(cv.dc), "Liberation Sans");
    // A raster face asked for an angle stays a raster face.
    cv.Use("MS Sans Serif", -11, FW_NORMAL, 900);
    EXPECT_EQ(FaceOf(cv.dc), "MS Sans Serif");
    // Unknown names go through fontconfig's matching.
    cv.Use("No Such Face At All", -11);
    EXPECT_EQ(FaceOf(cv.dc), "Liberation Sans");
}

TEST(TextMetrics, ExtentsAndCharWidthsAgree)
{
    Canvas cv(8, 8);
    for (const char* face : { "MS Sans Serif", "Arial", "Courier New" }) {
        SCOPED_TRACE(face);
        cv.Use(face, -13);
        // The last two bytes lie above 127, so the upper half of the width table is used as well.
        const std::string s = "Hello, World \xE9\x80";
        int widths[256] = {};
        // Both ends of the range are included, so 0 to 255 fills all 256 entries.
        ASSERT_TRUE(GetCharWidth32(cv.dc, 0, 255, widths));
        int sum = 0;
        // The bytes are read as unsigned because a negative char would index in front of the
        // table.
        for (unsigned char c : s)
            sum += widths[c];
        SIZE sz {};
        ASSERT_TRUE(GetTextExtentPoint32(cv.dc, s.c_str(), int(s.size()), &sz));
        EXPECT_EQ(sz.cx, sum);
        TEXTMETRIC tm {};
        GetTextMetrics(cv.dc, &tm);
        EXPECT_EQ(sz.cy, tm.tmHeight);
        // W must be wider than i, except in Courier New, where the widths are equal; subtracting 1
        // there lets equality pass the strict comparison.
        EXPECT_GT(widths[int('W')], widths[int('i')] - (face[0] == 'C' ? 1 : 0));
        // Character extra adds to every character.
        SetTextCharacterExtra(cv.dc, 2);
        // The extra also follows the last character: 15 characters at 2 pixels add 30.
        EXPECT_EQ(TextWidth(cv.dc, s), sum + 2 * int(s.size()));
        // The canvas is reused for the next face, whose plain widths would otherwise include the
        // extra.
        SetTextCharacterExtra(cv.dc, 0);
    }
    cv.Use("Courier New", -13);
    int w[3] = {};
    // The range from i to k is three characters, so w[0] is the i and w[2] is the k.
    GetCharWidth32(cv.dc, 'i', 'k', w);
    EXPECT_EQ(w[0], w[2]) << "fixed pitch";
    // A range whose first character lies after its last is refused, as is a missing device
    // context.
    EXPECT_FALSE(GetCharWidth32(cv.dc, 10, 5, w));
    EXPECT_FALSE(GetCharWidth32(nullptr, 0, 1, w));
    SIZE sz {};
    EXPECT_FALSE(GetTextExtentPoint32(cv.dc, "x", -1, &sz));
    // A length of zero is valid and measures zero wide, unlike the negative length above.
    EXPECT_TRUE(GetTextExtentPoint32(cv.dc, "", 0, &sz));
    EXPECT_EQ(sz.cx, 0);
}

TEST(TextMetrics, TabbedExtents)
{
    Canvas cv(8, 8);
    cv.Use("MS Sans Serif", -11);
    TEXTMETRIC tm {};
    GetTextMetrics(cv.dc, &tm);
    const int a = TextWidth(cv.dc, "a"), b = TextWidth(cv.dc, "b");
    // If the letter reached the first default stop, the tab would move on to the next one and the
    // expected values below would not hold.
    ASSERT_LT(a, 8 * tm.tmAveCharWidth);
    // The return value packs the width into the low word and the height into the high word.
    auto width = [&](const char* s, int n, const int* stops) {
        return int(LOWORD(GetTabbedTextExtent(cv.dc, s, int(std::strlen(s)), n, stops)));
    };
    // Without a list, stops lie every 8 average widths: with an average of 5 the b starts at 40.
    EXPECT_EQ(width("a\tb", 0, nullptr), 8 * tm.tmAveCharWidth + b);
    const int one[] = { 30 };
    // A single stop repeats at its own distance, so the second tab goes to 60.
    EXPECT_EQ(width("a\tb\tb", 1, one), 60 + b);
    const int list[] = { 12, 50 };
    // Several stops are positions and not distances: the first tab goes to 12 and the second to
    // 50, not 62.
    EXPECT_EQ(width("a\tb\tb", 2, list), 50 + b);
    EXPECT_EQ(HIWORD(GetTabbedTextExtent(cv.dc, "a", 1, 0, nullptr)), tm.tmHeight);
}

TEST(TextMetrics, GetObjectAndStockFonts)
{
    LOGFONT lf {};
    lf.lfHeight = -11;
    lf.lfWeight = FW_BOLD;
    lf.lfEscapement = 900;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "Arial");
    HFONT f = CreateFontIndirect(&lf);
    ASSERT_NE(f, nullptr);
    // Without a buffer, GetObject returns the size that it needs.
    EXPECT_EQ(GetObject(f, 0, nullptr), int(sizeof(LOGFONT)));
    LOGFONT back {};
    // 60 bytes are five 4-byte integers, eight single bytes and the 32-byte face name.
    EXPECT_EQ(GetObject(f, sizeof back, &back), 60);
    // Comparing raw bytes works because lf was zeroed first, so the bytes after the end of the
    // name are defined too.
    EXPECT_EQ(std::memcmp(&back, &lf, sizeof lf), 0);
    EXPECT_EQ(GetObjectType(f), OBJ_FONT);
    EXPECT_TRUE(DeleteObject(f));
    EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);

    HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(GetObject(gui, sizeof back, &back), 60);
    EXPECT_STREQ(back.lfFaceName, "MS Sans Serif");
    // A new DC draws with the system font.
    Canvas cv(8, 8);
    EXPECT_EQ(FaceOf(cv.dc), "System");
    EXPECT_EQ(GetCurrentObject(cv.dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
}

// What one enumeration callback reported. The strings are copies, so an entry does not depend on
// the structures passed to the callback.
struct Found {
    std::string name;
    std::string style;
    DWORD type;
    BYTE charSet;
    BYTE pitchAndFamily;
};

// Enumeration callback; lp carries the address of the vector to fill. The LOGFONT is the first
// member of a larger ENUMLOGFONTEX, so the cast reaches the style name behind it. Returning 1 asks
// for the next font.
int Collect(const LOGFONT* lf, const TEXTMETRIC*, DWORD type, LPARAM lp)
{
    const auto* elf = reinterpret_cast<const ENUMLOGFONTEX*>(lf);
    reinterpret_cast<std::vector<Found>*>(lp)->push_back(
        Found { lf->lfFaceName, elf->elfStyle, type, lf->lfCharSet, lf->lfPitchAndFamily });
    return 1;
}

// Returns the first entry with exactly this name, or null. The pointer leads into v, so it is
// valid only while v is unchanged.
const Found* Find(const std::vector<Found>& v, const std::string& name)
{
    for (const Found& f : v)
        if (f.name == name) return &f;
    return nullptr;
}

TEST(TextEnum, FamiliesIncludeTheStandInsAndAliases)
{
    Canvas cv(8, 8);
    LOGFONT lf {};
    // With DEFAULT_CHARSET and an empty face name the request covers families of all character
    // sets.
    lf.lfCharSet = DEFAULT_CHARSET;
    std::vector<Found> all;
    // The call returns what the last callback returned, which is 1 from Collect.
    EXPECT_EQ(EnumFontFamiliesEx(cv.dc, &lf, Collect, LPARAM(&all), 0), 1);
    struct Want {
        const char* name;
        DWORD type;
        BYTE pitchAndFamily;
        BYTE charSet;
    };
    const Want wants[] = {
        { "MS Sans Serif", RASTER_FONTTYPE, VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET },
        { "System", RASTER_FONTTYPE, VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET },
        { "Tahoma", TRUETYPE_FONTTYPE, VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET },
        { "Arial", TRUETYPE_FONTTYPE, VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET },
        { "Times New Roman", TRUETYPE_FONTTYPE, VARIABLE_PITCH | FF_ROMAN, ANSI_CHARSET },
        { "Courier New", TRUETYPE_FONTTYPE, FIXED_PITCH | FF_MODERN, ANSI_CHARSET },
        { "Liberation Sans", TRUETYPE_FONTTYPE, VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET },
        { "Symbol", TRUETYPE_FONTTYPE, VARIABLE_PITCH | FF_DECORATIVE, SYMBOL_CHARSET },
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.name);
        const Found* f = Find(all, w.name);
        // This has to stop the test on a missing family, since the checks below dereference the
        // pointer.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->type, w.type);
        // These are LOGFONT pitch values, where VARIABLE_PITCH and FIXED_PITCH mean what they say,
        // unlike the reversed bit in TEXTMETRIC.
        EXPECT_EQ(f->pitchAndFamily, w.pitchAndFamily);
        EXPECT_EQ(f->charSet, w.charSet);
    }
    std::set<std::string> names;
    // insert reports false in second when the name is already in the set, which exposes a family
    // listed twice.
    for (const Found& f : all)
        EXPECT_TRUE(names.insert(f.name).second) << "one entry per family: " << f.name;

    // A character set narrows the list.
    lf.lfCharSet = SYMBOL_CHARSET;
    std::vector<Found> symbols;
    EnumFontFamiliesEx(cv.dc, &lf, Collect, LPARAM(&symbols), 0);
    EXPECT_NE(Find(symbols, "Symbol"), nullptr);
    EXPECT_EQ(Find(symbols, "Arial"), nullptr);
}

TEST(TextEnum, StylesOfOneFamilyAndStopping)
{
    Canvas cv(8, 8);
    LOGFONT lf {};
    lf.lfCharSet = DEFAULT_CHARSET;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "Arial");
    std::vector<Found> styles;
    EnumFontFamiliesEx(cv.dc, &lf, Collect, LPARAM(&styles), 0);
    // A set makes the comparison independent of the order in which the styles arrive.
    std::set<std::string> got;
    for (const Found& f : styles) {
        EXPECT_EQ(f.name, "Arial");
        got.insert(f.style);
    }
    EXPECT_EQ(got, (std::set<std::string> { "Regular", "Bold", "Italic", "Bold Italic" }));

    int calls = 0;
    // Counts its calls through lp and returns 0, which ends the enumeration at once; that 0 is
    // also the result of the whole call.
    auto stop = [](const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM lp) {
        ++*reinterpret_cast<int*>(lp);
        return 0;
    };
    // An empty name asks for all families again, so there are more fonts left to visit when the
    // callback stops.
    lf.lfFaceName[0] = '\0';
    EXPECT_EQ(EnumFontFamiliesEx(cv.dc, &lf, stop, LPARAM(&calls), 0), 0);
    EXPECT_EQ(calls, 1);
    std::vector<Found> older;
    EnumFontFamilies(cv.dc, "Times New Roman", Collect, LPARAM(&older));
    // Naming a family lists its styles, four here as for Arial.
    EXPECT_EQ(older.size(), 4u);
    older.clear();
    // Without a face name this older call lists the families.
    EnumFonts(cv.dc, nullptr, Collect, LPARAM(&older));
    EXPECT_NE(Find(older, "MS Sans Serif"), nullptr);
    // lp is 0 here and stop would write through it, so these calls must return before reaching the
    // callback.
    EXPECT_EQ(EnumFontFamiliesEx(nullptr, &lf, stop, 0, 0), 0);
    EXPECT_EQ(EnumFontFamiliesEx(cv.dc, nullptr, stop, 0, 0), 0);
}

TEST(TextConfig, MissingConfigurationFailsClearly)
{
    // A fresh process, so that the configuration is loaded from the override.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code: 3 if the metrics call failed and the error names
    // the path, 4 otherwise. The last argument must also match what the child wrote to stderr.
    EXPECT_EXIT(
        {
            setenv("VN_FONTS_CONF", "/nonexistent/fonts.conf", 1);
            Canvas cv(8, 8);
            TEXTMETRIC tm {};
            const bool ok = GetTextMetrics(cv.dc, &tm);
            std::exit(
                !ok && gdi::FontConfigError().find("/nonexistent/fonts.conf") != std::string::npos
                    ? 3
                    : 4);
        },
        testing::ExitedWithCode(3), "font configuration not found: /nonexistent/fonts.conf");
}

TEST(TextConfig, OnlyTheLibrarysConfigurationCounts)
{
    // GoogleTest restores its flags after each test, so the style is set again here. In this style
    // the child starts the program anew and runs this test up to the statement concerned,
    // including the file writing below.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The user's fontconfig settings are not read.
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", "/nonexistent/user-fonts.conf", 1);
            setenv("FONTCONFIG_PATH", "/nonexistent", 1);
            Canvas cv(8, 8);
            cv.Use("Arial", -11);
            std::exit(FaceOf(cv.dc) == "Liberation Sans" ? 3 : 4);
        },
        testing::ExitedWithCode(3), "");
    // VN_FONTS_CONF replaces the shipped file.
    const std::string path = std::string(VN_TEST_OUT_DIR) + "/text-override-fonts.conf";
    // The directory may not exist yet; the call does nothing if it does.
    std::filesystem::create_directories(VN_TEST_OUT_DIR);
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The only font directory listed is DejaVu's, so a request for Arial cannot end at Liberation
    // Sans as it does with the shipped configuration.
    std::fputs("<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
               "<cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>",
        f);
    // Closing flushes the text to disk before the child loads the file.
    std::fclose(f);
    // rfind with position 0 tests for a prefix, so any DejaVu family is accepted.
    EXPECT_EXIT(
        {
            setenv("VN_FONTS_CONF", path.c_str(), 1);
            Canvas cv(8, 8);
            cv.Use("Arial", -11);
            std::exit(FaceOf(cv.dc).rfind("DejaVu", 0) == 0 ? 3 : 4);
        },
        testing::ExitedWithCode(3), "");
}

} // namespace
