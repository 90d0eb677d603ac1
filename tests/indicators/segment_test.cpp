// The starburst cell: start values and published defaults, character and punctuation
// rules, Width/Height snapping, the pictures at sizes 1 to 3 (opaque and transparent),
// painting on a form, and form files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "testing/image_testing.h"
#include "indicators/segment.h"
#include "tests/indicators/face_check.h"

using namespace vcl;

namespace {

// Each number is OR-ed in, so a number given twice counts once and an empty list gives 0, the dark
// cell. The tests can then name expected pictures by element number.
vSet Elements(std::initializer_list<int> ks)
{
    vSet s = 0;
    for (int k : ks)
        s |= vSetElement(k);
    return s;
}

TEST(Segment, StartValuesAndPublishedDefaults)
{
    TvSegment seg(nullptr);
    EXPECT_EQ(seg.Char, ' ');
    EXPECT_EQ(seg.Punktur, spNone);
    EXPECT_EQ(seg.LitColor, clLime);
    EXPECT_EQ(seg.UnLitColor, 0x002000);
    EXPECT_EQ(seg.Size, 1);
    EXPECT_FALSE(seg.Transparent);
    EXPECT_EQ(seg.Color, clBlack);
    EXPECT_FALSE(seg.ParentColor);   // cleared by the start colour
    EXPECT_EQ(seg.Width, 19);
    EXPECT_EQ(seg.Height, 29);
    EXPECT_EQ(seg.Elements(), 0u);
    EXPECT_TRUE(seg.ControlStyle.Contains(csOpaque));

    const TClass& cls = TvSegment::StaticClass();
    // A fresh cell must hold the very values its properties declare as defaults. If a start value
    // were changed without its default, the loop would name the property that drifted.
    for (const char* name : {"Char", "Punktur", "LitColor", "UnLitColor", "Size", "Transparent", "Color"})
        EXPECT_TRUE(GetPropInfo(&seg, name).IsDefault(&seg)) << name;
    EXPECT_EQ(GetPropInfo(&seg, "DragCursor").DefaultValue(), Variant(std::int64_t(-12)));
    EXPECT_TRUE(GetPropInfo(&seg, "ParentColor").HasDefault());
    EXPECT_FALSE(GetPropInfo(&seg, "Width").HasDefault());
    for (const char* name : {"OnPaint", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnClick",
                             "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "Hint",
                             "ParentShowHint", "ShowHint", "Visible", "DragMode"})
        EXPECT_NE(cls.FindProperty(name), nullptr) << name;
    // Char is read from a form before Punktur.
    int charAt = -1, punkturAt = -1, i = 0;
    // Finds the place of both names in the published list. The order matters because setting Char
    // drops the dots: were Punktur set first, the Char after it would wipe out the dots just
    // added.
    for (const PropInfo* p : cls.Properties()) {
        if (p->Name() == "Char")
            charAt = i;
        if (p->Name() == "Punktur")
            punkturAt = i;
        ++i;
    }
    EXPECT_LT(charAt, punkturAt);
}

TEST(Segment, CharAndPunkturRules)
{
    TvSegment seg(nullptr);
    seg.Char = '0';
    EXPECT_EQ(seg.Elements(), Elements({1, 2, 4, 7, 9, 10, 12, 13}));
    // The colon is a character made of nothing but the two dots, 15 and 16, so Punktur works on
    // the same elements that Char has just lit.
    seg.Char = ':';
    EXPECT_EQ(seg.Elements(), Elements({15, 16}));
    // A point on a colon keeps the bottom dot only.
    seg.Punktur = spPunktum;
    EXPECT_EQ(seg.Elements(), Elements({16}));
    seg.Punktur = spColon;
    EXPECT_EQ(seg.Elements(), Elements({15, 16}));
    seg.Punktur = spNone;
    // spNone clears both dots even though they came from the character, so the cell is dark while
    // Char still holds ':'.
    EXPECT_EQ(seg.Elements(), 0u);

    // A new character drops the dots; Punktur keeps its value, and setting it again
    // changes nothing.
    seg.Char = '1';
    seg.Punktur = spColon;
    // '1' alone is elements 4 and 9; the colon adds 15 and 16 without touching them.
    EXPECT_EQ(seg.Elements(), Elements({4, 9, 15, 16}));
    seg.Char = '2';
    EXPECT_EQ(seg.Punktur, spColon);
    EXPECT_EQ(seg.Elements(), SegmentCharLook('2'));
    seg.Punktur = spColon;
    EXPECT_EQ(seg.Elements(), SegmentCharLook('2'));
}

// A cell keeps the elements it took when its Char was set and does not look them up again at each
// read. A changed look therefore stays out of sight until Char gets a value that differs from the
// current one.
TEST(Segment, ChangedLookReachesCellsWhenTheirCharIsSetAgain)
{
    TvSegment seg(nullptr);
    seg.Char = 'A';
    const vSet old = SegmentCharLook('A');
    ChangeACharLook('A', Elements({1, 10}));
    EXPECT_EQ(seg.Elements(), old);
    seg.Char = 'A';   // equal value: ignored
    EXPECT_EQ(seg.Elements(), old);
    // The detour through 'B' makes the next 'A' a real change, so the new look is fetched.
    seg.Char = 'B';
    seg.Char = 'A';
    EXPECT_EQ(seg.Elements(), Elements({1, 10}));
    ChangeACharLook('\x1f', Elements({1}));   // below #32: ignored
    EXPECT_EQ(SegmentCharLook('\x1f'), 0u);
    // The looks are not held by the cell but changed through free functions, so without this reset
    // the altered 'A' would still be there for later tests that draw it.
    ResetSegmentCharLooks();
}

TEST(Segment, WidthAndHeightPickTheSize)
{
    struct Case {
        const char* name;
        bool width;
        int value;
        int size;
    };
    // The size is the whole number of cells that fit, at least 1. Width 50 gives 50 / 19 = 2,
    // Width 10 gives 0 and is raised to 1, Height 600 gives 600 / 29 = 20. Width 19 * 256 would
    // give 256, one more than the limit of 255.
    const Case cases[] = {
        {"Width 50", true, 50, 2},     {"Width 10", true, 10, 1},     {"Width 57", true, 57, 3},
        {"Height 600", false, 600, 20}, {"Height 28", false, 28, 1},  {"Height -5", false, -5, 1},
        // Sizes that do not fit the size type stay at its largest value.
        {"Width 19*256", true, 19 * 256, 255}, {"Height 1e9", false, 1000000000, 255},
    };
    for (const Case& c : cases) {
        TvSegment seg(nullptr);
        // Size 4 makes the cell 76 by 116, which matches no value in the table, so each assignment
        // is a real change and a result of 1 cannot be a leftover start value.
        seg.Size = 4;
        if (c.width)
            seg.Width = c.value;
        else
            seg.Height = c.value;
        EXPECT_EQ(seg.Size, c.size) << c.name;
        // Both sides follow from the size, whichever one was assigned: Width 50 ends as 38 by 58.
        EXPECT_EQ(seg.Width, 19 * c.size) << c.name;
        EXPECT_EQ(seg.Height, 29 * c.size) << c.name;
    }
}

TEST(Segment, CurrentWidthOrHeightChangesNothing)
{
    TvSegment seg(nullptr);
    seg.SetBounds(0, 0, 19, 40);   // not a multiple of 29
    // SetBounds let the odd height through. Assigning the height the cell already has must do
    // nothing, for a snap here would turn 40 into 29.
    seg.Height = 40;
    EXPECT_EQ(seg.Height, 40);
    EXPECT_EQ(seg.Size, 1);
    seg.Width = 19;
    EXPECT_EQ(seg.Height, 40);
    seg.Width = 20;   // Size stays 1: equal value, nothing re-applied
    EXPECT_EQ(seg.Width, 19);
}

// A client pixel of a form, as painted.
TColor PixelAt(TWinControl& w, int x, int y)
{
    // The context is fetched and given back for each pixel, since every GetDC needs its ReleaseDC
    // on the same window.
    HDC dc = GetDC(w.Handle);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(w.Handle, dc);
    return TColor(c);
}

// Draws a checkerboard so that the picture shows what a transparent cell leaves.
void Checker(TCanvas* c, int W, int H)
{
    for (int y = 0; y < H; y += 4)
        for (int x = 0; x < W; x += 4) {
            // x and y are multiples of 4, so the quotient is the square's column plus its row. (4,
            // 0) gives 1 and the darker grey, (4, 4) gives 2 and the lighter one.
            c->Brush->Color = ((x + y) / 4) % 2 ? TColor(0x808080) : TColor(0xC0C0C0);
            c->FillRect(TRect{x, y, x + 4, y + 4});
        }
}

TEST(SegmentPicture, SizesOneToThreeMatchTheirReviewedImages)
{
    // "0" with a decimal point: bars, verticals, two diagonals and a dot lit, the
    // other elements unlit.
    const vSet lit = ApplyPunktur(SegmentCharLook('0'), spPunktum);
    for (int s = 1; s <= 3; ++s)
        for (bool transparent : {false, true}) {
            TBitmap face;
            face.SetSize(19 * s, 29 * s);
            // The pattern lies under the opaque pictures too, so a spot that an opaque paint
            // leaves out would show as grey.
            Checker(face.Canvas, 19 * s, 29 * s);
            PaintSegmentFace(face.Canvas, s, lit, clLime, kSegmentUnLitColor, transparent, clBlack);
            // The name must match the stored image: the loops ask for six files, from
            // segment-1-opaque to segment-3-transparent.
            const std::string name = "segment-" + std::to_string(s) + (transparent ? "-transparent" : "-opaque");
            std::string why;
            EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(face.Handle),
                                               std::string(VN_GOLDEN_DIR) + "/indicators/" + name + ".png",
                                               VN_TEST_OUT_DIR, &why))
                << name << ": " << why;
        }
}

