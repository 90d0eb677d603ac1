// The pixel contract, case by case: small scripts with every pixel written out.
// '.' white, '#' black, 'r' red, 'b' blue, 'g' green, 'o' gray, 's' silver.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/foundation/winapi/gdi/raster_test_util.h"

using rastertest::Grid;
using rastertest::Render;

namespace {

// Runs short GDI scripts and checks either the pixels they leave or the objects they leave behind.
// For the pixel cases, each GridCase pairs a script with a picture; Contract renders the script
// and compares the whole image with the parsed picture. The remaining tests hand scripts to a
// gdiplay::Player directly. Most of them read gdi::LiveObjectCount() before the player is created
// and again after it is destroyed, so the two counts agree only if whatever the script made has
// been freed.
struct GridCase {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    // The size of the rendered image in pixels. It has to agree with the picture: w characters in
    // each row and h rows.
    int w, h;
    // One command per line. "P = CreatePen ..." gives the new object a name for later lines, and a
    // leading "canvas" line sets the size again together with the colour of untouched pixels,
    // which are white otherwise.
    const char* script;
    // One character per pixel. The line break after the opening bracket and the indentation are
    // layout and not part of the image.
    const char* want;
};

// The body is empty because a case needs no shared setup: GetParam() supplies the script and the
// picture, and Render starts from nothing but these.
class Contract : public ::testing::TestWithParam<GridCase> {};

TEST_P(Contract, Pixels)
{
    const GridCase& c = GetParam();
    // The images are compared whole, so a stray pixel outside the shape fails the case just as a
    // missing one does. The script is printed because the case name alone does not tell how to
    // reproduce the drawing.
    EXPECT_EQ(Render(c.script, c.w, c.h), Grid(c.want)) << c.script;
}

// Many cases come in pairs that differ in one thing, so their pictures are best read together. The
// line from (0,0) to (4,2) passes y = 0.5 at x = 1 and y = 1.5 at x = 3; both ties go to the upper
// row, drawn in either direction, and only the excluded end point changes. Rectangle 1 1 6 5
// covers columns 1 to 5 and rows 1 to 4, and a null pen takes one more column and row away. In the
// viewport case the tile counts from device column 0, so the second filled row reads r b r r and
// not r r b r.
const GridCase kCases[] = {
    {"Rectangle_onePixelPen_coversBox", 8, 6, "Rectangle 1 1 6 5", R"(
        ........
        .#####..
        .#...#..
        .#...#..
        .#####..
        ........)"},
    {"Rectangle_nullPen_oneSmaller", 8, 6,
     "P = GetStockObject NULL_PEN\nSelectObject P\nB = GetStockObject BLACK_BRUSH\nSelectObject B\nRectangle 1 1 6 5", R"(
        ........
        .####...
        .####...
        .####...
        ........
        ........)"},
    {"Rectangle_wideCentred", 10, 9, "P = CreatePen PS_SOLID 3 #000000\nSelectObject P\nRectangle 2 2 8 7", R"(
        ..........
        .########.
        .########.
        .########.
        .###..###.
        .########.
        .########.
        .########.
        ..........)"},
    {"Rectangle_insideFrame", 8, 7, "P = CreatePen PS_INSIDEFRAME 2 #000000\nSelectObject P\nRectangle 1 1 7 6", R"(
        ........
        .######.
        .######.
        .##..##.
        .######.
        .######.
        ........)"},
    {"LineTo_endPointExcluded", 7, 3, "MoveToEx 1 1\nLineTo 5 1", R"(
        .......
        .####..
        .......)"},
    {"LineTo_tieGoesUp", 6, 4, "MoveToEx 0 0\nLineTo 4 2", R"(
        ##....
        ..##..
        ......
        ......)"},
    {"LineTo_reversedSharesInnerPixels", 6, 4, "MoveToEx 4 2\nLineTo 0 0", R"(
        .#....
        ..##..
        ....#.
        ......)"},
    {"LineTo_steepTieGoesLeft", 4, 6, "MoveToEx 0 0\nLineTo 2 4", R"(
        #...
        #...
        .#..
        .#..
        ....
        ....)"},
    {"Polyline_lastPointNotPainted", 7, 6, "Polyline 1 1 4 1 4 4", R"(
        .......
        .####..
        ....#..
        ....#..
        .......
        .......)"},
    {"LineTo_wideRoundCapsCentred", 10, 6, "P = CreatePen PS_SOLID 3 #000000\nSelectObject P\nMoveToEx 2 3\nLineTo 6 3", R"(
        ..........
        ..........
        .#######..
        .#######..
        .#######..
        ..........)"},
    {"LineTo_evenWidthAboveAndLeft", 10, 5, "P = CreatePen PS_SOLID 2 #000000\nSelectObject P\nMoveToEx 2 3\nLineTo 6 3", R"(
        ..........
        ..........
        .######...
        .######...
        ..........)"},
    {"LineTo_dottedGapsOpaque", 14, 3,
     "canvas 14 3 #0000FF\nP = CreatePen PS_DOT 1 #000000\nSelectObject P\nMoveToEx 0 1\nLineTo 13 1", R"(
        bbbbbbbbbbbbbb
        ###...###...#b
        bbbbbbbbbbbbbb)"},
    {"LineTo_dottedTransparent", 14, 3,
     "canvas 14 3 #0000FF\nP = CreatePen PS_DOT 1 #000000\nSelectObject P\nSetBkMode TRANSPARENT\nMoveToEx 0 1\nLineTo 13 1", R"(
        bbbbbbbbbbbbbb
        ###bbb###bbb#b
        bbbbbbbbbbbbbb)"},
    {"LineTo_styledWiderThanOneIsSolid", 14, 4,
     "P = CreatePen PS_DOT 2 #000000\nSelectObject P\nMoveToEx 1 2\nLineTo 12 2", R"(
        ..............
        #############.
        #############.
        ..............)"},
    {"Rectangle_dottedStartsTopRightAnticlockwise", 8, 5,
     "P = CreatePen PS_DOT 1 #000000\nSelectObject P\nRectangle 0 0 8 5", R"(
        ##...###
        #.......
        .......#
        .......#
        .###...#)"},
    {"Ellipse_onePixelPen", 6, 6, "B = CreateSolidBrush #FF0000\nSelectObject B\nEllipse 0 0 5 5", R"(
        .###..
        #rrr#.
        #rrr#.
        #rrr#.
        .###..
        ......)"},
    {"Ellipse_nullPenOneSmaller", 6, 6,
     "B = CreateSolidBrush #FF0000\nSelectObject B\nP = GetStockObject NULL_PEN\nSelectObject P\nEllipse 0 0 5 5", R"(
        .rr...
        rrrr..
        rrrr..
        .rr...
        ......
        ......)"},
    {"RoundRect_corners", 10, 7, "B = CreateSolidBrush #FF0000\nSelectObject B\nRoundRect 0 0 10 7 4 4", R"(
        .########.
        #rrrrrrrr#
        #rrrrrrrr#
        #rrrrrrrr#
        #rrrrrrrr#
        #rrrrrrrr#
        .########.)"},
    {"Polygon_fillExcludesRightAndBottom", 7, 6,
     "P = GetStockObject NULL_PEN\nSelectObject P\nB = GetStockObject BLACK_BRUSH\nSelectObject B\nPolygon 1 1 5 1 5 4 1 4", R"(
        .......
        .####..
        .####..
        .####..
        .......
        .......)"},
    {"Polygon_outlineAddsThem", 7, 6, "B = CreateSolidBrush #FF0000\nSelectObject B\nPolygon 1 1 5 1 5 4 1 4", R"(
        .......
        .#####.
        .#rrr#.
        .#rrr#.
        .#####.
        .......)"},
    {"Polygon_triangleOutlineMeetsFill", 7, 7, "B = CreateSolidBrush #FF0000\nSelectObject B\nPolygon 0 0 6 0 0 6", R"(
        #######
        #rrrr#.
        #rrr#..
        #rr#...
        #r#....
        ##.....
        #......)"},
    {"HatchBrush_opaqueBackground", 8, 8,
     "canvas 8 8 #0000FF\nB = CreateHatchBrush HS_CROSS #FF0000\nFillRect 0 0 8 8 B", R"(
        ....r...
        ....r...
        ....r...
        rrrrrrrr
        ....r...
        ....r...
        ....r...
        ....r...)"},
    {"HatchBrush_transparentBackground", 8, 8,
     "canvas 8 8 #0000FF\nB = CreateHatchBrush HS_BDIAGONAL #FF0000\nSetBkMode TRANSPARENT\nFillRect 0 0 8 8 B", R"(
        bbbbbbbr
        bbbbbbrb
        bbbbbrbb
        bbbbrbbb
        bbbrbbbb
        bbrbbbbb
        brbbbbbb
        rbbbbbbb)"},
    {"PatternBrush_tilesFromDeviceOrigin", 6, 4,
     "M = CreateBitmap 3 2 1 \"##.\" \"...\"\nB = CreatePatternBrush M\nSetTextColor #FF0000\nSetBkColor #0000FF\n"
     "SetViewportOrgEx 1 0\nFillRect 0 1 4 3 B", R"(
        ......
        .bbbb.
        .rbrr.
        ......)"},
    {"PatternBrush_brushOriginShifts", 6, 4,
     "M = CreateBitmap 3 2 1 \"##.\" \"...\"\nB = CreatePatternBrush M\nSetTextColor #FF0000\nSetBkColor #0000FF\n"
     "SetBrushOrgEx 1 1\nFillRect 0 0 6 4 B", R"(
        bbbbbb
        brrbrr
        bbbbbb
        brrbrr)"},
    {"DrawFocusRect_dottedXor", 7, 5, "DrawFocusRect 0 0 7 5", R"(
        #.#.#.#
        .......
        #.....#
        .......
        #.#.#.#)"},
    {"DrawEdge_raised", 6, 6, "canvas 6 6 #00FF00\nDrawEdge 0 0 6 6 EDGE_RAISED BF_RECT", R"(
        sssss#
        s...o#
        s.ggo#
        s.ggo#
        soooo#
        ######)"},
    {"Pie_quarterCounterClockwise", 8, 8,
     "B = CreateSolidBrush #FF0000\nSelectObject B\nPie 0 0 8 8 8 4 4 0", R"(
        ....##..
        ....#r#.
        ....#rr#
        ....####
        ........
        ........
        ........
        ........)"},
    {"Chord_halfBelowDiameter", 8, 8,
     "B = CreateSolidBrush #FF0000\nSelectObject B\nChord 0 0 8 8 0 4 8 4", R"(
        ........
        ........
        ........
        ........
        ########
        #rrrrrr#
        .#rrrr#.
        ..####..)"},
    {"Pie_equalRaysWholeEllipseAndStartRadius", 8, 8,
     "B = CreateSolidBrush #FF0000\nSelectObject B\nPie 0 0 8 8 8 2 12 0", R"(
        ..####..
        .#rrrr#.
        #rrrrrr#
        #rrrr###
        #rrr#rr#
        #rrrrrr#
        .#rrrr#.
        ..####..)"},
    {"Pie_equalRaysWidePen", 10, 10,
     "B = CreateSolidBrush #FF0000\nSelectObject B\nP = CreatePen PS_SOLID 2 #000000\nSelectObject P\n"
     "Pie 1 1 9 9 9 3 13 1", R"(
        ..#####...
        .#######..
        ###rrr###.
        ##rrr####.
        ##rr#####.
        ##rr##r##.
        ###rrr###.
        .#######..
        ..#####...
        ..........)"},
    {"Chord_equalRaysWholeEllipse", 10, 10,
     "B = CreateSolidBrush #FF0000\nSelectObject B\nP = CreatePen PS_SOLID 2 #000000\nSelectObject P\n"
     "Chord 1 1 9 9 9 3 13 1", R"(
        ..#####...
        .#######..
        ###rrr###.
        ##rrrrr##.
        ##rrrrr##.
        ##rrrrr##.
        ###rrr###.
        .#######..
        ..#####...
        ..........)"},
    {"IntersectClipRect_clipsShapes", 8, 6,
     "IntersectClipRect 2 1 6 4\nB = GetStockObject BLACK_BRUSH\nSelectObject B\nRectangle 0 0 8 6", R"(
        ........
        ..####..
        ..####..
        ..####..
        ........
        ........)"},
    {"ExcludeClipRect_punchesHole", 8, 6,
     "ExcludeClipRect 2 1 6 4\nB = GetStockObject BLACK_BRUSH\nSelectObject B\nRectangle 0 0 8 6", R"(
        ########
        ##....##
        ##....##
        ##....##
        ########
        ########)"},
};

// Makes one test per table entry, named for example Raster/Contract.Pixels/LineTo_tieGoesUp, so a
// single case can be chosen with a filter. Without the lambda the entries would be numbered, and
// inserting one would rename those after it.
INSTANTIATE_TEST_SUITE_P(Raster, Contract, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Scripts with coordinates, sizes and pens at the ends of the int range run to the end
// (the undefined-behaviour sanitizer build checks their arithmetic) and free what they
// made.
TEST(ExtremeScripts, RunWithoutOverflowAndFreeEverything)
{
    namespace fs = std::filesystem;
    // Counts the scripts that really ran, for the check after the loop.
    int scripts = 0;
    // The order in which a directory is listed is not specified. That does no harm here, because
    // each script gets a new player and its own starting count.
    for (const auto& e : fs::directory_iterator(fs::path(VN_TEST_DATA_DIR) / "gdi-extreme")) {
        if (e.path().extension() != ".gdi")
            continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        // The count is compared with this starting value and not with zero, since objects may
        // already exist that have nothing to do with the script.
        const std::size_t before = gdi::LiveObjectCount();
        {
            // The inner braces matter: the player is destroyed at the closing one, and its objects
            // have to be gone before the count is read again. Without the scope, whatever it still
            // owned would be counted as a leak.
            gdiplay::Player p;
            std::string err;
            // An expectation and not an assertion, so a failing script is reported with its path
            // and error text and the remaining ones still run.
            EXPECT_TRUE(p.Run(text.str(), &err)) << e.path() << ": " << err;
        }
        EXPECT_EQ(gdi::LiveObjectCount(), before) << e.path();
        ++scripts;
    }
    // Guards against an empty pass: if the folder held no .gdi files, the loop would check nothing
    // and the test would succeed.
    EXPECT_GE(scripts, 6);
}

TEST(ScriptPlayer, FreesEveryObjectWhateverItsName)
{
    // Each case is a way in which a record of objects kept by name could lose one. A name given
    // twice would hide the first pen, and "$1" could clash with the name the player gives to an
    // unnamed object. A bitmap still selected into M survives DeleteObject, so it has to stay on
    // record and be freed later. The last argument, 4294967297, is 2^32 + 1 and does not fit an
    // int.
    struct {
        const char* name;
        const char* script;
    } cases[] = {
        {"automatic name after a delete",
         "P = CreatePen PS_SOLID 1 #000000\nCreatePen PS_SOLID 2 #000000\nDeleteObject P\n"
         "CreatePen PS_SOLID 3 #000000"},
        {"user name like an automatic one",
         "$1 = CreatePen PS_SOLID 1 #000000\nCreatePen PS_SOLID 2 #000000"},
        {"user name defined twice", "P = CreatePen PS_SOLID 1 #000000\nP = CreatePen PS_SOLID 2 #000000"},
        {"selected bitmap not deleted",
         "M = CreateCompatibleDC\nK = CreateCompatibleBitmap 4 4\n@M SelectObject K\nDeleteObject K"},
        {"out-of-range argument", "P = CreatePen PS_SOLID 4294967297 #000000"},
    };
    for (const auto& c : cases) {
        const std::size_t before = gdi::LiveObjectCount();
        {
            gdiplay::Player p;
            std::string err;
            // The result is ignored on purpose: what counts is that nothing stays behind, whether
            // the script ran to its end or stopped at an error.
            p.Run(c.script, &err);
        }
        // Read after the player's scope has closed, so this covers both what the script deleted
        // itself and what the player cleaned up.
        EXPECT_EQ(gdi::LiveObjectCount(), before) << c.name;
    }
}

TEST(ScriptPlayer, CanvasSizeBeyondTheIntRangeIsAnError)
{
    gdiplay::Player p;
    std::string err;
    // 4294967297 is 2^32 + 1, so cutting it down to 32 bits would leave 1 and quietly make a 1 by
    // 1 canvas. The range must therefore be checked before the value is narrowed.
    EXPECT_FALSE(p.Run("canvas 4294967297 4294967297", &err));
    // The message is checked as well, because a false result alone could come from some other
    // error, such as an unknown command.
    EXPECT_NE(err.find("canvas size out of range"), std::string::npos) << err;
    // The refused command leaves the player with the surface it had before, 256 pixels wide, and
    // not with a missing or half-changed one.
    EXPECT_EQ(p.Surface()->width, 256);
}

}  // namespace
