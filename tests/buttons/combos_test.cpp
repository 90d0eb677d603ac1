// The colour and font combo boxes: the colour table, list building with its options
// and user colours (bounded), ColorValue and FontName before and after the list and
// through a form file, the font filters, and their pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "buttons/combos.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/vcl/core/properties.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

// Checks the colour and font combo boxes against a headless driver, with no real display. Each
// test gets a fresh driver, puts its combos on a form, and drives them through properties or
// through simulated mouse and key input. Input and painting take effect when the message queue is
// pumped, so tests call Pump before they look at results. Forms are freed inside the test, while
// the application and driver that TearDown dismantles still exist.
class CombosTest : public ::testing::Test {
protected:
    // A failed assertion here makes gtest skip the test body, so no test runs without a working
    // driver; TearDown still runs.
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
    }
    // The application goes first, while the driver is still there, and the user layer is shut down
    // last, so the next test starts from nothing.
    void TearDown() override
    {
        DoneApplication();
        driver.reset();
        user::Shutdown();
    }
    // The client size is set after the outer bounds, so w and h hold exactly whatever the frame
    // takes. The form is already showing on return, so a combo parented to it afterwards joins a
    // live form. Application owns the form, but tests free it themselves.
    TForm* NewForm(int w, int h)
    {
        auto* f = new TForm(Application);
        f->SetBounds(100, 100, 300, 300);
        f->SetClientWidth(w);
        f->SetClientHeight(h);
        f->Show();
        Pump();
        return f;
    }
    void Pump() { Application->ProcessMessages(); }
    std::unique_ptr<user::HeadlessDriver> driver;
};