TEST(SegmentPicture, PixelFactsOfTheGeometry)
{
    struct Case {
        int s;
        int x, y;
        bool lit;   // else background
    };
    // Lit: element 1 (top bar), element 16 (bottom dot). At size 1 the dot starts at
    // x = 18, at size 2 at x = 35.
    const Case cases[] = {
        {1, 9, 3, true},   {1, 18, 27, true}, {1, 17, 27, false}, {1, 0, 0, false},
        {2, 18, 6, true},  {2, 35, 54, true}, {2, 34, 54, false}, {3, 27, 9, true},
        {3, 51, 81, true}, {3, 50, 81, false},
    };
    const vSet lit = Elements({1, 16});
    for (const Case& c : cases) {
        TBitmap face;
        face.SetSize(19 * c.s, 29 * c.s);
        // Lit, unlit and background each have a colour of their own, so a point expected to be
        // background also fails if an unlit element covers it.
        PaintSegmentFace(face.Canvas, c.s, lit, clRed, clBlue, false, clBlack);
        EXPECT_EQ(face.Canvas->Pixels[c.x][c.y], c.lit ? clRed : clBlack)
            << "size " << c.s << " at " << c.x << "," << c.y;
    }
}

TEST(SegmentPicture, CellPaintsOnItsParentAtEverySize)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 200);
    form.Color = clNavy;
    TvSegment seg(nullptr);
    seg.Parent = &form;
    seg.Left = 10;
    seg.Top = 20;
    seg.Char = '4';
    form.Show();
    int painted = 0;
    // Hooked up after Show, so paints caused by showing the form are not counted.
    seg.OnPaint = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &seg);
        ++painted;
    };
    for (int s = 1; s <= 3; ++s) {
        seg.Size = s;
        ASSERT_NE(RenderForm(&form), nullptr);
        TBitmap want;
        want.SetSize(19 * s, 29 * s);
        // The expected picture comes from the same face function, painted straight on a bitmap.
        // The test is thus about the cell's position, clipping and property values, not about the
        // drawing itself.
        PaintSegmentFace(want.Canvas, s, SegmentCharLook('4'), clLime, kSegmentUnLitColor, false, clBlack);
        // Counted instead of checked one by one: at size 3 the cell has 57 * 87 = 4959 pixels, and
        // a shifted picture would flood the output.
        int mismatches = 0;
        for (int y = 0; y < 29 * s; ++y)
            for (int x = 0; x < 19 * s; ++x)
                if (PixelAt(form, 10 + x, 20 + y) != want.Canvas->Pixels[x][y])
                    ++mismatches;
        // The form shows around the cell.
        EXPECT_EQ(PixelAt(form, 9, 20), clNavy);
        EXPECT_EQ(PixelAt(form, 10 + 19 * s, 20), clNavy);
        EXPECT_EQ(mismatches, 0) << "size " << s;
    }
    // One paint for each of the three renders; a cell painted twice in one render would fail here.
    EXPECT_EQ(painted, 3);
}

