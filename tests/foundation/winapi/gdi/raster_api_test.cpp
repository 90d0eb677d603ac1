// Device contexts, objects, bitmaps, colours and helpers: results, failures on bad
// handles and arguments, clipping, huge coordinates.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"

namespace {

// An arbitrary value that no create call in these tests returned, so the handle lookup must refuse
// it. It also gets cast to a brush handle to pass something that is not a brush.
const HDC kBadDC = reinterpret_cast<HDC>(std::intptr_t(0x4321));

TEST(Colors, ClassicSchemeAndTColor)
{
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), RGB(255, 255, 225));
    // Both ends of the index range are probed. The failure value 0 is also plain black, so a
    // caller cannot tell the two apart from the result alone.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(COLOR_COUNT), 0u);
    // The high bit marks a system colour and the low byte is its index: 0x0F is 15, COLOR_BTNFACE.
    // TColor is signed, so that bit makes such values negative, which is how they differ from
    // plain colours and from clNone.
    EXPECT_EQ(clBtnFace, TColor(0x8000000F));
    EXPECT_LT(clBtnFace, 0);
    EXPECT_EQ(ColorToRGB(clBtnShadow), 0x808080);
    // The byte order is 0x00BBGGRR, so red sits in the lowest byte.
    EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    EXPECT_GT(clNone, 0);
    EXPECT_EQ(GetSysColorBrush(99), nullptr);
    HBRUSH b = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(DeleteObject(b));   // stock: reported done, still alive
    LOGBRUSH lb;
    // GetObject returns the number of bytes it filled in, so a full-size result shows that the
    // handle still names a live brush after the delete above.
    ASSERT_EQ(GetObject(b, sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
}

TEST(DC, StateSaveRestoreAndSelection)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    HPEN red = CreatePen(PS_DASH, 1, RGB(255, 0, 0));
    // SelectObject hands back the object it replaces. It is kept so that red can be taken out of
    // the DC again before it is deleted.
    HGDIOBJ oldPen = SelectObject(dc, red);
    EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SetBkColor(dc, RGB(1, 2, 3)), RGB(255, 255, 255));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    // 7 is no background mode: the call reports 0 and must leave TRANSPARENT in force, which the
    // check after the restores depends on.
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(SetPolyFillMode(dc, WINDING), ALTERNATE);

    // The result is the depth of the save stack. Level 1 holds origin (0, 0), the red pen and
    // background (1, 2, 3); level 2 will hold the changes made next.
    EXPECT_EQ(SaveDC(dc), 1);
    SetViewportOrgEx(dc, 5, 6, nullptr);
    SelectObject(dc, GetStockObject(NULL_PEN));
    SetBkColor(dc, RGB(9, 9, 9));
    EXPECT_EQ(SaveDC(dc), 2);
    IntersectClipRect(dc, 0, 0, 1, 1);
    // A negative argument counts back from the latest save, so -1 pops level 2, while a positive
    // one names a level directly. Restoring a level also removes it, so asking for level 1 a
    // second time has nothing to find.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_TRUE(RestoreDC(dc, 1));
    EXPECT_FALSE(RestoreDC(dc, 1));   // nothing saved any more
    POINT org;
    GetViewportOrgEx(dc, &org);
    // These checks look for the values of level 1, not those of level 2 (origin (5, 6), null pen,
    // background (9, 9, 9)). A restore that stopped at the wrong level would show up here.
    EXPECT_EQ(org, (POINT{0, 0}));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), red);
    EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);

    LOGPEN lp;
    ASSERT_EQ(GetObject(red, sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, UINT(PS_DASH));
    EXPECT_EQ(lp.lopnColor, RGB(255, 0, 0));
    EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
    EXPECT_EQ(GetObjectType(red), OBJ_PEN);

    SelectObject(dc, oldPen);
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
}

