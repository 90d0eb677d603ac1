// DrawText layouts as a table: each case's rendering must equal the lines it should
// produce, drawn one by one with TextOut at the expected places (clipped to the
// rectangle unless DT_NOCLIP), plus the accelerator underlines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/foundation/winapi/text/text_test_util.h"

using texttest::Canvas;
using texttest::TextWidth;

namespace {

// Checks DrawText against a picture built from simpler calls. Each row of Cases() is rendered
// twice on canvases of equal size: once by DrawText, once by DrawExpected, which places the row's
// lines with TextOut and its underlines with PatBlt; the two must match pixel for pixel. The
// remaining tests cover what such a comparison does not: drawing outside the rectangle, measuring
// with DT_CALCRECT, the opaque background and missing arguments.
enum class X { Left, Center, Right, At };

// One line as it should appear, with prefix ampersands, tabs and line breaks already resolved. y
// is a canvas coordinate, whereas x counts from the rectangle's left edge.
struct Expected {
    std::string text;
    X align;
    int y; // top of the line
    int x = 0; // X::At: offset from rect.left
};

// DrawExpected reads x0 as a character index into the first line's text and turns it into pixels
// by measuring. y is a canvas row.
struct Underline {
    int x0, x1; // offsets from rect.left
    int y; // row
};

// One DrawText call and its outcome. A count of -1 means the text ends at its terminator. The
// result is the distance from rect.top to the bottom of the last line, which exceeds the plain
// text height when the line is centred or bottom aligned.
struct Case {
    const char* name;
    const char* face;
    int height;
    const char* text;
    int count;
    UINT format;
    RECT rect;
    std::vector<Expected> lines;
    std::vector<Underline> underlines;
    int result;
};

// MS Sans Serif -11: cells 13 high (ascent 11), tabs every 8 x 5 pixels; the
// accelerator underline is the row below the baseline's first descent row.
// Courier New -13 (Liberation Mono): 8 pixels per character, cells 15 high.
const RECT R { 10, 5, 110, 45 };
const RECT Narrow { 10, 5, 90, 60 }; // 80 pixels: ten Courier characters

// Vertical centring in R: the 13-pixel line leaves 40 - 13 = 27 rows, half of that is 13, so the
// top is 5 + 13 = 18 and the result is 18 + 13 - 5 = 26. Bottom alignment puts the top at 45 - 13
// = 32 and returns the full 40. Underlines sit on row 17, which is the top 5 plus the ascent 11
// plus 1.
std::vector<Case> Cases()
{
    // Wrapping in Narrow: "aaaa bbbb" takes 9 x 8 = 72 of 80 pixels, and another word would not
    // fit. Centred, that line starts at (80 - 72) / 2 = 4 and "cccc" at (80 - 32) / 2 = 24. A word
    // longer than the rectangle keeps a line to itself and is not split. With DT_TABSTOP the tab
    // size is in bits 8 to 15 of the format, so 4 << 8 puts the stop at 4 x 5 = 20 pixels.
    return {
        { "left-top", "MS Sans Serif", -11, "Hello", -1, DT_LEFT, R, { { "Hello", X::Left, 5 } },
            {}, 13 },
        { "count", "MS Sans Serif", -11, "Hello", 3, DT_LEFT, R, { { "Hel", X::Left, 5 } }, {},
            13 },
        { "center", "MS Sans Serif", -11, "Hello", -1, DT_CENTER, R, { { "Hello", X::Center, 5 } },
            {}, 13 },
        { "right", "MS Sans Serif", -11, "Hello", -1, DT_RIGHT, R, { { "Hello", X::Right, 5 } }, {},
            13 },
        { "vcenter-single", "MS Sans Serif", -11, "Hello", -1,
            DT_VCENTER | DT_SINGLELINE | DT_CENTER, R,
            { { "Hello", X::Center, 5 + (40 - 13) / 2 } }, {}, 18 + 13 - 5 },
        { "bottom-single", "MS Sans Serif", -11, "Hello", -1, DT_BOTTOM | DT_SINGLELINE | DT_RIGHT,
            R, { { "Hello", X::Right, 45 - 13 } }, {}, 40 },
        { "vcenter-needs-singleline", "MS Sans Serif", -11, "Hello", -1, DT_VCENTER, R,
            { { "Hello", X::Left, 5 } }, {}, 13 },
        { "bottom-needs-singleline", "MS Sans Serif", -11, "Hello", -1, DT_BOTTOM | DT_WORDBREAK, R,
            { { "Hello", X::Left, 5 } }, {}, 13 },
        { "lines", "MS Sans Serif", -11, "one\r\ntwo\nthree", -1, DT_CENTER, R,
            { { "one", X::Center, 5 }, { "two", X::Center, 18 }, { "three", X::Center, 31 } }, {},
            39 },
        { "blank-line", "MS Sans Serif", -11, "a\n\nb", -1, DT_LEFT, R,
            { { "a", X::Left, 5 }, { "b", X::Left, 31 } }, {}, 39 },
        { "singleline-ignores-breaks", "MS Sans Serif", -11, "one\ntwo", -1, DT_SINGLELINE, R,
            { { "onetwo", X::Left, 5 } }, {}, 13 },
        { "wordbreak", "Courier New", -13, "aaaa bbbb cccc dddddd", -1, DT_WORDBREAK, Narrow,
            { { "aaaa bbbb", X::Left, 5 }, { "cccc", X::Left, 20 }, { "dddddd", X::Left, 35 } }, {},
            45 },
        { "wordbreak-centred", "Courier New", -13, "aaaa bbbb cccc", -1, DT_WORDBREAK | DT_CENTER,
            Narrow, { { "aaaa bbbb", X::At, 5, 4 }, { "cccc", X::At, 20, 24 } }, {}, 30 },
        { "wordbreak-long-word", "Courier New", -13, "ab abcdefghijklmnop cd", -1, DT_WORDBREAK,
            Narrow,
            { { "ab", X::Left, 5 }, { "abcdefghijklmnop", X::Left, 20 }, { "cd", X::Left, 35 } },
            {}, 45 },
        { "wordbreak-singleline", "Courier New", -13, "aaaa bbbb cccc", -1,
            DT_WORDBREAK | DT_SINGLELINE, Narrow, { { "aaaa bbbb cccc", X::Left, 5 } }, {}, 15 },
        { "wordbreak-and-newline", "Courier New", -13, "aa\nbbbb cccc dddd", -1, DT_WORDBREAK,
            Narrow, { { "aa", X::Left, 5 }, { "bbbb cccc", X::Left, 20 }, { "dddd", X::Left, 35 } },
            {}, 45 },
        { "expandtabs", "MS Sans Serif", -11, "a\tb\tc", -1, DT_EXPANDTABS, R,
            { { "a", X::Left, 5 }, { "b", X::At, 5, 40 }, { "c", X::At, 5, 80 } }, {}, 13 },
        { "tabstop", "MS Sans Serif", -11, "a\tb", -1, DT_EXPANDTABS | DT_TABSTOP | (4 << 8), R,
            { { "a", X::Left, 5 }, { "b", X::At, 5, 20 } }, {}, 13 },
        { "prefix", "MS Sans Serif", -11, "&File", -1, DT_LEFT, R, { { "File", X::Left, 5 } },
            { { 0, -1, 17 } }, 13 },
        { "double-ampersand", "MS Sans Serif", -11, "A&&B&C", -1, DT_LEFT, R,
            { { "A&BC", X::Left, 5 } }, { { -2, -1, 17 } }, 13 },
        { "trailing-ampersand", "MS Sans Serif", -11, "Save&", -1, DT_LEFT, R,
            { { "Save", X::Left, 5 } }, {}, 13 },
        { "noprefix", "MS Sans Serif", -11, "&File && more", -1, DT_NOPREFIX, R,
            { { "&File && more", X::Left, 5 } }, {}, 13 },
        { "clipped", "MS Sans Serif", -11, "A line much wider than its rectangle", -1,
            DT_SINGLELINE, RECT { 10, 5, 60, 12 },
            { { "A line much wider than its rectangle", X::Left, 5 } }, {}, 13 },
        { "clipped-right", "MS Sans Serif", -11, "A line much wider than its rectangle", -1,
            DT_RIGHT, RECT { 10, 5, 60, 45 },
            { { "A line much wider than its rectangle", X::Right, 5 } }, {}, 13 },
        { "empty", "MS Sans Serif", -11, "", -1, DT_LEFT, R, {}, {}, 0 },
    };
}

// Underline x1 == -1: to the end of the character starting at x0 (in the line's
// text; x0 < 0 counts characters from the end).
void DrawExpected(Canvas& cv, const Case& c)
{
    for (const Expected& e : c.lines) {
        const int w = TextWidth(cv.dc, e.text);
        int x = int(c.rect.left);
        switch (e.align) {
        case X::Left:
            break;
        case X::Center:
            // Each line is centred by its own width, not by that of the widest line.
            x = int(c.rect.left + (c.rect.right - c.rect.left - w) / 2);
            break;
        case X::Right:
            // Text wider than the rectangle starts left of it, so in "clipped-right" it is the
            // beginning that gets cut off.
            x = int(c.rect.right) - w;
            break;
        case X::At:
            x = int(c.rect.left) + e.x;
            break;
        }
        // IntersectClipRect can only shrink the clip region, so the saved state is restored after
        // each line. The underlines below are therefore drawn without this clip.
        const int saved = SaveDC(cv.dc);
        if (!(c.format & DT_NOCLIP))
            IntersectClipRect(cv.dc, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        TextOut(cv.dc, x, e.y, e.text.c_str(), int(e.text.size()));
        RestoreDC(cv.dc, saved);
    }
    for (const Underline& u : c.underlines) {
        // Underlines belong to the first line, so a case that has them must list at least one
        // line.
        const std::string& t = c.lines.front().text;
        // Counting from the end, -1 is the position just past the last character and -2 is the
        // last character: for "A&BC", 4 - 2 + 1 = 3, the C.
        const int index = u.x0 >= 0 ? u.x0 : int(t.size()) + u.x0 + 1;
        // The text before the character gives the left edge and the text including it gives the
        // right edge, so the underline is as wide as that one character.
        const int x0 = TextWidth(cv.dc, t.substr(0, std::size_t(index)));
        const int x1 = TextWidth(cv.dc, t.substr(0, std::size_t(index) + 1));
        PatBlt(cv.dc, int(c.rect.left) + x0, u.y, x1 - x0, 1, BLACKNESS);
    }
}

TEST(DrawText, Layouts)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The canvases reach past the rectangles used in the table, so stray pixels to the right
        // or below show up in the comparison too.
        Canvas actual(140, 70), expected(140, 70);
        actual.Use(c.face, c.height);
        expected.Use(c.face, c.height);
        // Without background fill, only glyphs and underlines are compared, not how either side
        // paints its cells.
        SetBkMode(actual.dc, TRANSPARENT);
        SetBkMode(expected.dc, TRANSPARENT);
        // DrawText takes a writable rectangle, so it gets a copy that can be checked against the
        // original afterwards.
        RECT r = c.rect;
        EXPECT_EQ(DrawText(actual.dc, c.text, c.count, &r, c.format), c.result);
        EXPECT_EQ(r, c.rect) << "the rectangle is left alone without DT_CALCRECT";
        DrawExpected(expected, c);
        EXPECT_EQ(actual.Diff(expected), "") << "first differing pixel";
        // Two blank canvases would also be equal, so a case with lines must leave black pixels as
        // well.
        if (!c.lines.empty()) {
            EXPECT_GT(actual.Count(0), 0) << "something was drawn";
        }
    }
}