// Every entry of the colour groups, by name and value, in list order.
TEST_F(CombosTest, ColourTableHoldsEveryNamedColour)
{
    // Values are TColor numbers, blue in the high byte and red in the low one: Maroon=000080 is
    // half red, Navy=800000 half blue. One long string checks spelling, value and order together.
    const std::string expectStd = "Black=000000 Maroon=000080 Green=008000 Olive=008080 Navy=800000 "
        "Purple=800080 Teal=808000 Gray=808080 Silver=C0C0C0 Red=0000FF Lime=00FF00 Yellow=00FFFF "
        "Blue=FF0000 Fuchsia=FF00FF Aqua=FFFF00 White=FFFFFF ";
    const std::string expectExtra = "Aliceblue=FFF8F0 Anitquewhite=D7EBFA Aquamarine=D4FF7F Azure=FFFFF0 "
        "Beige=DCF5F5 Bisque=C4E4FF Blancedalmomd=CDEBFF Blueviolet=E22B8A Brown=2A2AA5 Burlywood=87B8DE "
        "Cadetblue=A09E5F Chartreuse=00FF7F Chocolate=1E69D2 Coral=507FFF Cornflowerblue=ED9564 "
        "Cornsilk=DCF8FF Crimson=3C14DC Darkblue=8B0000 Darkcyan=8B8B00 Darkgoldenrod=0B86B8 "
        "Darkgray=A9A9A9 Darkgreen=006400 Darkkhaki=6BB7BD Darkmagenta=8B008B Darkolivegreen=2F6B55 "
        "Darkorange=008CFF Darkorchid=CC3299 Darkred=00008B Darksalmon=7A96E9 Darkseagreen=8FBC8F "
        "Darkslateblue=8B3D48 Darkslategray=4F4F2F Darkturquoise=D1CE00 Darkviolet=D30094 "
        "Deeppink=9314FF Deepskyblue=FFBF00 Dimgray=696969 Dodgerblue=FF901E Firebrick=2222B2 "
        "Floralwhite=F0FAFF Forestgreen=228B22 Gainsboro=DCDCDC Ghostwhite=FFF8F8 Gold=00D7FF "
        "Goldenrod=20A5DA Greenyellow=2FFFAD Honeydew=F0FFF0 Hotpink=B469FF Indianred=5C5CCD "
        "Indigo=82004B Ivory=F0FFFF Khaki=8CE6F0 Lavender=FAE6E6 Lavenderblush=F5F0FF Lawngreen=00FC7C "
        "Lemonciffon=CDFAFF Lightblue=E6D8AD Lightcoral=8080F0 Lightcyan=FFFFE0 "
        "Lightgoldenrodyellow=D2FAFA Lightgreen=90EE90 Lightgray=D3D3D3 Lightpink=C1B6FF "
        "Lightsalmon=7AA0FF Lightseagreen=AAB220 Lightskyblue=FACE87 Lightslategray=998877 "
        "Lightsteelblue=DEC4B0 Lightyellow=E0FFFF Limegreen=32CD32 Linen=E6F0FA Mediumaquamarine=AACD66 "
        "Mediumblue=CD0000 Mediumorchid=D355BA Mediumpurple=DB7093 Mediumseagreen=71B33C "
        "Mediumslateblue=EE687B Mediumspringgreen=9AFA00 Mediumturquoise=CCD148 Mediumvioletred=8515C7 "
        "Midnightblue=701919 Mintcream=FAFFF5 Mistyrose=E1E4FF Moccasin=B5E4FF Navajowhite=ADDEFF "
        "Oldlace=E6F5FD Olivedrab=238E6B Orange=00A5FF Orangered=0045FF Orchid=D670DA "
        "Palegoldenrod=AAE8EE Palegreen=98FB98 Paleturquoise=EEEEAF Palevioletred=9370DB "
        "Papayawhip=D5EFFF Peachpuff=B9DAFF Peru=3F85CD Pink=CBC0FF Plum=DDA0DD Powderblue=E6E0B0 "
        "Rosybrown=8F8FBC Royalblue=E16941 Saddlebrown=13458B Salmon=7280FA Sandybrown=60A4F4 "
        "Seagreen=578B2E Seashell=EEF5FF Sienna=2D52A0 Skyblue=EBCE87 Slateblue=CD5A6A Slategray=908070 "
        "Snow=FAFAFF Springgreen=7FFF00 Steelblue=B48246 Tan=8CB4D2 Thistle=D8BFD8 Tomato=4763FF "
        "Turquoise=D0E040 Violet=EE82EE Wheat=B3DEF5 Whitesmoke=F5F5F5 Yellowgreen=32CD9A ";
    // The position in this array is part of the expectation: entry i must have the value
    // 0x80000000 | i. clWindow stands at 5, so its colour must be 0x80000005.
    const char* sys[] = {"clScrollBar", "clBackground", "clActiveCaption", "clInactiveCaption", "clMenu",
        "clWindow", "clWindowFrame", "clMenuText", "clWindowText", "clCaptionText", "clActiveBorder",
        "clInactiveBorder", "clAppWorkSpace", "clHighlight", "clHighlightText", "clBtnFace", "clBtnShadow",
        "clGrayText", "clBtnText", "clInactiveCaptionText", "clBtnHighlight", "cl3DDkShadow", "cl3DLight",
        "clInfoText", "clInfoBk"};
    // Writes a table in the form of the expected strings, each entry followed by a space, which is
    // why those strings end in one. %06X pads short values, so Red comes out as 0000FF, and eight
    // digits still fit the buffer.
    auto text = [](const std::vector<TvnNamedColor>& t) {
        std::string out;
        char buf[16];
        for (const TvnNamedColor& c : t) {
            std::snprintf(buf, sizeof buf, "%06X", unsigned(c.Color));
            out += std::string(c.Name) + "=" + buf + " ";
        }
        return out;
    };
    EXPECT_EQ(text(vnStdColors()), expectStd);
    EXPECT_EQ(text(vnExtraColors()), expectExtra);
    EXPECT_EQ(vnExtraColors().size(), 122u);
    ASSERT_EQ(vnVelmontColors().size(), 1u);
    EXPECT_STREQ(vnVelmontColors()[0].Name, "VelmontSoft");
    EXPECT_EQ(vnVelmontColors()[0].Color, TColor(0xFF99FF));
    // An assertion and not an expectation, because the loop below indexes 25 entries.
    ASSERT_EQ(vnSysColors().size(), 25u);
    for (int i = 0; i < 25; ++i) {
        EXPECT_STREQ(vnSysColors()[std::size_t(i)].Name, sys[i]);
        EXPECT_EQ(vnSysColors()[std::size_t(i)].Color, TColor(0x80000000u | unsigned(i)));
    }
    // The default options list standard, extra and system colours: 163 items.
    TForm* f = NewForm(200, 100);
    auto* c = new TvnColorComboBox(f);
    c->Parent = f;
    EXPECT_EQ(c->GetCount(), 16 + 122 + 25);
    c->ColorOptions = TnvColorMode{vnmNames, vnmStdColors, vnmExtraColors, vnmVelmontColor, vnmSysColors};
    // Adding the one Velmont colour to the 163 default items gives 164.
    EXPECT_EQ(c->GetCount(), 164);
    // Groups follow one another in the list: standard colours take 0 to 15, extra ones 16 to 137,
    // so the Velmont colour lands on 138 and system colours start at 139.
    EXPECT_EQ(c->GetItems()->Get(138), "VelmontSoft");
    f->Free();
}