// The failure value depends on what a function returns: null for handles, CLR_INVALID for colours,
// 0 or FALSE for counts, modes and drawing, and ERROR for region results. CLR_INVALID is needed
// because 0 would be a valid black.
TEST(DC, BadHandlesFailCleanly)
{
    EXPECT_EQ(CreateCompatibleDC(kBadDC), nullptr);
    EXPECT_EQ(SelectObject(kBadDC, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_EQ(GetPixel(kBadDC, 0, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(kBadDC, 0, 0, 0), CLR_INVALID);
    EXPECT_EQ(SetBkColor(kBadDC, 0), CLR_INVALID);
    EXPECT_EQ(SetROP2(kBadDC, R2_XORPEN), 0);
    EXPECT_EQ(SaveDC(kBadDC), 0);
    EXPECT_FALSE(Rectangle(kBadDC, 0, 0, 5, 5));
    EXPECT_FALSE(LineTo(kBadDC, 5, 5));
    // BLACKNESS reads no source, so the null source DC is legal and the refusal must come from the
    // destination handle.
    EXPECT_FALSE(BitBlt(kBadDC, 0, 0, 1, 1, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(GetDeviceCaps(kBadDC, HORZRES), 0);
    RECT r{0, 0, 4, 4};
    EXPECT_EQ(FillRect(kBadDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(GetClipBox(kBadDC, &r), ERROR);
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(std::intptr_t(0x99))));
    EXPECT_FALSE(DeleteObject(nullptr));
    EXPECT_EQ(GetObject(nullptr, 0, nullptr), 0);
    EXPECT_FALSE(DeleteObject(GetStockObject(99)));

    HDC dc = CreateCompatibleDC(nullptr);
    // A brush handle that is not a brush, a deleted pen, a bad polygon.
    EXPECT_EQ(FillRect(dc, &r, reinterpret_cast<HBRUSH>(kBadDC)), 0);
    HPEN p = CreatePen(PS_SOLID, 1, 0);
    // The pen is deleted while the DC still has it selected, so the DC is left holding a handle
    // that no longer resolves.
    SelectObject(dc, p);
    DeleteObject(p);
    EXPECT_TRUE(Rectangle(dc, 0, 0, 1, 1));   // a stale pen draws as the black pen
    // Handles looked up again and again are still refused once deleted.
    HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
    // The lookups give a cache every chance to remember b. The refusals that follow then show that
    // a delete also drops the remembered entry.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetObjectType(b), OBJ_BRUSH);
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_EQ(GetObjectType(b), 0u);
    EXPECT_FALSE(DeleteObject(b));
    POINT pts[1] = {{0, 0}};
    // One point makes no edge, so the count is refused even though the array is valid. The null
    // array below is refused although its count would do.
    EXPECT_FALSE(Polygon(dc, pts, 1));
    EXPECT_FALSE(Polyline(dc, pts, 1));
    EXPECT_FALSE(Polygon(dc, nullptr, 3));
    EXPECT_EQ(CreatePen(42, 1, 0), nullptr);
    // Hatch styles run from 0 to 5, so 6 is the first value out of range.
    EXPECT_EQ(CreateHatchBrush(6, 0), nullptr);
    EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(-1, 4, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 2, 32, nullptr), nullptr);
    // Both sides fit an int, but the pixels would take 2^20 * 2^20 * 4 = 2^42 bytes. A size
    // computed in 32 bits would wrap to 0 and look harmless.
    EXPECT_EQ(CreateBitmap(1 << 20, 1 << 20, 1, 32, nullptr), nullptr);
    DeleteDC(dc);
}

TEST(DC, HandlesStayExactThroughManyCreationsAndDeletions)
{
    // Enough objects to grow the handle table several times, deleted in a shuffled
    // order: every live handle is found with its kind and every deleted one refused,
    // also right after a handle of another kind was looked up and cached.
    HDC dc = CreateCompatibleDC(nullptr);
    std::vector<HGDIOBJ> live;
    // Even values of i make brushes and odd ones pens, so neighbouring handles differ in kind and
    // a lookup that lands on the wrong entry is likely to report the wrong type.
    for (int i = 0; i < 600; ++i)
        live.push_back(i % 2 ? HGDIOBJ(CreatePen(PS_SOLID, 1, COLORREF(i))) : HGDIOBJ(CreateSolidBrush(COLORREF(i))));
    std::vector<HGDIOBJ> dead;
    std::uint32_t seed = 99;
    while (!live.empty()) {
        // The unsigned arithmetic wraps by definition, and the fixed seed gives the same order in
        // each run, so a failure can be repeated. The shift below drops the low bits, which are
        // the least random ones of such a generator.
        seed = seed * 1664525u + 1013904223u;
        const std::size_t k = (seed >> 8) % live.size();
        // The DC is looked up right before and right after the delete, so the most recently found
        // handle is of another kind when the pen or brush is removed.
        ASSERT_EQ(GetObjectType(dc), DWORD(OBJ_MEMDC));
        ASSERT_TRUE(DeleteObject(live[k]));
        dead.push_back(live[k]);
        live.erase(live.begin() + std::ptrdiff_t(k));
        ASSERT_EQ(GetObjectType(dc), DWORD(OBJ_MEMDC));
        // The full sweep runs at 550, 500 and so on down to 0 live handles, 12 times in all,
        // rather than after each of the 600 deletions. Nothing is created inside the loop, so a
        // dead handle's value cannot have been given out again and must be refused.
        if (live.size() % 50 == 0) {
            for (HGDIOBJ h : live)
                ASSERT_NE(GetObjectType(h), 0u);
            for (HGDIOBJ h : dead)
                ASSERT_EQ(GetObjectType(h), 0u);
        }
    }
    DeleteDC(dc);
    EXPECT_EQ(GetObjectType(dc), 0u);
}

TEST(DC, ThreadsMakeUseAndFreeObjectsSideBySide)
{
    // Each thread draws with pens and brushes of its own while the others create and
    // delete theirs, and hands some handles to the next thread to delete: every live
    // handle keeps its kind and colour and is deleted once. (A deleted handle's value
    // may be given to another thread's new object at once, so refusals of deleted
    // handles are the single-thread test's.)
    constexpr int kThreads = 4, kRounds = 400;
    // One inbox per thread: thread t puts brushes into inbox t + 1, wrapping round at the end, and
    // empties inbox t. Access is guarded by handMutex while the threads run.
    std::vector<std::vector<HGDIOBJ>> handedOver(kThreads);
    std::mutex handMutex;
    // The workers only count their failures; the main thread asserts on the total after the joins.
    std::atomic<int> failures{0};
    auto work = [&](int t) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bmp = CreateBitmap(8, 8, 1, 32, nullptr);
        HGDIOBJ oldBmp = SelectObject(dc, bmp);
        for (int i = 0; i < kRounds; ++i) {
            // The red channel is 0, 40, 80 or 120 depending on the thread, so a brush or pen mixed
            // up with another thread's shows as a wrong pixel colour. The green channel follows
            // the round and repeats after 256 of them.
            const COLORREF colour = RGB(t * 40, i % 256, 7);
            HBRUSH brush = CreateSolidBrush(colour);
            HPEN pen = CreatePen(PS_SOLID, 1, colour);
            HGDIOBJ oldPen = SelectObject(dc, pen);
            RECT r{0, 0, 4, 4};
            FillRect(dc, &r, brush);
            if (GetPixel(dc, 1, 1) != colour || GetObjectType(brush) != OBJ_BRUSH || GetObjectType(pen) != OBJ_PEN)
                ++failures;
            // The pen has to leave the DC before it is deleted. The brush needs no such step,
            // because FillRect takes it as an argument and it is never selected.
            SelectObject(dc, oldPen);
            if (!DeleteObject(pen))
                ++failures;
            std::vector<HGDIOBJ> mine;
            {
                // Giving and taking happen under one lock, and the swap leaves the inbox empty, so
                // each handle reaches exactly one taker. The deletes run after the lock is
                // released, so they can overlap with the work of other threads.
                std::lock_guard lock(handMutex);
                handedOver[std::size_t((t + 1) % kThreads)].push_back(brush);
                mine.swap(handedOver[std::size_t(t)]);
            }
            for (HGDIOBJ h : mine) {
                // The brush usually comes from another thread's creation, so its kind and its
                // deletion must work from a thread that did not make it.
                if (GetObjectType(h) != OBJ_BRUSH || !DeleteObject(h))
                    ++failures;
            }
        }
        SelectObject(dc, oldBmp);
        DeleteObject(bmp);
        DeleteDC(dc);
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(work, t);
    for (auto& th : threads)
        th.join();
    // A brush handed over after its receiver's last swap stays in the inbox. With all threads
    // joined the lists can be read without the lock, and these deletes must succeed because nobody
    // else took the handles.
    for (auto& left : handedOver)
        for (HGDIOBJ h : left)
            EXPECT_TRUE(DeleteObject(h));
    EXPECT_EQ(failures.load(), 0);
}

TEST(Bitmaps, SelectionDescriptionAndDibSections)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // A set bit is white, highest bit first: 0xA0 is 1010, giving white, black, white, black in
    // the top row, and 0x50 is 0101, the reverse, in the second. The 0x00 bytes only pad each row
    // to two bytes.
    const BYTE bits[] = {0xA0, 0x00, 0x50, 0x00};   // 4 x 2 mono, rows WORD-aligned
    HBITMAP mono = CreateBitmap(4, 2, 1, 1, bits);
    HGDIOBJ old = SelectObject(dc, mono);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 4, 0), CLR_INVALID);   // outside the bitmap
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 1);
    EXPECT_FALSE(DeleteObject(mono));   // selected
    HDC other = CreateCompatibleDC(nullptr);
    // The bitmap is still selected into dc, so the second DC refuses it and returns null instead
    // of a previous object.
    EXPECT_EQ(SelectObject(other, mono), nullptr);   // one DC at a time
    DeleteDC(other);

    BITMAPINFO bi{};
    bi.bmiHeader.biWidth = 3;
    bi.bmiHeader.biHeight = 2;   // bottom-up
    bi.bmiHeader.biBitCount = 32;
    void* mem = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &mem, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(mem, nullptr);
    // Selecting dib also releases mono, which is what allows mono to be deleted at the end. The
    // result is not kept because old already holds the DC's first bitmap.
    SelectObject(dc, dib);
    SetPixelV(dc, 0, 0, RGB(1, 2, 3));   // top row lives last in bottom-up memory
    auto* px = static_cast<std::uint32_t*>(mem);
    // With 3 pixels per row and the bottom row first, pixel (0, 0) is at index (2 - 1 - 0) * 3 + 0
    // = 3. Memory holds 0x00RRGGBB, the reverse of a COLORREF, so RGB(1, 2, 3) reads as
    // 0x00010203.
    EXPECT_EQ(px[3], 0x00010203u);
    // A write through the pointer must be seen by GetPixel at once: the section and the DC share
    // the same memory. Index 0 is the first pixel of the bottom row, (0, 1).
    px[0] = 0x00FF0000;   // bottom-left, as the caller sees it
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 0, 0));
    BITMAP bm;
    ASSERT_EQ(GetObject(dib, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmBits, mem);

    bi.bmiHeader.biHeight = -2;   // top-down
    void* mem2 = nullptr;
    HBITMAP dib2 = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &mem2, nullptr, 0);
    SelectObject(dc, dib2);
    SetPixelV(dc, 2, 0, RGB(0, 0, 255));
    // A negative height puts the top row first, so pixel (2, 0) is at index 0 * 3 + 2 = 2, with
    // blue in the low byte.
    EXPECT_EQ(static_cast<std::uint32_t*>(mem2)[2], 0x000000FFu);
    bi.bmiHeader.biBitCount = 24;   // a layout this API does not keep
    EXPECT_EQ(CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &mem2, nullptr, 0), nullptr);
    // mem2 still held the address of dib2's pixels before the call. A failed creation must clear
    // it, so that a caller cannot take the old pointer for new memory.
    EXPECT_EQ(mem2, nullptr);

    // GetDIBits / SetDIBits round trip through a 24 bpp bottom-up layout.
    BITMAPINFO q{};
    q.bmiHeader.biWidth = 3;
    q.bmiHeader.biHeight = 2;
    q.bmiHeader.biBitCount = 24;
    // A row is 3 pixels * 3 bytes = 9 bytes, rounded up to a multiple of 4, so 12 bytes for each
    // of the two rows.
    std::vector<BYTE> buf(2 * 12);
    // At this point dc has dib2 selected, so dib is free to be read and written as a plain bitmap.
    // The result is the number of rows copied.
    EXPECT_EQ(GetDIBits(dc, dib, 0, 2, buf.data(), &q, DIB_RGB_COLORS), 2);
    EXPECT_EQ(buf[0], 0x00);   // bottom-left blue
    EXPECT_EQ(buf[2], 0xFF);   // bottom-left red
    buf[3] = 0x40;   // bottom row, second pixel: blue 0x40
    // The changed byte goes back into dib, and the same pixel is then read through the DC at (1,
    // 1). Its green and red stay 0, as the section's memory starts out zeroed.
    EXPECT_EQ(SetDIBits(dc, dib, 0, 2, buf.data(), &q, DIB_RGB_COLORS), 2);
    SelectObject(dc, dib);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0x40));

    // Putting the first bitmap back releases dib, the last of the three still selected. Without it
    // the delete of dib would be refused.
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(mono));
    EXPECT_TRUE(DeleteObject(dib));
    EXPECT_TRUE(DeleteObject(dib2));
    DeleteDC(dc);
}

