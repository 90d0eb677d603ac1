// The switch base: its input state machine row by row (on a switch whose regions are the
// base's halves), the events and their order, and the paint frame and caption.
#include <string>

#include "switches/onoff.h"
#include "foundation/vcl/core/properties.h"
#include "tests/buttons/button_test_util.h"

using namespace vcl;
using buttontest::ButtonTest;

namespace onofftest {

// The base with a picture per state: a band of one colour across the control.
class TTestOnOff : public TvnCustomOnOff {
    VCL_CLASS(TTestOnOff, TvnCustomOnOff)
public:
    explicit TTestOnOff(TComponent* AOwner) : TvnCustomOnOff(AOwner) { GetRegs(); }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override
    {
        inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
        GetRegs();
    }
    using TvnCustomOnOff::TextFormat;

protected:
    void Band(TCanvas* c, TColor col)
    {
        c->Brush->Color = col;
        c->FillRect(TRect{0, 0, GetWidth(), 4});
        PaintText(TRect{0, 4, GetWidth(), GetHeight()}, c);
    }
    void PaintOn(TCanvas* c) override { Band(c, clLime); }
    void PaintOff(TCanvas* c) override { Band(c, clRed); }
    void PaintDisabled(TCanvas* c) override { Band(c, clNavy); }
};

}  // namespace onofftest

VCL_IMPLEMENT_CLASS(onofftest::TTestOnOff);

namespace {

using onofftest::TTestOnOff;

class OnOffTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        sw = new TTestOnOff(form);
        sw->Parent = form;
        sw->SetBounds(20, 20, 100, 60);
        sw->Caption = std::string("&Switch");
        sw->OnClick = [this](TObject*) { log += "C"; };
        sw->OnOn = [this](TObject*) { log += "+"; };
        sw->OnOff = [this](TObject*) { log += "-"; };
        sw->OnPaint = [this](TObject*) { ++paints; };
        probe->SetFocus();
        Pump();
    }
    // The state as the letters of the interaction table: idle, mouse press, dragged off,
    // space press.
    std::string State() const
    {
        if (sw->IsPressed())
            return sw->IsTracking() ? "mouse" : "space";
        return sw->IsTracking() ? "dragged" : "idle";
    }
    // Runs a step and reports whether it painted.
    template <class F> bool Painted(F step)
    {
        const int before = paints;
        step();
        Pump();
        return paints != before;
    }
    TTestOnOff* sw = nullptr;
    std::string log;
    int paints = 0;
};

TEST_F(OnOffTest, StartValuesAndBaseRegions)
{
    auto* fresh = new TTestOnOff(form);
    EXPECT_EQ(fresh->GetWidth(), 89);
    EXPECT_EQ(fresh->GetHeight(), 33);
    EXPECT_EQ(fresh->GetColor(), TColor(clFuchsia));
    EXPECT_FALSE(fresh->GetParentColor());
    EXPECT_TRUE(fresh->ShowTextPress.get());
    EXPECT_TRUE(fresh->TabStop.get());
    EXPECT_EQ(TControlStyle(fresh->ControlStyle), (TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csOpaque}));
    // The base's regions: the upper half switches on, the lower half off.
    for (int x : {0, 99})
        for (int y : {0, 29}) {
            EXPECT_TRUE(PtInRegion(sw->OnRegion(), x, y)) << x << "," << y;
            EXPECT_FALSE(PtInRegion(sw->OffRegion(), x, y)) << x << "," << y;
        }
    for (int x : {0, 99})
        for (int y : {30, 59}) {
            EXPECT_TRUE(PtInRegion(sw->OffRegion(), x, y)) << x << "," << y;
            EXPECT_FALSE(PtInRegion(sw->OnRegion(), x, y)) << x << "," << y;
        }
    EXPECT_FALSE(PtInRegion(sw->OnRegion(), 100, 0));
    EXPECT_FALSE(PtInRegion(sw->OffRegion(), 0, 60));
}

