// The graphics classes in form files: sub-properties of fonts, pens and brushes, and
// the binary data of bitmaps and pictures, through the framework's reader and writer.
#include <gtest/gtest.h>

#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/vcl/graphics/graphics.h"
#include "tests/foundation/vcl/graphics/graphics_test_support.h"

namespace gfxtest {

using namespace vcl;

// A component with one property of every graphics class.
class TGfxHolder : public TComponent {
    VCL_CLASS(TGfxHolder, TComponent)
public:
    explicit TGfxHolder(TComponent* AOwner)
        : TComponent(AOwner)
    {
    }

    // The getters hand out pointers to objects the holder owns, and the setters copy values into
    // them with Assign. A pointer taken from a getter therefore stays valid through assignments,
    // and whoever passes an object in keeps it.
    VCL_PROPERTY(TFont*, Font, GetFont, SetFont);
    VCL_PROPERTY(TPen*, Pen, GetPen, SetPen);
    VCL_PROPERTY(TBrush*, Brush, GetBrush, SetBrush);
    VCL_PROPERTY(TBitmap*, Glyph, GetGlyph, SetGlyph);
    VCL_PROPERTY(TPicture*, Picture, GetPicture, SetPicture);

    TFont* GetFont() const { return font_.get(); }
    void SetFont(TFont* v) { font_->Assign(v); }
    TPen* GetPen() const { return pen_.get(); }
    void SetPen(TPen* v) { pen_->Assign(v); }
    TBrush* GetBrush() const { return brush_.get(); }
    void SetBrush(TBrush* v) { brush_->Assign(v); }
    TBitmap* GetGlyph() const { return glyph_.get(); }
    void SetGlyph(TBitmap* v) { glyph_->Assign(v); }
    TPicture* GetPicture() const { return picture_.get(); }
    void SetPicture(TPicture* v) { picture_->Assign(v); }

private:
    // Created with the holder itself, so the reader finds a target for a line such as Font.Color
    // at once and the getters don't return null.
    std::unique_ptr<TFont> font_ = std::make_unique<TFont>();
    std::unique_ptr<TPen> pen_ = std::make_unique<TPen>();
    std::unique_ptr<TBrush> brush_ = std::make_unique<TBrush>();
    std::unique_ptr<TBitmap> glyph_ = std::make_unique<TBitmap>();
    std::unique_ptr<TPicture> picture_ = std::make_unique<TPicture>();
};

VCL_IMPLEMENT_CLASS(TGfxHolder);

namespace {

TEST(GraphicsInForms, DefaultsAreLeftOutAndFontsAreAlwaysDescribed)
{
    TGfxHolder h(nullptr);
    h.Name = "Holder";
    // Pen, brush, glyph and picture are as created and leave no line. The font writes five
    // properties even though it is unchanged too; Pitch is left out at its default, and Size
    // because Height already says the same.
    EXPECT_EQ(WriteComponentToText(&h),
        "object Holder: TGfxHolder\n"
        "  Font.Charset = DEFAULT_CHARSET\n"
        "  Font.Color = clWindowText\n"
        "  Font.Height = -11\n"
        "  Font.Name = 'MS Sans Serif'\n"
        "  Font.Style = []\n"
        "end\n");
}

TEST(GraphicsInForms, CharacterSetsReadByNameOrNumber)
{
    struct Case {
        const char* value;
        int charset;   // -1: rejected
    };
    // Names are accepted in either case and numbers if they fit in a byte: 77 passes and 300 does
    // not. An unknown name is an error and does not fall back to a default.
    const Case cases[] = {{"RUSSIAN_CHARSET", 204}, {"oem_charset", 255}, {"0", 0},
                          {"77", 77}, {"300", -1}, {"KLINGON_CHARSET", -1}};
    for (const Case& c : cases) {
        const std::string text = std::string("object Holder: TGfxHolder\n  Font.Charset = ") +
                                 c.value + "\nend\n";
        if (c.charset < 0) {
            // Should the read succeed against expectation, delete frees the component, so a
            // failing case doesn't leak it.
            EXPECT_THROW(delete ReadComponentFromText(text), EReadError) << c.value;
            continue;
        }
        std::unique_ptr<TComponent> read(ReadComponentFromText(text));
        auto* h = dynamic_cast<TGfxHolder*>(read.get());
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(int(h->GetFont()->GetCharset()), c.charset) << c.value;
    }
}

TEST(GraphicsInForms, SubPropertiesAndPicturesReadWriteRead)
{
    // The font is given by Size, which the writer itself doesn't produce. Reading must turn 12
    // points into a height of -16, from 12 * 96 / 72.
    const char* text = "object Holder: TGfxHolder\n"
                       "  Font.Color = clRed\n"
                       "  Font.Name = 'Arial'\n"
                       "  Font.Style = [fsBold, fsUnderline]\n"
                       "  Font.Size = 12\n"
                       "  Pen.Color = clBlue\n"
                       "  Pen.Style = psDash\n"
                       "  Pen.Width = 3\n"
                       "  Brush.Style = bsClear\n"
                       "end\n";
    std::unique_ptr<TComponent> c(ReadComponentFromText(text));
    auto* h = dynamic_cast<TGfxHolder*>(c.get());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Font->Name, "Arial");
    EXPECT_EQ(h->Font->Height, -16);
    EXPECT_EQ(h->Font->Style, (TFontStyles { fsBold, fsUnderline }));
    EXPECT_EQ(h->Pen->Style, psDash);
    EXPECT_EQ(h->Brush->Style, bsClear);

