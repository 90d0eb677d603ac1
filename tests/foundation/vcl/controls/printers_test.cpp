// The printer's fonts: the scalable installed faces, read once and kept in one list.
#include <gtest/gtest.h>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/printers.h"
#include "foundation/winapi/text/text.h"
#include "foundation/winapi/user/user.h"

using namespace vcl;

namespace {

int NoteType(const LOGFONT* lf, const TEXTMETRIC*, DWORD fontType, LPARAM lParam)
{
    auto* raster = reinterpret_cast<TStringList*>(lParam);
    if ((fontType & RASTER_FONTTYPE) && raster->IndexOf(lf->lfFaceName) < 0)
        raster->Add(lf->lfFaceName);
    return 1;
}

TEST(Printer, FontsAreTheScalableFacesOfTheScreen)
{
    ASSERT_TRUE(user::SelectBackend("headless"));
    TStrings* fonts = Printer()->GetFonts();
    TStrings* screen = GetScreen()->GetFonts();
    ASSERT_GT(fonts->GetCount(), 0);
    // Every printer face is a screen face; the raster faces are not printer faces.
    for (int i = 0; i < fonts->GetCount(); ++i)
        EXPECT_GE(screen->IndexOf(fonts->Get(i)), 0) << fonts->Get(i);
    TStringList raster;
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesEx(dc, &lf, &NoteType, reinterpret_cast<LPARAM>(&raster), 0);
    ReleaseDC(nullptr, dc);
    ASSERT_GT(raster.GetCount(), 0) << "the library's fonts include raster faces";
    for (int i = 0; i < raster.GetCount(); ++i) {
        // A family with a raster face and a scalable one (a TrueType stand-in) stays.
        bool scalableToo = false;
        LOGFONT one{};
        one.lfCharSet = DEFAULT_CHARSET;
        snprintf(one.lfFaceName, sizeof one.lfFaceName, "%s", raster.Get(i).c_str());
        HDC d = GetDC(nullptr);
        EnumFontFamiliesEx(
            d, &one,
            [](const LOGFONT*, const TEXTMETRIC*, DWORD t, LPARAM p) {
                if (!(t & RASTER_FONTTYPE))
                    *reinterpret_cast<bool*>(p) = true;
                return 1;
            },
            reinterpret_cast<LPARAM>(&scalableToo), 0);
        ReleaseDC(nullptr, d);
        EXPECT_EQ(fonts->IndexOf(raster.Get(i)) >= 0, scalableToo) << raster.Get(i);
    }
    // The same list object on every read; sorted.
    EXPECT_EQ(Printer()->GetFonts(), fonts);
    for (int i = 1; i < fonts->GetCount(); ++i)
        EXPECT_LE(fonts->Get(i - 1), fonts->Get(i));
    EXPECT_GE(gdi::FontGeneration(), 1u);
    DoneApplication();
    user::Shutdown();
}

}  // namespace