TEST(DC, StockObjectsAndDcColours)
{
    struct {
        int index;
        UINT style;
        COLORREF color;
    } brushes[] = {{WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255)}, {LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192)},
                   {GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128)},  {DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64)},
                   {BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0)},       {NULL_BRUSH, BS_NULL, 0}};
    // The index is added to the failure message, since the loop alone would not tell which stock
    // brush was wrong.
    for (const auto& b : brushes) {
        LOGBRUSH lb;
        ASSERT_EQ(GetObject(GetStockObject(b.index), sizeof lb, &lb), int(sizeof lb)) << b.index;
        EXPECT_EQ(lb.lbStyle, b.style);
        EXPECT_EQ(lb.lbColor, b.color);
    }
    LOGPEN lp;
    GetObject(GetStockObject(NULL_PEN), sizeof lp, &lp);
    EXPECT_EQ(lp.lopnStyle, UINT(PS_NULL));
    GetObject(GetStockObject(WHITE_PEN), sizeof lp, &lp);
    EXPECT_EQ(lp.lopnColor, RGB(255, 255, 255));
    EXPECT_EQ(GetStockObject(-1), nullptr);

    // DC_BRUSH and DC_PEN paint in the DC's own colours.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(4, 4, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    // Both objects are selected before their colours are set, so the new colours must reach
    // objects already in use. The colours belong to the DC, not to the shared stock objects.
    SelectObject(dc, GetStockObject(DC_BRUSH));
    SelectObject(dc, GetStockObject(DC_PEN));
    SetDCBrushColor(dc, RGB(0, 200, 0));
    SetDCPenColor(dc, RGB(200, 0, 0));
    Rectangle(dc, 0, 0, 4, 4);
    // (0, 0) lies on the one-pixel border drawn by the pen and (1, 1) in the interior filled by
    // the brush.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 200, 0));
    // (HBRUSH)(COLOR_x + 1) names a system colour brush.
    RECT r{0, 0, 1, 1};
    // The added 1 keeps system colour 0 from turning into a null brush handle.
    EXPECT_NE(FillRect(dc, &r, reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_BTNSHADOW + 1))), 0);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(128, 128, 128));
    // Palette-relative colours draw as their RGB.
    EXPECT_EQ(SetPixel(dc, 3, 3, PALETTERGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(10, 20, 30));
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
}

