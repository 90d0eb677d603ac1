// Rotated fonts: text at any escapement lies in the turned text cell about the
// reference point, orientation follows escapement (the compatible graphics mode), the
// angle is taken modulo a full turn, and asking for TrueType only turns raster faces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/foundation/winapi/text/text_test_util.h"

using texttest::Canvas;
using texttest::TextWidth;

namespace {

// Angles are in tenths of a degree, counter-clockwise. A negative height asks for a character
// height, without internal leading, rather than a cell height.
LOGFONT Font(const char* face, int height, int escapement, int orientation, bool underline = false,
    BYTE outPrecision = OUT_DEFAULT_PRECIS)
{
    LOGFONT lf {};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfUnderline = underline;
    lf.lfOutPrecision = outPrecision;
    // Cuts a long name to fit the fixed array and always terminates it.
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face);
    return lf;
}

TEST(TextRotation, AnyEscapementDrawsInsideTheTurnedCell)
{
    const std::string text = "MWMWMWMW";
    // An unrotated font supplies the width and cell height against which the turned text is
    // measured.
    Canvas probe(8, 8);
    probe.Use(Font("Arial", -16, 0, 0));
    const int w = TextWidth(probe.dc, text);
    TEXTMETRIC tm {};
    GetTextMetrics(probe.dc, &tm);
    // None of these is a multiple of 900, so every case is a slanted run. 1 and 3599 lie a tenth
    // of a degree either side of level.
    for (int esc : { 1, 300, 450, 1350, 2250, 3000, 3150, 3599 }) {
        for (bool underline : { false, true }) {
            SCOPED_TRACE(std::to_string(esc) + (underline ? " underlined" : ""));
            Canvas cv(300, 300);
            cv.Use(Font("Arial", -16, esc, esc, underline));
            SetBkMode(cv.dc, TRANSPARENT);
            TextOut(cv.dc, 150, 150, text.c_str(), int(text.size()));
            // Along the baseline (u) and down across it (v), from the cell's top-left.
            const double a = esc * M_PI / 1800.0, c = std::cos(a), s = std::sin(a);
            double uMin = 1e9, uMax = -1e9, vMin = 1e9, vMax = -1e9;
            int ink = 0;
            for (int y = 0; y < 300; ++y)
                for (int x = 0; x < 300; ++x) {
                    // Any pixel that is not pure white counts, so faint edge pixels must lie
                    // inside the cell as well.
                    if (cv.At(x, y) == 0xFFFFFF) continue;
                    ++ink;
                    // Measured from the pixel's centre to the reference point.
                    const double dx = x + 0.5 - 150, dy = y + 0.5 - 150;
                    // Turns the offset back by the escapement; y grows downwards, hence the signs.
                    // At 90 degrees (c = 0, s = 1) a point 10 pixels above the reference has dy =
                    // -10, giving u = 10 and v = 0: ten along the baseline.
                    const double u = dx * c - dy * s, v = dx * s + dy * c;
                    uMin = std::min(uMin, u);
                    uMax = std::max(uMax, u);
                    vMin = std::min(vMin, v);
                    vMax = std::max(vMax, v);
                }
            // With no ink the extremes would keep their starting values, and the four bounds below
            // would pass without testing anything.
            ASSERT_GT(ink, 0);
            EXPECT_GE(uMin, -1.5);
            EXPECT_LE(uMax, w + 1.5);
            EXPECT_GE(vMin, -1.5);
            EXPECT_LE(vMax, tm.tmHeight + 1.5);
            EXPECT_GT(uMax - uMin, w - 4) << "the run reaches along the whole width";
            if (underline) {
                // M and W have no descenders, so only the underline can bring ink this far below
                // the baseline.
                EXPECT_GT(vMax, tm.tmAscent) << "the underline turns with the text";
            }
        }
    }
}

TEST(TextRotation, OrientationFollowsEscapementAndAnglesWrapAFullTurn)
{
    auto draw = [](const LOGFONT& lf, Canvas& cv) {
        cv.Use(lf);
        SetBkMode(cv.dc, TRANSPARENT);
        TextOut(cv.dc, 100, 100, "Orient", 6);
    };
    Canvas ref(200, 200);
    draw(Font("Arial", -16, 450, 450), ref);
    // The escapement stays 450 throughout, so every orientation must give the same pixels as the
    // reference, where both are 450.
    for (int orientation : { 0, 900, -450, 2700 }) {
        SCOPED_TRACE(orientation);
        Canvas cv(200, 200);
        draw(Font("Arial", -16, 450, orientation), cv);
        EXPECT_EQ(cv.Diff(ref), "");
    }
    // 4050, -3150 and 8100 all come down to 450 once whole turns of 3600 are removed, negative
    // angles included.
    for (int esc : { 450 + 3600, 450 - 3600, 450 + 7200 }) {
        SCOPED_TRACE(esc);
        Canvas cv(200, 200);
        draw(Font("Arial", -16, esc, esc), cv);
        EXPECT_EQ(cv.Diff(ref), "");
    }
    // The logical font keeps what was asked for.
    const LOGFONT asked = Font("Arial", -16, 4050, 900);
    HFONT f = CreateFontIndirect(&asked);
    LOGFONT back {};
    // GetObject returns the number of bytes it stored, so this confirms that the whole structure
    // was filled before its fields are read.
    ASSERT_EQ(GetObject(f, sizeof back, &back), int(sizeof back));
    EXPECT_EQ(back.lfEscapement, 4050);
    EXPECT_EQ(back.lfOrientation, 900);
    DeleteObject(f);
}

// Both canvases ask for the same face at 90 degrees; only the output precision differs, so it
// alone decides whether the text turns.
TEST(TextRotation, TrueTypeOnlyTurnsARasterFaceAndExtentsStayUnrotated)
{
    Canvas flat(200, 200), turned(200, 200);
    flat.Use(Font("MS Sans Serif", -11, 900, 900));
    turned.Use(Font("MS Sans Serif", -11, 900, 900, false, OUT_TT_ONLY_PRECIS));
    for (Canvas* cv : { &flat, &turned }) {
        SetBkMode(cv->dc, TRANSPARENT);
        TextOut(cv->dc, 50, 150, "Raster face", 11);
    }
    const RECT a = flat.Ink(), b = turned.Ink();
    // Ink wider than it is tall means the text was still drawn level despite the requested angle.
    EXPECT_GT(a.right - a.left, a.bottom - a.top) << "a raster face cannot turn";
    EXPECT_GT(b.bottom - b.top, 3 * (b.right - b.left)) << "its TrueType stand-in reads upwards";
    char face[LF_FACESIZE] {};
    GetTextFace(turned.dc, LF_FACESIZE, face);
    // GetTextFace names the font actually in use, which shows that another face was substituted.
    EXPECT_STRNE(face, "MS Sans Serif");
    SIZE sz {};
    GetTextExtentPoint32(turned.dc, "Raster face", 11, &sz);
    // The extent is measured along the baseline even for a turned font, so cx is compared with the
    // height of the ink, not its width.
    EXPECT_NEAR(sz.cx, b.bottom - b.top, 3);
}

} // namespace
