/*
 * Builds a dialog in which a label's angle, an edit field and a minus and a plus button stay in
 * step. The label holds the current angle; the edit only mirrors it as text. Button clicks go
 * through SetAngle, which turns the label and then rewrites the edit, while typing goes through
 * TakeEditText, which does the reverse. FWriting is raised while code writes the edit, so the two
 * paths do not call each other.
 */
#include "designtime/angedit.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "buttons/shapebtn.h"
#include "designtime/dlgutil.h"

namespace designtime {

VCL_IMPLEMENT_CLASS(TTvAngleSelect);

namespace {

// An integer text (blanks around it allowed) kept within 0..359; anything else 0.
int AngleOf(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    const auto last = text.find_last_not_of(' ');
    const char* b = text.data() + first;
    const char* e = text.data() + last + 1;
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over here.
    if (*b == '+') ++b;
    long long v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    // On overflow from_chars leaves v unchanged, so the sign of the text picks the end of the
    // range.
    if (ec == std::errc::result_out_of_range) return (b < e && *b == '-') ? 0 : 359;
    // p must reach the last non-blank character: "12a" stops at the "a" and gives 0, not 12.
    if (ec != std::errc() || p != e) return 0;
    return int(std::clamp<long long>(v, 0, 359));
}

} // namespace

TTvAngleSelect::TTvAngleSelect(vcl::TComponent* AOwner)
    : TvDialogForm(AOwner)
{
    SetUpDialog(this, "Select the wanted angle for the label", 328, 251);

    Label = new TvAngleLabel(this);
    Label->Name = std::string("vAngleLabel1");
    Label->Parent = this;
    Label->Font->Name = std::string("Times New Roman");
    Label->Font->Height = -23;
    Label->Font->Style = vcl::TFontStyles { vcl::fsBold };
    Label->Font->Color = TColor(clBlack);
    Label->Caption = std::string("The TvAngleLabel");
    Label->SetBounds(8, 8, 198, 198);

    // The disc behind the label, drawn on the form before its graphic controls.
    OnPaint = [this](vcl::TObject*) {
        vcl::TCanvas* c = Canvas;
        c->Brush->Color = TColor(clFuchsia);
        c->Brush->Style = vcl::bsSolid;
        c->Pen->Color = TColor(clFuchsia);
        // The bounds are read at each paint, so the disc follows the label if it is moved or
        // resized.
        const int l = Label->Left, t = Label->Top;
        c->Ellipse(l, t, l + Label->Width, t + Label->Height);
    };

    vcl::TLabel* note = AddLabel(this, this, "Label1",
        "Remember that this label-Component only works with TT-Fonts, not the normal screen fonts",
        216, 8);
    note->AutoSize = false;
    note->WordWrap = true;
    note->SetBounds(216, 8, 104, 96);

    auto* minus = new TvShapeBtn(this);
    minus->Name = std::string("MinusBtn");
    minus->Parent = this;
    minus->SetBounds(216, 120, 25, 25);
    minus->Shape = sbMinus;
    // Wraps by hand, because SetAngle clamps: passing -1 would leave the angle stuck at 0.
    minus->OnClick = [this](vcl::TObject*) { SetAngle(GetAngle() == 0 ? 359 : GetAngle() - 1); };

    Edit1 = new vcl::TEdit(this);
    Edit1->Name = std::string("Edit1");
    Edit1->Parent = this;
    Edit1->SetBounds(245, 122, 42, 21);
    Edit1->OnChange = [this](vcl::TObject*) { TakeEditText(); };
    Edit1->OnExit = [this](vcl::TObject*) { TakeEditText(); };

    auto* plus = new TvShapeBtn(this);
    plus->Name = std::string("PlusBtn");
    plus->Parent = this;
    plus->SetBounds(291, 120, 25, 25);
    plus->Shape = sbPlus;
    plus->OnClick = [this](vcl::TObject*) { SetAngle(GetAngle() == 359 ? 0 : GetAngle() + 1); };

    AddOkButton(this, 160, 216);
    AddCancelButton(this, 245, 216);
    SetFirstFocus(Edit1);
    // The constructor leaves the edit without text; activation writes the label's current angle
    // into it.
    OnActivate = [this](vcl::TObject*) { SetAngle(GetAngle()); };
}

void TTvAngleSelect::SetAngle(int Value)
{
    Label->Angle = std::clamp(Value, 0, 359);
    FWriting = true;
    // The text comes from the label after clamping, so 400 shows as 359.
    Edit1->Text = std::to_string(Label->Angle.get());
    FWriting = false;
}

void TTvAngleSelect::TakeEditText()
{
    if (FWriting) return;
    const int angle = AngleOf(Edit1->Text);
    const std::string text = std::to_string(angle);
    // Rewrites only text that differs from its normal form, so ordinary typing keeps its caret. An
    // emptied field becomes "0" with the caret behind it; typing 5 then gives "05", which turns
    // into "5".
    if (Edit1->Text.get() != text) {
        FWriting = true;
        Edit1->Text = text;
        Edit1->SelStart = int(text.size());
        FWriting = false;
    }
    Label->Angle = angle;
}

} // namespace designtime
