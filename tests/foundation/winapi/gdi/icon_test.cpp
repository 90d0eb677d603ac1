// HICON: creation from bitmaps, the AND/XOR drawing rule, copies and their lifetimes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/icon.h"

namespace {

// A memory DC on a w x h 32-bit bitmap filled with one colour.
struct Target {
    // The bitmap must be selected before SetPixel can reach it; until then the DC does not draw on
    // bm.
    Target(int w, int h, COLORREF fill)
        : w(w)
        , h(h)
    {
        dc = CreateCompatibleDC(nullptr);
        bm = CreateBitmap(w, h, 1, 32, nullptr);
        old = SelectObject(dc, bm);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                SetPixel(dc, x, y, fill);
    }
    ~Target()
    {
        // A selected bitmap cannot be deleted, so the old object goes back first.
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    std::vector<COLORREF> Row(int y) const
    {
        std::vector<COLORREF> r;
        for (int x = 0; x < w; ++x)
            r.push_back(GetPixel(dc, x, y));
        return r;
    }
    int w, h;
    HDC dc;
    HBITMAP bm;
    HGDIOBJ old;
};

// The three channels differ, so swapped red and blue would show up in a comparison.
constexpr COLORREF kBg = 0x00336699; // 0x00BBGGRR

// 4 x 1: mask 0 + red, mask 1 + black (transparent), mask 1 + white (inverts),
// mask 0 + black. Colour pixels of CreateIcon are 0x00RRGGBB words.
HICON FourKinds()
{
    // Mask rows are padded to 16 bits, hence two bytes for four pixels.
    const BYTE andBits[] = { 0x60, 0x00 }; // 0110
    const std::uint32_t xorBits[] = { 0xFF0000, 0x000000, 0xFFFFFF, 0x000000 };
    return CreateIcon(nullptr, 4, 1, 1, 32, andBits, reinterpret_cast<const BYTE*>(xorBits));
}

// These are COLORREFs, so red is 0x0000FF although the icon stores 0xFF0000. The third pixel is
// 0x336699 with its bits flipped, 0xCC9966.
const std::vector<COLORREF> kFourKinds = { 0x0000FF, kBg, ~kBg & 0xFFFFFF, 0x000000 };

TEST(Icon, DrawingAppliesTheMaskThenTheImage)
{
    HICON icon = FourKinds();
    ASSERT_NE(icon, nullptr);
    Target t(4, 1, kBg);
    // Zero width and height without DI_DEFAULTSIZE mean the icon's own size, 4 x 1.
    ASSERT_TRUE(DrawIconEx(t.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(t.Row(0), kFourKinds);

    // DI_MASK alone copies the mask, DI_IMAGE alone the image.
    Target m(4, 1, kBg);
    DrawIconEx(m.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_MASK);
    EXPECT_EQ(m.Row(0), (std::vector<COLORREF> { 0, 0xFFFFFF, 0xFFFFFF, 0 }));
    // The image replaces what the mask pass left: the second pixel goes from white to black, which
    // combining by XOR would not do.
    DrawIconEx(m.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_IMAGE);
    EXPECT_EQ(m.Row(0), (std::vector<COLORREF> { 0x0000FF, 0, 0xFFFFFF, 0 }));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
}

TEST(Icon, CreateIconIndirectCopiesTheBitmaps)
{
    // Mask and colour as the caller's own bitmaps; the icon keeps copies.
    const BYTE maskRow[] = { 0x60, 0x00 };
    HBITMAP mask = CreateBitmap(4, 1, 1, 1, maskRow);
    const std::uint32_t colour[] = { 0xFF0000, 0x000000, 0xFFFFFF, 0x000000 };
    HBITMAP image = CreateBitmap(4, 1, 1, 32, colour);
    ICONINFO info {};
    info.hbmMask = mask;
    info.hbmColor = image;
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    // Deleting the sources before drawing shows that the icon does not depend on them.
    DeleteObject(mask);
    DeleteObject(image);
    Target t(4, 1, kBg);
    DrawIconEx(t.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(t.Row(0), kFourKinds);

    // GetIconInfo gives new bitmaps that say the same.
    ICONINFO back {};
    ASSERT_TRUE(GetIconInfo(icon, &back));
    EXPECT_TRUE(back.fIcon);
    // The reported hot spot is the middle of the 4-pixel width, though info left it at zero.
    EXPECT_EQ(back.xHotspot, 2u);
    HICON again = CreateIconIndirect(&back);
    // The bitmaps from GetIconInfo belong to the caller, who has to delete both; again already has
    // its own copies.
    DeleteObject(back.hbmMask);
    DeleteObject(back.hbmColor);
    Target u(4, 1, kBg);
    DrawIconEx(u.dc, 0, 0, again, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(u.Row(0), kFourKinds);
    DestroyIcon(again);
    DestroyIcon(icon);
}

TEST(Icon, AMonochromeIconHasItsImageBelowTheMask)
{
    // 4 x 1, mask bitmap 4 x 2: AND row 0110, XOR row 1010.
    const BYTE rows[] = { 0x60, 0x00, 0xA0, 0x00 };
    HBITMAP mask = CreateBitmap(4, 2, 1, 1, rows);
    ICONINFO info {};
    info.hbmMask = mask;
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    ASSERT_NE(icon, nullptr);
    SIZE s {};
    ASSERT_TRUE(gdi::GetIconSize(icon, &s));
    // The height is half that of the mask bitmap, because its two halves are the AND and XOR
    // parts.
    EXPECT_EQ(s, (SIZE { 4, 1 }));
    Target t(4, 1, kBg);
    DrawIconEx(t.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    // 0/1 -> white, 1/0 -> background, 1/1 -> inverted, 0/0 -> black.
    EXPECT_EQ(t.Row(0), (std::vector<COLORREF> { 0xFFFFFF, kBg, ~kBg & 0xFFFFFF, 0 }));
    ICONINFO back {};
    ASSERT_TRUE(GetIconInfo(icon, &back));
    // A null colour bitmap marks a monochrome icon, so the returned mask again has double height
    // and is the only bitmap to delete.
    EXPECT_EQ(back.hbmColor, nullptr);
    BITMAP bm {};
    GetObject(back.hbmMask, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmHeight, 2);
    DeleteObject(back.hbmMask);
    DestroyIcon(icon);
}

TEST(Icon, DrawIconUsesTheDefaultSizeAndDrawIconExStretches)
{
    HICON icon = FourKinds();
    Target t(40, 34, kBg);
    DrawIcon(t.dc, 0, 0, icon); // 4 x 1 stretched to 32 x 32
    // Each source pixel covers 8 columns and all 32 rows: red fills columns 0 to 7, the
    // transparent pixel 8 to 15 and black 24 to 31.
    EXPECT_EQ(GetPixel(t.dc, 7, 31), COLORREF(0x0000FF));
    EXPECT_EQ(GetPixel(t.dc, 8, 0), kBg);
    EXPECT_EQ(GetPixel(t.dc, 31, 31), COLORREF(0));
    // The canvas is larger than 32 x 32 so that drawing past the default size would be seen.
    EXPECT_EQ(GetPixel(t.dc, 32, 0), kBg);
    EXPECT_EQ(GetPixel(t.dc, 0, 32), kBg);

    Target u(8, 2, kBg);
    DrawIconEx(u.dc, 0, 0, icon, 8, 2, 0, nullptr, DI_NORMAL);
    // At twice the width each source pixel fills two columns, and the single source row fills both
    // target rows.
    const std::vector<COLORREF> wide
        = { 0x0000FF, 0x0000FF, kBg, kBg, ~kBg & 0xFFFFFF, ~kBg & 0xFFFFFF, 0, 0 };
    EXPECT_EQ(u.Row(0), wide);
    EXPECT_EQ(u.Row(1), wide);
    DestroyIcon(icon);
}

TEST(Icon, AFlickerFreeBrushIsTheBackgroundOfTheCopy)
{
    HICON icon = FourKinds();
    Target t(5, 1, kBg);
    HBRUSH green = CreateSolidBrush(0x00FF00);
    ASSERT_TRUE(DrawIconEx(t.dc, 1, 0, icon, 0, 0, 0, green, DI_NORMAL));
    // The icon is composed over green and then copied, so the transparent pixel is green and the
    // inverting one 0xFF00FF, the complement of green, not of kBg. Column 0 keeps kBg because
    // drawing starts at x = 1.
    EXPECT_EQ(t.Row(0), (std::vector<COLORREF> { kBg, 0x0000FF, 0x00FF00, 0xFF00FF, 0 }));
    DeleteObject(green);
    DestroyIcon(icon);
}

TEST(Icon, CopiesAreIndependentAndBadArgumentsFail)
{
    HICON a = FourKinds();
    HICON b = CopyIcon(a);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);
    // Destroying the original first shows that b owns its own data; a is kept as a dead handle for
    // the checks below.
    DestroyIcon(a);
    Target t(4, 1, kBg);
    EXPECT_TRUE(DrawIconEx(t.dc, 0, 0, b, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(t.Row(0), kFourKinds);
    EXPECT_FALSE(DrawIconEx(t.dc, 0, 0, a, 0, 0, 0, nullptr, DI_NORMAL)); // destroyed
    EXPECT_FALSE(DrawIconEx(nullptr, 0, 0, b, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_FALSE(DrawIconEx(t.dc, 0, 0, b, -4, 1, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(CopyIcon(a), nullptr);
    ICONINFO info {};
    // The failed call must leave info zeroed, as the next line uses it as a description with no
    // mask.
    EXPECT_FALSE(GetIconInfo(a, &info));
    EXPECT_EQ(CreateIconIndirect(&info), nullptr); // no mask
    HBITMAP colour = CreateBitmap(4, 1, 1, 32, nullptr);
    info.hbmMask = colour; // not monochrome
    EXPECT_EQ(CreateIconIndirect(&info), nullptr);
    DeleteObject(colour);
    // Two bytes are too few for a 4 x 1 image at 8 bits, so that call has to be refused before the
    // bits are read.
    const BYTE bits[2] = {};
    EXPECT_EQ(CreateIcon(nullptr, 0, 1, 1, 1, bits, bits), nullptr);
    EXPECT_EQ(CreateIcon(nullptr, 4, 1, 1, 8, bits, bits), nullptr);
    DestroyIcon(b);
}

} // namespace
