// Reviewed reference images: the demo drawing (without its text, which the text tests
// cover) and wide pens on every shape. Rebaseline with VN_REBASELINE=1.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "testing/image_testing.h"
#include "testing/gdi_script.h"

namespace {

// Replays two drawing scripts through gdiplay::Player and compares each resulting surface with a
// stored PNG. The demo script is read line by line and loses the lines that create, select or draw
// with fonts, while the pens script runs whole. Both tests assert that the script was found and
// ran before they compare, so a broken script is not reported as a wrong picture.
bool IsTextCall(const std::string& line)
{
    std::istringstream in(line);
    std::string first, second, third;
    in >> first >> second >> third;
    // In "Font = CreateFont ..." the call is the third word; without "=" it is the first. Fonts
    // are recognised in SelectObject by the names Font and Tilted alone, so a font under another
    // name would stay selected.
    std::string call = second == "=" ? third : first;
    return call == "CreateFont" || call == "TextOut" || call == "ExtTextOut" || call == "DrawText" ||
           (call == "SelectObject" && (second == "Font" || second == "Tilted"));
}

TEST(RasterGolden, DemoPicture)
{
    std::ifstream in(std::string(VN_ROOT_DIR) + "/tools/gdiplay/demo.gdi");
    ASSERT_TRUE(in) << "demo script missing";
    std::string script, line;
    while (std::getline(in, line))
        if (!IsTextCall(line))
            script += line + "\n";
    gdiplay::Player p;
    std::string err;
    ASSERT_TRUE(p.Run(script, &err)) << err;
    std::string msg;
    EXPECT_TRUE(gdi::CompareWithGolden(*p.Surface(), std::string(VN_GOLDEN_DIR) + "/gdi/demo_shapes.png",
                                       VN_TEST_OUT_DIR, &msg))
        << msg;
}

TEST(RasterGolden, PenWidthsOnEveryShape)
{
    std::ifstream in(std::string(VN_GOLDEN_DIR) + "/gdi/pens.gdi");
    ASSERT_TRUE(in) << "pens script missing";
    std::stringstream script;
    script << in.rdbuf();
    gdiplay::Player p;
    std::string err;
    ASSERT_TRUE(p.Run(script.str(), &err)) << err;
    std::string msg;
    EXPECT_TRUE(gdi::CompareWithGolden(*p.Surface(), std::string(VN_GOLDEN_DIR) + "/gdi/pens.png", VN_TEST_OUT_DIR,
                                       &msg))
        << msg;
}

}  // namespace