// The table of onoff.h, row by row. While off the active region is the upper half.
TEST_F(OnOffTest, MouseRows)
{
    // idle, left press on the active region: mouse press, focused, painted.
    MoveTo(sw, 50, 10);
    EXPECT_TRUE(Painted([&] { Press(); }));
    EXPECT_EQ(State(), "mouse");
    EXPECT_TRUE(sw->Focused());
    // mouse press, move outside: dragged off, painted; back inside: mouse press.
    EXPECT_TRUE(Painted([&] { MoveTo(sw, 150, 10); }));
    EXPECT_EQ(State(), "dragged");
    EXPECT_FALSE(Painted([&] { MoveTo(sw, 160, 10); }));
    EXPECT_TRUE(Painted([&] { MoveTo(sw, 50, 50); }));   // anywhere inside the client
    EXPECT_EQ(State(), "mouse");
    // mouse press, release inside: toggled, OnOn before OnClick.
    EXPECT_TRUE(Painted([&] { Release(); }));
    EXPECT_EQ(State(), "idle");
    EXPECT_TRUE(sw->GetOn());
    EXPECT_EQ(log, "+C");
    // While on the active region is the lower half: a press on the upper one is nothing.
    log.clear();
    MoveTo(sw, 50, 10);
    EXPECT_FALSE(Painted([&] { Press(); }));
    EXPECT_EQ(State(), "idle");
    Release();
    EXPECT_EQ(log, "");
    EXPECT_TRUE(sw->GetOn());
    // dragged off, release outside: idle, no toggle.
    MoveTo(sw, 50, 40);
    Press();
    EXPECT_EQ(State(), "mouse");
    MoveTo(sw, 50, -5);
    EXPECT_EQ(State(), "dragged");
    EXPECT_TRUE(Painted([&] { Release(); }));
    EXPECT_EQ(State(), "idle");
    EXPECT_EQ(log, "");
    // The right button on the active region presses nothing.
    MoveTo(sw, 50, 40);
    Press(3);
    EXPECT_EQ(State(), "idle");
    Release(3);
    EXPECT_EQ(log, "");
    // Press and release on the active region switches off.
    Press();
    Release();
    EXPECT_FALSE(sw->GetOn());
    EXPECT_EQ(log, "-C");
    // Two quick clicks are two presses, not a double click: each toggles.
    log.clear();
    MoveTo(sw, 50, 29);
    Press();
    Release();
    MoveTo(sw, 50, 30);   // one pixel away, within the double-click time
    driver->Press(1);
    Pump();
    Release();
    EXPECT_EQ(log, "+C-C");
}

TEST_F(OnOffTest, CaptureLostAndFocusLostEndThePress)
{
    MoveTo(sw, 50, 10);
    Press();
    ASSERT_EQ(State(), "mouse");
    EXPECT_TRUE(Painted([&] {
        ReleaseCapture();
        Pump();
    }));
    EXPECT_EQ(State(), "idle");
    Release();
    EXPECT_EQ(log, "");
    // Focus lost in a mouse press: idle; the release toggles nothing.
    Press();
    ASSERT_EQ(State(), "mouse");
    EXPECT_TRUE(Painted([&] { probe->SetFocus(); }));
    EXPECT_EQ(State(), "idle");
    Release();
    EXPECT_EQ(log, "");
    EXPECT_FALSE(sw->GetOn());
    // Focus lost in a space press: idle; space up toggles nothing.
    sw->SetFocus();
    Pump();
    KeyDown(VK_SPACE);
    ASSERT_EQ(State(), "space");
    probe->SetFocus();
    Pump();
    EXPECT_EQ(State(), "idle");
    KeyUp(VK_SPACE);
    EXPECT_EQ(log, "");
}