TEST(DC, ScreenDeviceCaps)
{
    gdi::Surface* screen = gdi::ScreenSurface();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->width, 1024);
    EXPECT_EQ(screen->height, 768);
    HDC s = gdi::CreateSurfaceDC(gdi::DCKind::Screen, nullptr, screen, POINT{}, std::nullopt);
    EXPECT_EQ(GetDeviceCaps(s, HORZRES), 1024);
    EXPECT_EQ(GetDeviceCaps(s, VERTRES), 768);
    EXPECT_EQ(GetDeviceCaps(s, BITSPIXEL), 24);
    EXPECT_EQ(GetDeviceCaps(s, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(s, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(s, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(s, TECHNOLOGY), DT_RASDISPLAY);
    // Devices with more than 8 bits per pixel report -1 here rather than a number of colours.
    EXPECT_EQ(GetDeviceCaps(s, NUMCOLORS), -1);
    HBITMAP b = CreateCompatibleBitmap(s, 4, 4);
    BITMAP bm;
    GetObject(b, sizeof bm, &bm);
    // The compatible bitmap takes its depth from the DC it was made for, so it must agree with
    // BITSPIXEL above.
    EXPECT_EQ(bm.bmBitsPixel, 24);
    DeleteObject(b);
    DeleteDC(s);
}

// Renders f on a 40 x 30 bitmap, with or without an elliptic clip.
std::vector<COLORREF> Draw(const std::function<void(HDC)>& f, bool clip)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(40, 30, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
    HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255));
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    // The origin shifts what f draws by (2, 1), but a clip region is in device coordinates and
    // does not move with it. The caller can therefore test the same ellipse directly against
    // bitmap positions.
    SetViewportOrgEx(dc, 2, 1, nullptr);
    if (clip) {
        HRGN r = CreateEllipticRgn(5, 3, 33, 27);
        SelectClipRgn(dc, r);
        // SelectClipRgn keeps a copy of the region, so the handle can be deleted before anything
        // is drawn.
        DeleteObject(r);
    }
    f(dc);
    std::vector<COLORREF> px;
    // The clip and the origin are removed before reading. Otherwise pixels outside the ellipse
    // would read as CLR_INVALID and the others would be shifted by (2, 1).
    SelectClipRgn(dc, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    // Pixels are stored row by row, so (x, y) is at index y * 40 + x, as the caller expects.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            px.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    // The pen and brush are replaced by the stock ones the DC began with, so that neither is
    // selected when it is deleted.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(bm);
    DeleteDC(dc);
    return px;
}

TEST(Clipping, ClippedDrawingIsTheUnclippedPictureInsideTheClip)
{
    const std::pair<const char*, std::function<void(HDC)>> shapes[] = {
        {"Rectangle", [](HDC dc) { Rectangle(dc, -3, 2, 30, 25); }},
        {"Ellipse", [](HDC dc) { Ellipse(dc, 1, -4, 38, 20); }},
        {"RoundRect", [](HDC dc) { RoundRect(dc, 4, 4, 36, 29, 12, 9); }},
        {"Pie", [](HDC dc) { Pie(dc, 0, 0, 36, 28, 36, 0, 0, 14); }},
        {"Chord", [](HDC dc) { Chord(dc, 0, 0, 36, 28, 36, 0, 0, 28); }},
        {"Arc", [](HDC dc) { Arc(dc, 0, 0, 36, 28, 0, 0, 36, 14); }},
        {"Polyline", [](HDC dc) {
             POINT p[] = {{-5, -5}, {30, 12}, {3, 26}, {44, 20}};
             Polyline(dc, p, 4);
         }},
        {"Polygon", [](HDC dc) {
             POINT p[] = {{2, 2}, {35, 8}, {10, 27}, {30, 27}};
             Polygon(dc, p, 4);
         }},
        {"FillRect", [](HDC dc) {
             RECT r{-10, -10, 50, 50};
             FillRect(dc, &r, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
         }},
    };
    // This must be the same ellipse as the one in Draw: it decides which pixels should match the
    // unclipped picture.
    HRGN clip = CreateEllipticRgn(5, 3, 33, 27);
    for (const auto& [name, f] : shapes) {
        std::vector<COLORREF> whole = Draw(f, false), clipped = Draw(f, true);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                // Outside the clip the expected colour is white because a bitmap made by
                // CreateBitmap without bits starts white here. Inside it the pixels must match
                // exactly, hatch pattern included, so the pattern must not be aligned to the clip.
                COLORREF want = PtInRegion(clip, x, y) ? whole[std::size_t(y * 40 + x)] : RGB(255, 255, 255);
                ASSERT_EQ(clipped[std::size_t(y * 40 + x)], want) << name << " at " << x << "," << y;
            }
    }
    DeleteObject(clip);
}

TEST(FocusRect, DrawnTwiceRestoresThePixels)
{
    for (bool clipped : {false, true}) {
        std::vector<COLORREF> before, after;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bm = CreateBitmap(30, 20, 1, 32, nullptr);
        HGDIOBJ old = SelectObject(dc, bm);
        // Neighbouring pixels get different colours, so a shifted or partly restored frame is
        // noticed. x * 8 reaches 232 and y * 12 reaches 228, within a byte; x * y reaches 551 and
        // needs the mask.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                SetPixelV(dc, x, y, RGB(x * 8, y * 12, (x * y) & 0xFF));
        auto grab = [&](std::vector<COLORREF>& v) {
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 30; ++x)
                    v.push_back(GetPixel(dc, x, y));
        };
        grab(before);
        SetViewportOrgEx(dc, 1, 2, nullptr);
        // In device coordinates the clip is (1, 2)-(13, 11) and the frame (3, 3)-(26, 17). The
        // clip cuts off the right and bottom sides but keeps the top left corner, so the dot
        // checks below hold in both passes.
        if (clipped)
            IntersectClipRect(dc, 0, 0, 12, 9);
        RECT r{2, 1, 25, 15};
        DrawFocusRect(dc, &r);
        SelectClipRgn(dc, nullptr);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        // The origin (1, 2) moves the frame's corner (2, 1) to bitmap pixel (3, 3). Only alternate
        // pixels are inverted, so the next one, (4, 3), keeps its colour.
        EXPECT_NE(GetPixel(dc, 3, 3), before[3 * 30 + 3]);   // the first dot of the frame
        EXPECT_EQ(GetPixel(dc, 4, 3), before[3 * 30 + 4]);
        // Origin and clip were reset to read the pixels and must be set again exactly as before.
        // The second drawing undoes the first by inverting the same dots; with another clip it
        // would leave or add some.
        SetViewportOrgEx(dc, 1, 2, nullptr);
        if (clipped)
            IntersectClipRect(dc, 0, 0, 12, 9);
        DrawFocusRect(dc, &r);
        SelectClipRgn(dc, nullptr);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        grab(after);
        EXPECT_EQ(before, after) << (clipped ? "clipped" : "unclipped");
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
}

TEST(Clipping, ClipBoxAndRegionModes)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(20, 10, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    RECT box;
    // Without a clip region the box is the whole bitmap.
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 20, 10}));
    SetViewportOrgEx(dc, 5, 0, nullptr);
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{-5, 0, 15, 10}));   // logical coordinates
    EXPECT_EQ(IntersectClipRect(dc, 0, 0, 4, 4), SIMPLEREGION);
    GetClipBox(dc, &box);
    // The rectangle is given in logical coordinates, so on the bitmap the clip covers x from 5 to
    // 9, exclusive.
    EXPECT_EQ(box, (RECT{0, 0, 4, 4}));
    HRGN r = CreateRectRgn(12, 0, 14, 2);   // device coordinates
    // The added piece covers device x from 12 to 14, exclusive, apart from the first one, so the
    // union needs two rectangles and is complex.
    EXPECT_EQ(ExtSelectClipRgn(dc, r, RGN_OR), COMPLEXREGION);
    // Logical x 7 is device x 12, inside the added piece. Logical x 5 is device x 10, in the gap
    // between the two.
    EXPECT_TRUE(PtVisible(dc, 7, 1));
    EXPECT_FALSE(PtVisible(dc, 5, 1));
    // This removes precisely the first piece. The remaining one is a single rectangle, hence
    // simple again.
    EXPECT_EQ(ExcludeClipRect(dc, 0, 0, 4, 4), SIMPLEREGION);
    EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
    // A null region is only meaningful with RGN_COPY, where it removes the clip; combining with it
    // is an error.
    EXPECT_EQ(ExtSelectClipRgn(dc, nullptr, RGN_AND), ERROR);
    EXPECT_EQ(GetClipRgn(dc, r), 0);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    // The rectangle lies wholly outside the 20 x 10 bitmap, so nothing remains visible. The
    // drawing call after it must still report success, as having nothing to paint is no failure.
    EXPECT_EQ(IntersectClipRect(dc, 30, 30, 40, 40), NULLREGION);
    EXPECT_FALSE(Rectangle(dc, 0, 0, 0, 0) == FALSE);
    DeleteObject(r);
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
}