TEST_F(CombosTest, OptionsAndUserColours)
{
    TForm* f = NewForm(200, 100);
    auto* c = new TvnColorComboBox(f);
    c->Parent = f;
    // No group and no look: completed to standard colours shown as swatches.
    c->ColorOptions = TnvColorMode{};
    // The property reads back the completed set, not the empty one that was assigned.
    EXPECT_EQ(c->ColorOptions.get(), (TnvColorMode{vnmColors, vnmStdColors}));
    EXPECT_EQ(c->GetCount(), 16);
    // User colours: asked in turn until the handler says no more.
    std::vector<int> asked;
    // n counts the calls from 0, and name and col must arrive with their defaults each time, not
    // with what the previous call left. The handler fills in a name and colour even when it
    // answers no, and that third entry must not be listed.
    c->OnUserColor = [&](TObject*, int n, std::string& name, TColor& col, bool& add) {
        asked.push_back(n);
        EXPECT_EQ(name, "-User-");
        EXPECT_EQ(col, TColor(0));
        add = n < 2;
        name = "Mine " + std::to_string(n);
        col = n == 1 ? TColor(0x0000FF) : TColor(0x123456);
    };
    // Assigning the options builds the list and so runs the handler, which has to be in place by
    // now. The exact sequence 0, 1, 2 also shows that one assignment asks only once.
    c->ColorOptions = TnvColorMode{vnmColors, vnmNames, vnmStdColors, vnmOtherColors};
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
    // 16 standard colours plus "Mine 0" at index 16 and "Mine 1" at 17.
    EXPECT_EQ(c->GetCount(), 18);
    EXPECT_EQ(c->GetItems()->Get(17), "Mine 1");
    // A repeated value selects the first item that has it.
    int changes = 0;
    c->OnChange = [&](TObject*) { ++changes; };
    // Both Red, at index 9, and "Mine 1", at 17, have this value; the lower index wins.
    c->ColorValue = TColor(0x0000FF);
    EXPECT_EQ(c->ItemIndex.get(), 9);
    EXPECT_EQ(changes, 1);
    c->ColorValue = TColor(0x777777);   // not listed: nothing, and 0
    EXPECT_EQ(c->ItemIndex.get(), -1);
    EXPECT_EQ(c->ColorValue.get(), TColor(0));
    // A handler that never stops is cut at the limit.
    c->OnUserColor = [&](TObject*, int, std::string&, TColor&, bool&) {};
    // The empty handler leaves add as it came in, which counts as yes, so only the limit ends the
    // asking. ResetColor rebuilds the list with the new handler; the options still include the
    // user colours.
    c->ResetColor();
    EXPECT_EQ(c->GetCount(), 16 + kvnMaxUserColors);
    f->Free();
}

TEST_F(CombosTest, PickingByMouseAndKeysChangesTheColour)
{
    TForm* f = NewForm(220, 220);
    auto* c = new TvnColorComboBox(f);
    c->Parent = f;
    c->SetBounds(10, 10, 160, 0);
    c->ColorOptions = TnvColorMode{vnmColors, vnmNames, vnmStdColors};
    std::vector<TColor> seen;
    int clicks = 0;
    // Reads the colour inside the event, so the test also proves that ColorValue is already the
    // new one when OnChange fires.
    c->OnChange = [&](TObject*) { seen.push_back(c->ColorValue.get()); };
    c->OnClick = [&](TObject*) { ++clicks; };
    Pump();
    // The driver takes screen coordinates, so the client point is converted first.
    POINT p = c->ClientToScreen(POINT{20, 5});
    driver->MoveTo(p.x, p.y);
    driver->Press();
    driver->Release();
    Pump();
    // The keys that follow depend on an open list: with it closed, each Down would change the
    // colour at once, as the later step shows.
    ASSERT_TRUE(c->DroppedDown.get());
    driver->PressKey(VK_DOWN);
    driver->PressKey(VK_DOWN);
    driver->PressKey(VK_RETURN);
    Pump();
    EXPECT_FALSE(c->DroppedDown.get());
    // The stored 0 selected Black at first: two down from it is Green.
    EXPECT_EQ(c->ColorValue.get(), TColor(0x008000));
    driver->PressKey(VK_DOWN);   // closed: the next colour at once
    Pump();
    // The two Downs in the open list report nothing by themselves; Enter reports Green once. The
    // Down on the closed combo then moves on to Olive. The click count matches: one per pick, none
    // for the mouse click that opened the list.
    EXPECT_EQ(seen, (std::vector<TColor>{TColor(0x008000), TColor(0x008080)}));
    EXPECT_EQ(clicks, 2);
    f->Free();
}