TEST_F(OnOffTest, KeyRows)
{
    std::string keys;
    sw->OnKeyDown = [&](TObject*, WORD& k, TShiftState) { keys += "D" + std::to_string(k); };
    sw->OnKeyUp = [&](TObject*, WORD& k, TShiftState) { keys += "U" + std::to_string(k); };
    sw->SetFocus();
    Pump();
    // idle, space down: space press, painted; held (repeat): unchanged, not painted.
    EXPECT_TRUE(Painted([&] { KeyDown(VK_SPACE); }));
    EXPECT_EQ(State(), "space");
    EXPECT_FALSE(Painted([&] { KeyDown(VK_SPACE); }));
    EXPECT_EQ(log, "");
    // space press, space up: toggled on release.
    EXPECT_TRUE(Painted([&] { KeyUp(VK_SPACE); }));
    EXPECT_EQ(State(), "idle");
    EXPECT_EQ(log, "+C");
    EXPECT_EQ(keys, "");   // the space bar never reaches the key events
    Key('A');
    EXPECT_EQ(keys, "D65U65");
    // space press, left press on the active region (the lower half while on): the mouse
    // takes over; its release toggles and space up adds nothing.
    log.clear();
    KeyDown(VK_SPACE);
    MoveTo(sw, 50, 40);
    Press();
    EXPECT_EQ(State(), "mouse");
    Release();
    EXPECT_EQ(log, "-C");
    KeyUp(VK_SPACE);
    EXPECT_EQ(log, "-C");
    // mouse press, space up: nothing.
    log.clear();
    MoveTo(sw, 50, 10);
    Press();
    KeyUp(VK_SPACE);
    EXPECT_EQ(State(), "mouse");
    Release();
    EXPECT_EQ(log, "+C");
    // Enter while focused toggles at once.
    log.clear();
    Key(VK_RETURN);
    EXPECT_EQ(log, "-C");
    // The accelerator toggles from anywhere on the form.
    probe->SetFocus();
    Pump();
    log.clear();
    Key('S', user::ModAlt);
    EXPECT_EQ(log, "+C");
    EXPECT_FALSE(sw->Focused());   // it toggles without taking the focus
}

TEST_F(OnOffTest, DisabledIgnoresMouseSpaceAndAccelerator)
{
    sw->Enabled = false;
    Pump();
    MoveTo(sw, 50, 10);
    Press();
    EXPECT_EQ(State(), "idle");
    Release();
    Key('S', user::ModAlt);
    EXPECT_EQ(log, "");
    EXPECT_FALSE(sw->GetOn());
}

TEST_F(OnOffTest, CodeFiresOnOnAndOnOffButNotOnClick)
{
    sw->SwitchOn = true;
    sw->SwitchOn = true;   // unchanged: nothing
    sw->SwitchOn = false;
    EXPECT_EQ(log, "+-");
    // Click from code with no press and no key is nothing.
    sw->Click();
    EXPECT_EQ(log, "+-");
}

TEST_F(OnOffTest, EnterLeaveAndAutofocus)
{
    std::string events;
    sw->OnMouseEnter = [&](TObject*) { events += "E" + std::string(sw->Focused() ? "f" : ""); };
    sw->OnMouseLeave = [&](TObject*) { events += "L"; };
    MoveTo(sw, 200, 200);
    MoveTo(sw, 10, 10);
    MoveTo(sw, 200, 200);
    sw->Autofocus = true;
    MoveTo(sw, 10, 10);
    EXPECT_EQ(events, "ELEf");
}

TEST_F(OnOffTest, TextFormatFlags)
{
    struct Case {
        TAlignment align;
        vbHorzAlign vert;
        bool multi, wrap;
        UINT want;
    };
    const Case cases[] = {
        {taCenter, vbha_Center, false, false, DT_VCENTER | DT_SINGLELINE | DT_CENTER},
        {taLeftJustify, vbha_Top, false, false, DT_TOP | DT_SINGLELINE},
        {taRightJustify, vbha_Bottom, true, false, DT_BOTTOM | DT_RIGHT},
        {taCenter, vbha_Top, true, true, DT_TOP | DT_WORDBREAK | DT_CENTER},
    };
    for (const Case& c : cases) {
        sw->Alignment = c.align;
        sw->HorzAlign = c.vert;
        sw->MultipleLines = c.multi;
        sw->WordWrap = c.wrap;
        EXPECT_EQ(sw->TextFormat(), c.want) << int(c.align) << int(c.vert) << c.multi << c.wrap;
    }
}