TEST(Geometry, HugeCoordinatesClipWithoutOverflow)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(16, 16, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    // The value fits an int, but a width of big - (-big) = 4000000000 does not, so sizes and
    // products have to be computed in a wider type. The pie's two rays lie almost together on the
    // right, and its counterclockwise sweep covers nearly the full ellipse.
    const int big = 2000000000;
    // The canvas lies deep inside these shapes: all of it is filled.
    for (auto f : std::initializer_list<std::function<void()>>{
             [&] { Ellipse(dc, -big, -big, big, big); },
             [&] { RoundRect(dc, -big, -big, big, big, big, big); },
             [&] { Rectangle(dc, -big, -big, big, big); },
             [&] { Pie(dc, -big, -big, big, big, big, -1, big, 0); },
             [&] {
                 POINT p[] = {{-big, -big}, {big, -big}, {big, big}, {-big, big}};
                 Polygon(dc, p, 4);
             }}) {
        // The canvas is made white before each shape, so black left by the previous one cannot
        // pass for a correct fill.
        PatBlt(dc, 0, 0, 16, 16, WHITENESS);
        f();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(GetPixel(dc, x, y), RGB(0, 0, 0)) << x << "," << y;
    }
    PatBlt(dc, 0, 0, 16, 16, WHITENESS);
    MoveToEx(dc, -big, 5, nullptr);
    LineTo(dc, big, 5);
    MoveToEx(dc, -big, -big, nullptr);
    LineTo(dc, big, big);   // the diagonal through the canvas
    // The current position (big, big) now maps to device 4000000000, more than an int can hold,
    // while the end point maps to (0, 0). The line therefore still runs along the same diagonal.
    SetViewportOrgEx(dc, big, big, nullptr);
    LineTo(dc, -big, -big);   // positions past 32 bits
    SetViewportOrgEx(dc, 0, 0, nullptr);
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(GetPixel(dc, x, 5), RGB(0, 0, 0));
        EXPECT_EQ(GetPixel(dc, x, x), RGB(0, 0, 0));
    }
    // Regions keep to +-2^27; curved ones taller than 2^20 rows are refused.
    HRGN r = CreateRectRgn(-big, -big, big, 4);
    RECT box;
    EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
    // Three sides are cut to the limit, while the bottom at 4 is within range and stays exact.
    EXPECT_EQ(box, (RECT{-(1 << 27), -(1 << 27), 1 << 27, 4}));
    DeleteObject(r);
    EXPECT_EQ(CreateEllipticRgn(-big, -big, big, 4), nullptr);
    // Only the height counts for the refusal: this ellipse is just as wide but has 600 rows. Its
    // centre (0, 300) must be inside, while in the top row the curve does not reach the left
    // limit.
    HRGN e = CreateEllipticRgn(-big, 0, big, 600);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(PtInRegion(e, 0, 300));
    EXPECT_FALSE(PtInRegion(e, -(1 << 27), 0));
    DeleteObject(e);
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
}