TEST_F(CombosTest, FontFiltersAndNames)
{
    struct Case {
        TvnFontType option;
        BYTE charset, pitchFamily;
        DWORD type;
        bool passes;
    } cases[] = {
        {vnftWindowsOnly, ANSI_CHARSET, 0, TRUETYPE_FONTTYPE, true},
        {vnftWindowsOnly, SYMBOL_CHARSET, 0, TRUETYPE_FONTTYPE, false},
        {vnftSymbolOnly, SYMBOL_CHARSET, 0, 0, true},
        {vnftOEMOnly, OEM_CHARSET, 0, 0, true},
        {vnftNoOEM, OEM_CHARSET, 0, 0, false},
        {vnftTrueTypeOnly, ANSI_CHARSET, 0, RASTER_FONTTYPE, false},
        {vnftScaleableOnly, ANSI_CHARSET, 0, DEVICE_FONTTYPE, true},
        {vnftScaleableOnly, ANSI_CHARSET, 0, RASTER_FONTTYPE, false},
        {vnftFixedOnly, ANSI_CHARSET, 0x31, 0, true},
        {vnftFixedOnly, ANSI_CHARSET, 0x22, 0, false},
        {vnftRomanOnly, ANSI_CHARSET, 0x30, 0, true},   // bit tests: modern passes as roman
        {vnftSwissOnly, ANSI_CHARSET, 0x10, 0, false},
        {vnftDecorativeOnly, ANSI_CHARSET, 0x50, 0, true},
        {vnftScriptOnly, ANSI_CHARSET, 0x50, 0, true},
        {vnftModernOnly, ANSI_CHARSET, 0x20, 0, false},
    };
    // Each filter is tried alone. The family rows fit a test that wants all bits of the family
    // value set: 0x30 contains roman's 0x10 and passes, while 0x20 has only part of modern's 0x30
    // and fails. For fixed pitch the low bits decide: 0x31 passes, 0x22 does not.
    for (const Case& k : cases) {
        LOGFONT lf{};
        lf.lfCharSet = k.charset;
        lf.lfPitchAndFamily = k.pitchFamily;
        // Passes is called without any combo, so these rows do not depend on the installed fonts.
        EXPECT_EQ(TvnFontComboBox::Passes(TvnFontTypes{k.option}, lf, k.type), k.passes) << int(k.option);
    }
    TForm* f = NewForm(200, 100);
    auto* c = new TvnFontComboBox(f);
    int changes = 0;
    c->OnChange = [&](TObject*) { ++changes; };
    // The combo has no parent yet, so there is no list to check the name against.
    c->FontName = "dejavu sans";   // before the list: kept
    c->Parent = f;
    Pump();
    ASSERT_GT(c->GetCount(), 3);
    EXPECT_EQ(c->FontName.get(), "dejavu sans");   // the given letter case
    // The lookup ignores letter case: the item shows the face's own spelling, while FontName keeps
    // the one it was given.
    EXPECT_EQ(c->GetItems()->Get(c->ItemIndex.get()), "DejaVu Sans");
    // Raster faces go with TrueType-only; the selection survives the rebuild.
    const int all = c->GetCount();
    // Drops the changes counted during setup, so that the check below covers the rebuild alone.
    changes = 0;
    c->FontOptions = TvnFontTypes{vnftTrueTypeOnly};
    EXPECT_LT(c->GetCount(), all);
    // Each item's data carries the font type flags of its face, so the filter can be checked from
    // the list itself.
    for (int i = 0; i < c->GetCount(); ++i)
        EXPECT_TRUE(c->Perform(CB_GETITEMDATA, WPARAM(i), 0) & TRUETYPE_FONTTYPE);
    EXPECT_EQ(c->FontName.get(), "dejavu sans");
    // Rebuilding the list and selecting the same face again must not look like a change by the
    // user.
    EXPECT_EQ(changes, 0);
    // An empty device set is completed to the screen, much as empty colour options are.
    c->Device = TvnFontDevice{};
    EXPECT_EQ(c->Device.get(), TvnFontDevice{vnfdScreen});
    // With a list present, an unknown face is not kept as it was before the list existed: the
    // selection is cleared, the name reads empty, and OnChange fires once.
    c->FontName = "No Such Face";
    EXPECT_EQ(c->FontName.get(), "");
    EXPECT_EQ(c->ItemIndex.get(), -1);
    EXPECT_EQ(changes, 1);
    f->Free();
}