// Background, steel, focus frame, the pressed caption offset and the engraved caption.
TEST_F(OnOffTest, PaintFrame)
{
    sw->Caption = std::string();
    sw->BackColor = TColor(0x00FFFF);
    auto px = [&](int x, int y) { return ColorToRGB(Render(sw)->Canvas->Pixels[x][y]); };
    EXPECT_EQ(px(50, 30), TColor(0x00FFFF));
    EXPECT_EQ(px(50, 1), TColor(clRed));
    sw->SteelLook = true;
    EXPECT_EQ(px(1, 7), TColor(clWhite));   // column and row both odd
    EXPECT_EQ(px(1, 6), TColor(clSilver));
    EXPECT_EQ(px(2, 7), TColor(clSilver));
    sw->SteelLook = false;
    sw->UseFocusFrame = true;
    EXPECT_EQ(px(0, 30), TColor(0x00FFFF));   // not focused: no frame
    sw->SetFocus();
    Pump();
    EXPECT_NE(px(0, 30), px(0, 31));   // the dotted frame on the left edge
    sw->Enabled = false;
    EXPECT_EQ(px(0, 30), TColor(0x00FFFF));
    EXPECT_EQ(px(50, 1), TColor(clNavy));
}

TEST_F(OnOffTest, CaptionIsDrawnPressedEngravedAndCut)
{
    sw->Font->Color = clBlack;
    sw->SetBounds(20, 20, 100, 40);
    sw->Caption = std::string("I");
    auto rows = [&](TBitmap& b, TColor col) {
        int first = -1;
        for (int y = 0; y < b.Height && first < 0; ++y)
            for (int x = 0; x < b.Width; ++x)
                if (ColorToRGB(b.Canvas->Pixels[x][y]) == col) {
                    first = y * 1000 + x;
                    break;
                }
        return first;
    };
    const int up = rows(*Render(sw), clBlack);
    ASSERT_GE(up, 0);
    // Pressed by the space bar: the caption moves by (1, 1), with ShowTextPress only.
    sw->SetFocus();
    Pump();
    sw->UseFocusBold = false;
    KeyDown(VK_SPACE);
    EXPECT_EQ(rows(*Render(sw), clBlack), up + 1001);
    sw->ShowTextPress = false;
    EXPECT_EQ(rows(*Render(sw), clBlack), up);
    KeyUp(VK_SPACE);
    // Disabled: white one pixel right and down, grey at the place.
    sw->Enabled = false;
    auto b = Render(sw);
    EXPECT_EQ(rows(*b, clGray), up);
    EXPECT_EQ(rows(*b, clWhite), up + 1001);
}

TEST(OnOffCaption, LongCaptionsAreKeptAndDrawnCut)
{
    const std::string a300(300, 'a');
    EXPECT_EQ(OnOffDrawnCaption(a300).size(), 255u);
    EXPECT_EQ(OnOffDrawnCaption("short"), "short");
    // Characters, not bytes: 300 two-byte letters give 255 letters, 510 bytes.
    std::string u;
    for (int i = 0; i < 300; ++i)
        u += "\xC3\xA9";
    EXPECT_EQ(OnOffDrawnCaption(u).size(), 510u);
    // A broken sequence counts byte by byte and is never read past the end.
    EXPECT_EQ(OnOffDrawnCaption("\xE2\x82", 1), "\xE2");
    EXPECT_EQ(OnOffDrawnCaption("ab\xF0", 5), "ab\xF0");
}

}  // namespace