TEST(Helpers, MulDivAndRects)
{
    EXPECT_EQ(MulDiv(10, 3, 4), 8);     // 7.5 rounds away from zero
    EXPECT_EQ(MulDiv(-10, 3, 4), -8);
    EXPECT_EQ(MulDiv(10, -3, -4), 8);
    // Results go to the nearest integer: 7 / 3 = 2.33 gives 2 and 8 / 3 = 2.67 gives 3.
    EXPECT_EQ(MulDiv(7, 1, 3), 2);
    EXPECT_EQ(MulDiv(8, 1, 3), 3);
    // The product is 2^60, so it must be held in 64 bits even though the final result fits in 32.
    EXPECT_EQ(MulDiv(1 << 30, 1 << 30, 1 << 30), 1 << 30);   // 64-bit product
    EXPECT_EQ(MulDiv(5, 5, 0), -1);
    // 2^30 * 8 is 2^33. The failure value -1 is the same as for a zero divisor.
    EXPECT_EQ(MulDiv(1 << 30, 8, 1), -1);   // does not fit

    RECT a{0, 0, 10, 10}, b{5, 5, 15, 15}, c;
    EXPECT_TRUE(IntersectRect(&c, &a, &b));
    EXPECT_EQ(c, (RECT{5, 5, 10, 10}));
    RECT far{20, 20, 30, 30};
    // On failure the result is not left as it was: c held (5, 5, 10, 10) and must now be empty.
    EXPECT_FALSE(IntersectRect(&c, &a, &far));
    EXPECT_TRUE(IsRectEmpty(&c));
    EXPECT_TRUE(UnionRect(&c, &a, &b));
    EXPECT_EQ(c, (RECT{0, 0, 15, 15}));
    // The amounts apply to both sides: x shrinks by 2 at each end, 0..15 to 2..13, and y grows by
    // 1 at each end, 0..15 to -1..16.
    EXPECT_TRUE(InflateRect(&c, -2, 1));
    EXPECT_EQ(c, (RECT{2, -1, 13, 16}));
    EXPECT_TRUE(OffsetRect(&c, 1, 1));
    EXPECT_EQ(c, (RECT{3, 0, 14, 17}));
    EXPECT_TRUE(PtInRect(&a, POINT{0, 9}));
    EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));   // right edge excluded
    EXPECT_TRUE(EqualRect(&a, &a));
    EXPECT_FALSE(EqualRect(&a, &b));
    EXPECT_TRUE(SetRect(&c, 1, 2, 3, 4));
    EXPECT_EQ(c, (RECT{1, 2, 3, 4}));
    RECT cut{0, 0, 4, 10};
    // The cut spans the full height of a, so what remains is itself a rectangle, which is the
    // condition for anything to be removed.
    EXPECT_TRUE(SubtractRect(&c, &a, &cut));
    EXPECT_EQ(c, (RECT{4, 0, 10, 10}));
    EXPECT_FALSE(InflateRect(nullptr, 1, 1));
    EXPECT_FALSE(PtInRect(nullptr, POINT{}));
}

}  // namespace

