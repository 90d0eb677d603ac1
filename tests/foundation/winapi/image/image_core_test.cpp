// The image value type against surfaces, whole-file I/O and the format dispatch.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/image/image.h"

namespace {

TEST(ImageCore, SurfaceConversionsAndClippedCopy)
{
    // A fresh surface is expected to be white, which is why (0, 0) reads 0xFFFFFF below although
    // only one pixel was written.
    auto s = gdi::Surface::Create(3, 2);
    s->Row(1)[2] = 0xFF123456; // the unused byte is not carried over
    gdi::Image img = gdi::Image::FromSurface(*s);
    EXPECT_EQ(img.At(2, 1), 0x123456u);
    EXPECT_EQ(img.At(0, 0), 0xFFFFFFu);
    EXPECT_FALSE(img.hasAlpha);

    gdi::Image src(2, 2);
    src.hasAlpha = true;
    src.pixels = { 0x80000001, 0x80000002, 0x80000003, 0x80000004 };
    // ToSurface drops the alpha byte as well: row 1, column 0 is pixels[2], so 0x80000003 arrives
    // as 0x000003.
    auto back = src.ToSurface();
    ASSERT_EQ(back->width, 2);
    EXPECT_EQ(back->Row(1)[0], 0x000003u);

    // Copied at (2, -1) onto a 3 x 2 surface: only source column 0, row 1 lands, at (2, 0).
    auto dst = gdi::Surface::Create(3, 2);
    // Tracking has to be on before the copy, or TakeDirty would have nothing from it to report.
    // The rectangle covers only the clipped part and its right and bottom are exclusive, so the
    // single pixel (2, 0) gives (2, 0)-(3, 1).
    dst->trackDirty = true;
    src.CopyTo(*dst, 2, -1);
    const std::uint32_t w = 0xFFFFFF;
    const std::vector<std::uint32_t> want = { w, w, 3, w, w, w };
    EXPECT_EQ(dst->storage, want);
    const RECT d = dst->TakeDirty();
    EXPECT_EQ(d.left, 2);
    EXPECT_EQ(d.top, 0);
    EXPECT_EQ(d.right, 3);
    EXPECT_EQ(d.bottom, 1);
    src.CopyTo(*dst, 5, 5); // entirely outside: nothing
    EXPECT_EQ(dst->storage, want);
}

TEST(ImageCore, ReadImageRecognisesEachFormat)
{
    const std::string dir = std::string(VN_TEST_DATA_DIR) + "/images/";
    std::string err;
    for (const char* f : { "sample.png", "sample-v3-24bpp.bmp", "icon-32-16.ico" }) {
        auto img = gdi::ReadImageFile(dir + f, &err);
        ASSERT_TRUE(img) << f << ": " << err;
        EXPECT_GT(img->width, 0);
    }
    // ReadImage gets bytes without a name, so the content alone must rule out the known formats.
    const std::vector<std::uint8_t> junk = { 'G', 'I', 'F', '8', '9', 'a' };
    EXPECT_FALSE(gdi::ReadImage(junk, &err));
    EXPECT_NE(err.find("unknown image format"), std::string::npos) << err;
    EXPECT_FALSE(gdi::ReadImageFile(dir + "missing.png", &err));
    EXPECT_NE(err.find("missing.png: cannot open"), std::string::npos) << err;
    // Errors from inside a file name the file.
    const std::string bad
        = (std::filesystem::path(VN_TEST_OUT_DIR) / "image-core-bad.bmp").string();
    std::filesystem::create_directories(VN_TEST_OUT_DIR);
    // These four bytes start like a BMP but stop short of the 14-byte file header, so the error
    // comes from the BMP reader and is then prefixed with the path.
    ASSERT_TRUE(gdi::WriteFileBytes(bad, std::vector<std::uint8_t> { 'B', 'M', 0, 0 }, &err))
        << err;
    EXPECT_FALSE(gdi::ReadBmpFile(bad, &err));
    EXPECT_EQ(err, bad + ": BMP: file is too short for the 14-byte file header");
}

TEST(ImageCore, FileSizeLimit)
{
    const std::string path
        = (std::filesystem::path(VN_TEST_OUT_DIR) / "image-core-big.bin").string();
    std::filesystem::create_directories(VN_TEST_OUT_DIR);
    ASSERT_TRUE(gdi::WriteFileBytes(path, std::vector<std::uint8_t>(100000, 7)));
    std::string err;
    // The limit is inclusive: a file of 100000 bytes fails at 99999 and is read whole at 100000.
    EXPECT_FALSE(gdi::ReadFileBytes(path, &err, 99999));
    EXPECT_NE(err.find("larger than 99999 bytes"), std::string::npos) << err;
    auto all = gdi::ReadFileBytes(path, &err, 100000);
    ASSERT_TRUE(all) << err;
    EXPECT_EQ(all->size(), 100000u);
}

} // namespace