    Fill(h->GetGlyph(), 3, 2, clWhite);
    // Red at the top left and blue at the bottom right make a wrong row or column order visible:
    // if the bitmap data came back flipped or mirrored, both would sit in the other corners.
    h->Glyph->Canvas->SetPixel(0, 0, clRed);
    h->Glyph->Canvas->SetPixel(2, 1, clBlue);
    TBitmap pic;
    Fill(&pic, 2, 2, clLime);
    h->Picture->Graphic = &pic;

    const std::string written = WriteComponentToText(h);
    EXPECT_NE(written.find("  Font.Style = [fsBold, fsUnderline]\n"), std::string::npos) << written;
    EXPECT_NE(written.find("  Pen.Width = 3\n"), std::string::npos) << written;
    EXPECT_NE(written.find("  Brush.Style = bsClear\n"), std::string::npos) << written;
    // Size is worked out from Height, so writing both would store one fact twice and let the two
    // disagree in an edited file.
    EXPECT_EQ(written.find("Font.Size"), std::string::npos) << written;
    EXPECT_NE(written.find("  Glyph.Data = {"), std::string::npos) << written;
    // The picture names its class: a length byte 7, then "TBitmap".
    EXPECT_NE(written.find("  Picture.Data = {\n    07544269746D6170"), std::string::npos)
        << written;

    std::unique_ptr<TComponent> again(ReadComponentFromText(written));
    auto* g = dynamic_cast<TGfxHolder*>(again.get());
    ASSERT_NE(g, nullptr);
    const std::map<TColor, char> legend
        = { { clWhite, '.' }, { clRed, 'r' }, { clBlue, 'b' }, { clLime, 'g' } };
    EXPECT_EQ(Grid(g->GetGlyph(), legend), "r..\n..b\n");
    EXPECT_EQ(Grid(g->Picture->GetBitmap(), legend), "gg\ngg\n");
    // Writing the component that was read back gives the same text to the last character, so
    // values that the checks above don't look at are covered as well.
    EXPECT_EQ(WriteComponentToText(g), written);
}

} // namespace
} // namespace gfxtest

namespace gfxtest {
namespace {

TEST(GraphicsClasses, RegisteredPropertiesReadBackAndMatchTheirDefaults)
{
    for (const char* name : { "TPen", "TBrush", "TFont", "TBitmap", "TIcon", "TPicture", "TCanvas",
             "TControlCanvas" }) {
        // The two trace lines put the class and the property into a failure message, which a loop
        // over names would otherwise hide.
        SCOPED_TRACE(name);
        const TClass* cls = GetClass(name);
        ASSERT_NE(cls, nullptr);
        ASSERT_TRUE(cls->CanCreate());
        std::unique_ptr<TObject> obj(cls->Create());
        for (const PropInfo* p : cls->Properties()) {
            SCOPED_TRACE(p->Name());
            if (p->IsEvent()) continue;
            const Variant v = p->GetValue(obj.get());
            if (p->HasDefault()) {
                // Checked before this property is written, while it still has the value it was
                // created with. A declared default that differs would make the writer leave out a
                // line that the reader then fails to restore.
                EXPECT_TRUE(p->IsDefault(obj.get()));
            }
            // Writing a property its own value must change nothing, even where a conversion lies
            // between: a font's Size of 8 sets the height to -11, which reads as 8 again.
            p->SetValue(obj.get(), v);
            EXPECT_EQ(p->GetValue(obj.get()), v);
        }
    }
    // The sub-object classes publish what form files show.
    auto names = [](const char* cls) {
        // The names are joined in the order Properties() returns them, so the strings below check
        // that order too, here alphabetical, besides finding a missing or extra property.
        std::string out;
        for (const PropInfo* p : GetClass(cls)->Properties())
            out += p->Name() + " ";
        return out;
    };
    EXPECT_EQ(names("TPen"), "Color Mode Style Width ");
    EXPECT_EQ(names("TBrush"), "Color Style ");
    EXPECT_EQ(names("TFont"), "Charset Color Height Name Pitch Size Style ");
}

} // namespace
} // namespace gfxtest