// DIB sections below 24 bits keep their depth: whatever is drawn becomes the nearest
// colour of the table (indexed) or 5 bits per channel (16 bpp).
TEST(Bitmaps, LowDepthDibSectionsKeepTheirColours)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // BITMAPINFO has room for only one colour, so the buffer is sized for the header and four
    // entries. Writing table[1] and table[2] relies on that extra space.
    std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + 4 * sizeof(RGBQUAD));
    auto* bi = reinterpret_cast<BITMAPINFO*>(info.data());
    bi->bmiHeader = BITMAPINFOHEADER{};
    bi->bmiHeader.biWidth = 4;
    bi->bmiHeader.biHeight = 3;
    bi->bmiHeader.biBitCount = 4;
    bi->bmiHeader.biClrUsed = 3;
    RGBQUAD* table = bi->bmiColors;
    // RGBQUAD lists blue, green, red and a reserved byte, so the 200 in third place of the next
    // entry is red.
    table[0] = RGBQUAD{0, 0, 0, 0};         // black
    table[1] = RGBQUAD{0, 0, 200, 0};       // red 200
    table[2] = RGBQUAD{255, 255, 255, 0};   // white
    // The pointer starts as something other than null, so the check below shows that the call
    // itself cleared it.
    void* mem = reinterpret_cast<void*>(1);
    HBITMAP dib = CreateDIBSection(dc, bi, DIB_RGB_COLORS, &mem, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(mem, nullptr);   // not the caller's memory at this depth
    HGDIOBJ old = SelectObject(dc, dib);
    EXPECT_EQ(GetPixel(dc, 3, 2), RGB(0, 0, 0));   // index 0
    SetPixelV(dc, 0, 0, RGB(250, 10, 10));
    // Red 200 is nearest: its squared distance is 50^2 + 10^2 + 10^2 = 2700, against 62700 for
    // black and far more for white.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(200, 0, 0));
    HBRUSH br = CreateSolidBrush(RGB(180, 180, 180));
    RECT r{1, 0, 3, 2};
    FillRect(dc, &r, br);
    DeleteObject(br);
    // Grey 180 is 75 per channel away from white and 180 from black, so the fill becomes white.
    // Pixel (3, 1) stays black because the right edge of the rectangle is excluded.
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 3, 1), RGB(0, 0, 0));
    // Blits map too.
    HDC src = CreateCompatibleDC(nullptr);
    HBITMAP colour = CreateBitmap(1, 1, 1, 32, nullptr);
    HGDIOBJ oldSrc = SelectObject(src, colour);
    // The source is a 32 bpp bitmap and keeps 150 as it is. The mapping happens when the blit
    // writes to the section, where 200 is closer than 0.
    SetPixelV(src, 0, 0, RGB(150, 0, 0));
    BitBlt(dc, 3, 0, 1, 1, src, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(dc, 3, 0), RGB(200, 0, 0));
    SelectObject(src, oldSrc);
    DeleteObject(colour);
    DeleteDC(src);
    RGBQUAD got[4]{};
    // Four entries are asked for but the table has three, and the result counts those copied.
    EXPECT_EQ(GetDIBColorTable(dc, 0, 4, got), 3u);
    EXPECT_EQ(got[1].rgbRed, 200);
    BITMAP bm;
    ASSERT_EQ(GetObject(dib, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmBitsPixel, 4);
    SelectObject(dc, old);
    DeleteObject(dib);

    // 16 bpp: 5-5-5, expanded as the BMP codec reads it.
    bi->bmiHeader.biBitCount = 16;
    bi->bmiHeader.biClrUsed = 0;
    HBITMAP d16 = CreateDIBSection(dc, bi, DIB_RGB_COLORS, nullptr, nullptr, 0);
    ASSERT_NE(d16, nullptr);
    old = SelectObject(dc, d16);
    SetPixelV(dc, 1, 1, RGB(0x80, 0x07, 0xFF));
    // Each channel keeps its top 5 bits and is widened again: 0x80 gives 16 of 31, which becomes
    // 132; 0x07 gives 0; 0xFF gives 31, which becomes 255.
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(132, 0, 255));
    EXPECT_EQ(GetDIBColorTable(dc, 0, 4, got), 0u);
    SelectObject(dc, old);
    DeleteObject(d16);

    // A table larger than the depth allows is refused.
    bi->bmiHeader.biBitCount = 1;
    bi->bmiHeader.biClrUsed = 3;
    EXPECT_EQ(CreateDIBSection(dc, bi, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
    DeleteDC(dc);
}