TEST(DrawText, NoClipDrawsPastTheRectangle)
{
    Canvas clipped(140, 40), unclipped(140, 40);
    clipped.Use("MS Sans Serif", -11);
    unclipped.Use("MS Sans Serif", -11);
    // At 30 by 7 pixels the box is narrower than the text and lower than the 13-pixel line, so
    // clipping has to act in both directions.
    RECT r { 10, 5, 40, 12 };
    DrawText(clipped.dc, "Wider than the box", -1, &r, DT_SINGLELINE);
    DrawText(unclipped.dc, "Wider than the box", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    // Right and bottom edges are exclusive: ink in column 39 and row 11 gives 40 and 12, which
    // still counts as inside.
    EXPECT_LE(clipped.Ink().right, 40);
    EXPECT_LE(clipped.Ink().bottom, 12);
    EXPECT_GT(unclipped.Ink().right, 40);
    EXPECT_GT(unclipped.Ink().bottom, 12);
}

// With DT_CALCRECT the left and top stay put while right and bottom move to fit the text, whether
// that shrinks or enlarges the rectangle. In "lines" the widest line has 4 characters, so right is
// 5 + 32 = 37 and bottom is 5 + 3 x 15 = 50. In "wider-word" the 12-letter word pushes the width
// to 96, past the 80 that controls the wrapping. In "tabs" the b starts at 8 x 8 = 64 and ends at
// 72.
TEST(DrawText, CalcRectMeasuresWithoutDrawing)
{
    struct Calc {
        const char* name;
        const char* text;
        UINT format;
        RECT in;
        RECT out;
        int result;
    };
    Canvas cv(140, 70);
    cv.Use("Courier New", -13); // 8 pixels per character, 15 per line
    const Calc cases[] = {
        { "single", "Hello", DT_SINGLELINE, RECT { 5, 5, 100, 100 }, RECT { 5, 5, 45, 20 }, 15 },
        { "lines", "ab\nabcd\nabc", 0, RECT { 5, 5, 100, 100 }, RECT { 5, 5, 37, 50 }, 45 },
        { "wrapped", "aaaa bbbb cccc", DT_WORDBREAK, RECT { 0, 0, 80, 10 }, RECT { 0, 0, 72, 30 },
            30 },
        { "wider-word", "abcdefghijkl ab", DT_WORDBREAK, RECT { 0, 0, 80, 10 },
            RECT { 0, 0, 96, 30 }, 30 },
        { "prefix", "&File", DT_SINGLELINE, RECT { 0, 0, 5, 5 }, RECT { 0, 0, 32, 15 }, 15 },
        { "tabs", "a\tb", DT_EXPANDTABS, RECT { 0, 0, 5, 5 }, RECT { 0, 0, 72, 15 }, 15 },
        { "empty", "", 0, RECT { 3, 4, 50, 50 }, RECT { 3, 4, 3, 4 }, 0 },
    };
    for (const Calc& c : cases) {
        SCOPED_TRACE(c.name);
        RECT r = c.in;
        EXPECT_EQ(DrawText(cv.dc, c.text, -1, &r, c.format | DT_CALCRECT), c.result);
        EXPECT_EQ(r, c.out);
    }
    // The cases share one canvas, so this single check at the end covers them all.
    EXPECT_EQ(cv.Ink(), RECT {}) << "nothing drawn";
}

TEST(DrawText, OpaqueBackgroundCoversTheLineCells)
{
    Canvas cv(140, 60);
    cv.Use("MS Sans Serif", -11);
    SetBkMode(cv.dc, OPAQUE);
    SetBkColor(cv.dc, RGB(0, 255, 0));
    RECT r { 10, 5, 130, 55 };
    DrawText(cv.dc, "ab\nabcdef", -1, &r, DT_RIGHT);
    const int w1 = TextWidth(cv.dc, "ab"), w2 = TextWidth(cv.dc, "abcdef");
    const RECT ink = cv.Ink();
    // The filled background counts as ink. Two 13-pixel lines from row 5 end at 31, and the longer
    // line sets the left edge.
    EXPECT_EQ(ink, (RECT { 130 - w2, 5, 130, 31 }));
    // Row 6 lies in the first line. The fill follows each line's own width, so the pixel just
    // before "ab" keeps the canvas colour.
    EXPECT_EQ(cv.At(130 - w1 - 1, 6), 0xFFFFFFu) << "left of the short line stays untouched";
    // Row 20 lies in the second line, which covers rows 18 to 30, and the fill starts at that
    // line's own left edge.
    EXPECT_EQ(cv.At(130 - w2, 20), 0x00FF00u);
}

// A missing device context, rectangle or text each yields 0, the same value as an empty text. The
// other arguments stay valid in each call, so one missing pointer alone has to cause the result.
TEST(DrawText, BadArguments)
{
    Canvas cv(10, 10);
    RECT r { 0, 0, 10, 10 };
    EXPECT_EQ(DrawText(nullptr, "x", -1, &r, 0), 0);
    EXPECT_EQ(DrawText(cv.dc, "x", -1, nullptr, 0), 0);
    EXPECT_EQ(DrawText(cv.dc, nullptr, 3, &r, 0), 0);
}

} // namespace