TEST(SegmentPicture, TransparentCellShowsTheParentBetweenElements)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 100, 100);
    form.Color = clRed;
    TvSegment seg(nullptr);
    seg.Parent = &form;
    seg.Char = '8';
    form.Show();
    RenderForm(&form);
    EXPECT_EQ(PixelAt(form, 0, 0), clBlack);
    seg.Transparent = true;
    // csOpaque says that a control fills its whole rectangle. A transparent cell leaves gaps, so
    // the flag has to go along with the property.
    EXPECT_FALSE(seg.ControlStyle.Contains(csOpaque));
    RenderForm(&form);
    EXPECT_EQ(PixelAt(form, 0, 0), clRed);      // between the elements
    EXPECT_EQ(PixelAt(form, 9, 3), clLime);     // the lit top bar
    EXPECT_EQ(PixelAt(form, 9, 8), TColor(kSegmentUnLitColor));   // unlit centre vertical
    // The way back is tested as well: the cell must fill the gaps with its own colour again and
    // not keep the form's red.
    seg.Transparent = false;
    RenderForm(&form);
    EXPECT_EQ(PixelAt(form, 0, 0), clBlack);
}

TEST(Segment, FormFileRoundTrip)
{
    // The values agree with each other, so no line undoes another: 38 / 19 and 58 / 29 both give
    // Size 2. Char stands before Punktur, which reduces the colon to its bottom dot. The colours
    // differ from the defaults, so they have to appear in the written text.
    const std::string text =
        "object Seg1: TvSegment\n"
        "  Left = 4\n"
        "  Top = 5\n"
        "  Width = 38\n"
        "  Height = 58\n"
        "  Char = ':'\n"
        "  Punktur = spPunktum\n"
        "  LitColor = clRed\n"
        "  UnLitColor = 2105376\n"
        "  Size = 2\n"
        "  Transparent = True\n"
        "  Color = clNavy\n"
        "  ParentColor = False\n"
        "end\n";
    std::unique_ptr<TComponent> c(ReadComponentFromText(text));
    auto* seg = dynamic_cast<TvSegment*>(c.get());
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->Size, 2);
    EXPECT_EQ(seg->Width, 38);
    EXPECT_EQ(seg->Elements(), Elements({16}));
    EXPECT_EQ(seg->LitColor, clRed);
    EXPECT_TRUE(seg->Transparent);
    // Compared as a whole, so the order of the lines, the number format and the absence of
    // properties left at their defaults are all checked.
    EXPECT_EQ(WriteComponentToText(seg), text);
}

}  // namespace

