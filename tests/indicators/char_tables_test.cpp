// The segment and dot-matrix character tables against the shapes they must show.
#include <gtest/gtest.h>

#include <string>

#include "indicators/dot_font.h"
#include "indicators/segment_chars.h"

namespace {

// Checks both character tables by looking characters up and comparing the returned bit sets with
// shapes spelled out as element numbers or as rows of text. The tables are global to the process,
// so a test that changes an entry resets the table before it ends; otherwise later tests would see
// the changed shape. Elements builds a segment set from element numbers, and DotRows turns a dot
// set into text so that a mismatch can be read as a picture.
vSet Elements(std::initializer_list<int> ks)
{
    vSet s = 0;
    for (int k : ks)
        s |= vSetElement(k);
    return s;
}

std::string DotRows(vnDotSet look)
{
    std::string out;
    for (int r = 0; r < kDotRows; ++r) {
        for (int c = 0; c < kDotColumns; ++c)
            out += (look & vnDotAt(r, c)) ? '#' : '.';
        out += '\n';
    }
    return out;
}

TEST(SegmentChars, KnownShapes)
{
    struct Case {
        char c;
        vSet look;
    };
    // Printable characters without a shape, such as '&', must give an empty set. For '8', 0x006F6
    // has bits 1, 2, 4 to 7, 9 and 10 set.
    const Case cases[] = {
        {'0', Elements({1, 2, 4, 7, 9, 10, 12, 13})},
        {'1', Elements({4, 9})},
        {'8', 0x006F6},
        {'-', Elements({5, 6})},
        {'.', Elements({16})},
        {',', Elements({16})},
        {':', Elements({15, 16})},
        {';', Elements({15, 16})},
        {'&', 0},
        {'@', 0},
        {' ', 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(SegmentCharLook(k.c), k.look) << "character " << k.c;
}

TEST(SegmentChars, LowerCaseShowsUpperCase)
{
    for (char c = 'a'; c <= 'z'; ++c)
        EXPECT_EQ(SegmentCharLook(c), SegmentCharLook(char(c - 32))) << c;
}

TEST(SegmentChars, EveryEntryUsesOnlyElementsOneToSixteen)
{
    // Where char is signed, codes from 128 up arrive as negative values, so this also covers the
    // lookup for those.
    for (int code = 32; code < 256; ++code)
        EXPECT_EQ(SegmentCharLook(char(code)) & ~vSetAllElements, 0u) << code;
}

TEST(SegmentChars, ChangeIsGlobalAndIgnoresControlCharacters)
{
    ChangeACharLook('A', Elements({1, 10}) | 1u);   // bit 0 is not an element
    EXPECT_EQ(SegmentCharLook('A'), Elements({1, 10}));
    ChangeACharLook('\x1F', vSetAllElements);
    EXPECT_EQ(SegmentCharLook('\x1F'), 0u);
    ResetSegmentCharLooks();
    EXPECT_EQ(SegmentCharLook('A'), 0x002F6u);
}

TEST(DotFont, CapitalA)
{
    EXPECT_EQ(DotRows(DotCharLook('A')),
              ".#####.\n"
              "#.....#\n"
              "#.....#\n"
              "#.....#\n"
              "#######\n"
              "#.....#\n"
              "#.....#\n"
              "#.....#\n"
              "#.....#\n");
}

TEST(DotFont, PunctuationAndZero)
{
    EXPECT_EQ(DotCharLook('.'), vnDotAt(7, 3));
    EXPECT_EQ(DotCharLook(':'), vnDotAt(2, 3) | vnDotAt(7, 3));
    // Row 4, column 3 is the centre of the 9 by 7 grid, which the zero must light.
    EXPECT_NE(DotCharLook('0') & vnDotAt(4, 3), 0u);
    EXPECT_EQ(DotCharLook(' '), 0u);
}

TEST(DotFont, LowerCaseShowsUpperCaseAndBitZeroIsClear)
{
    for (char c = 'a'; c <= 'z'; ++c)
        EXPECT_EQ(DotCharLook(c), DotCharLook(char(c - 32))) << c;
    for (int code = 32; code < 256; ++code)
        EXPECT_EQ(DotCharLook(char(code)) & 1u, 0u) << code;
}

TEST(DotFont, ChangeIsGlobalAndIgnoresControlCharacters)
{
    ChangeADotCharLook('Z', vnDotAt(0, 0) | 1u);
    EXPECT_EQ(DotCharLook('Z'), vnDotAt(0, 0));
    ChangeADotCharLook('\n', vnDotAll);
    EXPECT_EQ(DotCharLook('\n'), 0u);
    ResetDotCharLooks();
    // Bits 1 to 7 and 57 to 63 are the two full strokes; every sixth bit from 14 to 50 is the
    // slanted one.
    EXPECT_EQ(DotCharLook('Z'), 0xFE041041041040FEull);
}

}  // namespace