// The filters on the faces the project ships: what each of the telling ones lists.
TEST_F(CombosTest, FiltersOnTheShippedFaces)
{
    TForm* f = NewForm(200, 100);
    auto* c = new TvnFontComboBox(f);
    c->Parent = f;
    Pump();
    // Setting FontOptions rebuilds the list at once, so the items can be read without pumping.
    // They are returned in list order, so the exact comparisons below check the sorting too.
    auto faces = [&](TvnFontTypes o) {
        c->FontOptions = o;
        std::vector<std::string> out;
        for (int i = 0; i < c->GetCount(); ++i)
            out.push_back(c->GetItems()->Get(i));
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(faces({vnftSymbolOnly}), (V{"Marlett", "Symbol", "Webdings", "Wingdings"}));
    EXPECT_EQ(faces({vnftDecorativeOnly}), V{"Symbol"});
    EXPECT_EQ(faces({vnftOEMOnly}), V{});
    EXPECT_EQ(faces({vnftFixedOnly}), (V{"Courier", "Courier New", "DejaVu Sans Mono", "Fixedsys", "Liberation Mono"}));
    // Filters combine by narrowing: of the five fixed-pitch faces, the raster Courier and Fixedsys
    // drop out and three remain.
    EXPECT_EQ(faces({vnftFixedOnly, vnftTrueTypeOnly}), (V{"Courier New", "DejaVu Sans Mono", "Liberation Mono"}));
    const V trueType = faces({vnftTrueTypeOnly});
    // Among these faces the scaleable ones are exactly the TrueType ones, so both filters give the
    // same list.
    EXPECT_EQ(trueType, faces({vnftScaleableOnly}));
    for (const char* raster : {"Courier", "Fixedsys", "MS Sans Serif", "System"})
        EXPECT_EQ(std::count(trueType.begin(), trueType.end(), raster), 0) << raster;
    const V windows = faces({vnftWindowsOnly});
    EXPECT_EQ(std::count(windows.begin(), windows.end(), "Symbol"), 0);
    // No face here has the OEM character set, as the empty vnftOEMOnly list shows, so excluding
    // OEM removes nothing.
    EXPECT_EQ(faces({vnftNoOEM}).size(), faces({}).size());
    f->Free();
}

TEST_F(CombosTest, StoredValuesSurviveLoading)
{
    const std::string text = ReadFormFileText(std::string(VN_TEST_DATA_DIR) + "/forms/combos.vfm");
    ReadOptions options;
    options.keepUnknownHandlers = true;
    std::unique_ptr<TComponent> root(ReadComponentFromText(text, nullptr, options));
    auto* form = dynamic_cast<TForm*>(root.get());
    ASSERT_NE(form, nullptr);
    auto* colour = dynamic_cast<TvnColorComboBox*>(form->FindComponent("ColorCombo1"));
    auto* font = dynamic_cast<TvnFontComboBox*>(form->FindComponent("FontCombo1"));
    ASSERT_TRUE(colour && font);
    // The stored values must already hold before the form is shown, when the windows are not yet
    // made.
    EXPECT_EQ(colour->ColorValue.get(), TColor(0x808000));
    EXPECT_EQ(colour->GetItems()->Get(colour->ItemIndex.get()), "Teal");
    EXPECT_EQ(font->FontName.get(), "DejaVu Sans");
    // Writing the loaded form must give back the file's text exactly, so a property lost, added or
    // reordered in loading fails here.
    EXPECT_EQ(WriteComponentToText(form), text);
    // Taken before Show to compare with afterwards. Only the combos are compared again, because
    // showing the form changes the form's own state.
    const std::string fontText = WriteComponentToText(font), colourText = WriteComponentToText(colour);
    form->Show();   // the windows are made: the lists are built again
    Pump();
    EXPECT_EQ(font->FontName.get(), "DejaVu Sans");
    EXPECT_EQ(colour->ColorValue.get(), TColor(0x808000));
    EXPECT_EQ(WriteComponentToText(font), fontText);
    EXPECT_EQ(WriteComponentToText(colour), colourText);
    // Frees the form and both combos, which the plain pointers above only refer to, before
    // TearDown takes the application and driver away.
    root.reset();
}

TEST_F(CombosTest, LooksAsReviewed)
{
    TForm* f = NewForm(200, 80);
    auto* colour = new TvnColorComboBox(f);
    colour->Parent = f;
    colour->SetBounds(8, 8, 180, 0);
    // Adds a single user colour: yes for n = 0, no for n = 1. It is set before ColorOptions, whose
    // assignment builds the list.
    colour->OnUserColor = [](TObject*, int n, std::string& name, TColor& col, bool& add) {
        add = n < 1;
        name = "My green";
        col = TColor(0x40A040);
    };
    colour->ColorOptions = TnvColorMode{vnmColors, vnmNames, vnmStdColors, vnmVelmontColor, vnmOtherColors};
    // This is VelmontSoft, item 16, right after the standard colours; "My green" follows it at 17.
    colour->ColorValue = TColor(0xFF99FF);
    auto* names = new TvnColorComboBox(f);
    names->Parent = f;
    names->SetBounds(8, 40, 90, 0);
    // Without vnmColors this combo shows names and no swatches, so one picture covers both looks.
    names->ColorOptions = TnvColorMode{vnmNames, vnmStdColors};
    names->ColorValue = TColor(0x0000FF);
    auto* font = new TvnFontComboBox(f);
    font->Parent = f;
    font->SetBounds(100, 40, 96, 0);
    font->FontName = "Courier New";
    Pump();
    std::string why;
    gdi::Surface* s = RenderForm(f);
    ASSERT_TRUE(s);
    EXPECT_TRUE(gdi::CompareWithGolden(*s, std::string(VN_GOLDEN_DIR) + "/buttons/combos_closed.png",
                                       VN_TEST_OUT_DIR, &why))
        << why;
    colour->DroppedDown = true;
    Pump();
    // An open list is a window of its own and does not appear in the form's rendering, so its
    // surface is fetched separately.
    gdi::Surface* ls = user::WindowSurface(colour->GetDropList()->Handle);
    ASSERT_TRUE(ls);
    EXPECT_TRUE(gdi::CompareWithGolden(*ls, std::string(VN_GOLDEN_DIR) + "/buttons/combos_colour_open.png",
                                       VN_TEST_OUT_DIR, &why))
        << why;
    colour->DroppedDown = false;
    // The font list with each kind of glyph: all faces, then TrueType only.
    font->DropDownCount = 24;
    font->DroppedDown = true;
    Pump();
    ls = user::WindowSurface(font->GetDropList()->Handle);
    ASSERT_TRUE(ls);
    EXPECT_TRUE(gdi::CompareWithGolden(*ls, std::string(VN_GOLDEN_DIR) + "/buttons/combos_font_all.png",
                                       VN_TEST_OUT_DIR, &why))
        << why;
    font->DroppedDown = false;
    // The list is closed before the filter changes and then opened again, and its surface is
    // fetched anew. The fixed-pitch faces include both raster and TrueType ones, so the short list
    // still shows both kinds.
    font->FontOptions = TvnFontTypes{vnftFixedOnly};
    font->DroppedDown = true;
    Pump();
    ls = user::WindowSurface(font->GetDropList()->Handle);
    ASSERT_TRUE(ls);
    EXPECT_TRUE(gdi::CompareWithGolden(*ls, std::string(VN_GOLDEN_DIR) + "/buttons/combos_font_fixed.png",
                                       VN_TEST_OUT_DIR, &why))
        << why;
    font->DroppedDown = false;
    f->Free();
}

}  // namespace