namespace {

TEST(SegmentPicture, MaskedPaintEqualsDrawingEveryElement)
{
    // The sets range from no element at all to 0x1FFFE, which has bits 1 to 16 set; '%' and the
    // '7' with a colon mix lit and unlit ones.
    const vSet sets[] = {0, SegmentCharLook('8'), SegmentCharLook('A'), SegmentCharLook('%'),
                         ApplyPunktur(SegmentCharLook('7'), spColon), 0x1FFFE};
    // Size 5 goes past the sizes that have stored pictures, so the masks are also tried where no
    // image pins the result.
    for (int s : {1, 2, 3, 5})
        for (vSet lit : sets)
            EXPECT_TRUE(facecheck::MasksMatchDrawing(
                kSegmentCellWidth * s, kSegmentCellHeight * s,
                [&](TCanvas* c, TColor on, TColor off) { PaintSegmentFace(c, s, lit, on, off, true, clBlack); },
                clYellow, clNavy))
                << "size " << s << " elements " << std::hex << lit;
}

class SegmentFaceTest : public facecheck::FaceTest {};

TEST_F(SegmentFaceTest, EveryChangeOfThePictureRepaintsTheCell)
{
    using C = facecheck::Change<TvSegment>;
    // Each entry is one edit with a name for the failure message, and the last function prepares
    // the cell. An edit must differ from the prepared state, because assigning an equal value
    // changes nothing and would prove nothing.
    ExpectNoStaleFace<TvSegment>({
        C{"Char", [](TForm&, TvSegment& s) { s.Char = '5'; }},
        C{"Punktur", [](TForm&, TvSegment& s) { s.Punktur = spColon; }},
        C{"LitColor", [](TForm&, TvSegment& s) { s.LitColor = clRed; }},
        C{"UnLitColor", [](TForm&, TvSegment& s) { s.UnLitColor = clNavy; }},
        C{"Size", [](TForm&, TvSegment& s) { s.Size = 2; }},
        C{"Color", [](TForm&, TvSegment& s) { s.Color = clMaroon; }},
        C{"Transparent", [](TForm&, TvSegment& s) { s.Transparent = true; }},
        C{"parent colour", [](TForm& f, TvSegment& s) {
              // A cell starts with ParentColor off because its start colour clears it. Without
              // this line the form's new colour would not become the cell's own.
              s.ParentColor = true;
              f.Color = clTeal;
          }},
        C{"parent colour, transparent", [](TForm& f, TvSegment& s) {
              // Here the cell's own colour stays as it was; the picture changes only because the
              // form shows between the elements.
              s.Transparent = true;
              f.Color = clTeal;
          }},
    }, [](TvSegment& s) { s.Char = 'A'; });
}

}  // namespace
