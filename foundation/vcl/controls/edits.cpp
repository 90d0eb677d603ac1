/*
 * Implements a single-line edit and a multi-line memo that draw their own text, caret and
 * selection. Both keep the selection as two byte indexes into the text, FAnchor (the fixed end)
 * and FCaret (the moving end), and FScrollX holds the pixels scrolled to the left. Keys, typing
 * and pasting go through UserInsert or ReplaceSelection to SetText, and the CM_TEXTCHANGED handler
 * then puts the indexes in range, scrolls, repaints and runs OnChange. The memo builds on the edit
 * by cutting the text into rows on demand and by mirroring it in FLines. Two flags steer the text
 * handlers: FSettingText keeps the caret during an edit, and FSyncing stops the text and FLines
 * from updating each other in a loop.
 */
#include "foundation/vcl/controls/edits.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/graphics.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TCustomEdit);
VCL_IMPLEMENT_CLASS(TEdit);

namespace {

// The one clipboard string of the process, shared by all edits and memos. As a function-local
// static it is built at the first call, so it is ready even for a caller that runs during static
// initialisation.
std::string& ClipboardStore()
{
    static std::string text;
    return text;
}

constexpr int kBorder = 2; // the sunken border of bsSingle
constexpr int kMargin = 1; // between the border and the text

bool IsSpace(char c)
{
    // The cast matters: isspace is undefined for negative values, which a plain char above 127 can
    // have.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace

std::string GetClipboardText()
{
    return ClipboardStore();
}
void SetClipboardText(const std::string& Text)
{
    ClipboardStore() = Text;
}

VN_BEGIN_MESSAGES(TCustomEdit)
VN_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_MESSAGE(CM_ENTER, CMEnter)
VN_MESSAGE(CM_EXIT, CMExit)
VN_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
VN_MESSAGE(CM_FONTCHANGED, CMFontChanged)
VN_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
VN_END_MESSAGES(TCustomEdit)

TCustomEdit::TCustomEdit(TComponent* AOwner)
    : TCustomControl(AOwner)
{
    ControlStyle = TControlStyle { csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks };
    inherited::SetWidth(121);
    inherited::SetHeight(21);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
}

TCustomEdit::~TCustomEdit() = default;

// ---- properties ---------------------------------------------------------------------

void TCustomEdit::SetMaxLength(int Value)
{
    // A negative limit counts as 0, which means no limit. Text already too long is cut from the
    // end: "abcdef" with a limit of 4 becomes "abcd".
    FMaxLength = std::max(0, Value);
    if (FMaxLength > 0 && int(GetText().size()) > FMaxLength)
        SetText(GetText().substr(0, std::size_t(FMaxLength)));
}

void TCustomEdit::SetPasswordChar(char Value)
{
    if (Value == FPasswordChar) return;
    FPasswordChar = Value;
    // The mask character has another width than the text it hides, so the old scroll offset may no
    // longer show the caret.
    ScrollToCaret();
    Invalidate();
}

void TCustomEdit::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value)
{
    // Values other than the two supported ones fall back to bsSingle before the comparison, so the
    // field never holds anything else.
    if (Value != bsNone && Value != bsSingle) Value = bsSingle;
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    // The border takes part in both the automatic height and the text area, so the height is
    // settled first and the scroll offset after it.
    AdjustHeight();
    ScrollToCaret();
    Invalidate();
}

void TCustomEdit::SetAutoSize(bool Value)
{
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    // Switching AutoSize off leaves the height as it is, since AdjustHeight returns at once then.
    AdjustHeight();
}

void TCustomEdit::SetTextHint(const std::string& Value)
{
    FTextHint = Value;
    Invalidate();
}

void TCustomEdit::SetHideSelection(bool Value)
{
    FHideSelection = Value;
    Invalidate();
}

// AutoSize fits the height to the font when the font changes after loading; a stored
// height is kept as it was written.
void TCustomEdit::AdjustHeight()
{
    if (!FAutoSize || ComponentState.get().Contains(csLoading)) return;
    TCanvas* c = GetCanvas();
    c->SetFont(GetFont());
    const int border = FBorderStyle == bsSingle ? kBorder : 0;
    // Text height plus the border at top and bottom plus 4 spare pixels. A font 13 pixels high
    // gives 13 + 4 + 4 = 21 with a border and 17 without.
    SetHeight(c->TextHeight("Wg") + 2 * border + 4);
}

// ---- selection ----------------------------------------------------------------------

void TCustomEdit::SetSelStart(int Value)
{
    const int n = int(GetText().size());
    // Anchor and caret land on the same index, so setting the start also drops the selection.
    FAnchor = FCaret = std::clamp(Value, 0, n);
    ScrollToCaret();
    Invalidate();
}

void TCustomEdit::SetSelLength(int Value)
{
    const int n = int(GetText().size());
    // The start is read before the anchor moves, because it depends on the old selection.
    // Afterwards the anchor is at the start and the caret at the end: in a text of 10 characters,
    // start 7 with length 5 ends at 10, not 12.
    const int start = GetSelStart();
    FAnchor = start;
    FCaret = std::clamp(start + std::max(0, Value), 0, n);
    ScrollToCaret();
    Invalidate();
}

std::string TCustomEdit::GetSelText()
{
    return GetText().substr(std::size_t(GetSelStart()), std::size_t(GetSelLength()));
}

void TCustomEdit::SetSelText(const std::string& Value)
{
    // The program's way in: FReadOnly, FNumbersOnly and FMaxLength are checked in UserInsert, not
    // here.
    ReplaceSelection(Value);
}

void TCustomEdit::SelectAll()
{
    // The caret goes to the end, so a long text scrolls to show its tail.
    FAnchor = 0;
    FCaret = int(GetText().size());
    ScrollToCaret();
    Invalidate();
}

void TCustomEdit::ClearSelection()
{
    if (GetSelLength() > 0) ReplaceSelection("");
}

void TCustomEdit::Clear()
{
    SetText("");
}

void TCustomEdit::CopyToClipboard()
{
    // A password is not given away.
    if (FPasswordChar == '\0' && GetSelLength() > 0) SetClipboardText(GetSelText());
}

void TCustomEdit::CutToClipboard()
{
    // A masked text is not cut, for the same reason it is not copied. The copy must come before
    // the replacement, which empties the selection.
    if (FReadOnly || FPasswordChar != '\0' || GetSelLength() == 0) return;
    SetClipboardText(GetSelText());
    ReplaceSelection("");
    FModified = true;
}

void TCustomEdit::PasteFromClipboard()
{
    // Pasting takes the same path as typing, so the read-only, digits-only and length rules hold
    // for both.
    UserInsert(GetClipboardText());
}

void TCustomEdit::ReplaceSelection(const std::string& Value)
{
    // Works on a copy and hands the whole new text to SetText. With nothing selected this is a
    // plain insertion at the caret; with an empty Value it is a deletion.
    std::string text = GetText();
    const int start = GetSelStart();
    text.replace(std::size_t(start), std::size_t(GetSelLength()), Value);
    // Set before SetText, so that the change handler, and OnChange after it, already find the
    // caret behind the inserted text.
    FAnchor = FCaret = start + int(Value.size());
    // While this is set the change handler keeps the caret, the scroll offset and FModified
    // instead of resetting them as for a text set by the program.
    FSettingText = true;
    SetText(text);
    FSettingText = false;
    ScrollToCaret();
    Invalidate();
}

void TCustomEdit::UserInsert(const std::string& Value)
{
    // Filters what the user typed or pasted, trims it to the room left, then replaces the
    // selection with it.
    if (FReadOnly) return;
    std::string v;
    for (std::size_t i = 0; i < Value.size(); ++i) {
        const char ch = Value[i];
        if (ch == '\r' || ch == '\n') {
            // One line: a pasted line break ends what is taken; a memo keeps CR LF.
            if (!FMultiLine) break;
            // CR LF counts as one break, and a lone CR or LF is stored as CR LF too, so inserted
            // breaks have one form in the text.
            if (ch == '\r' && i + 1 < Value.size() && Value[i + 1] == '\n') ++i;
            v += "\r\n";
            continue;
        }
        if (FNumbersOnly && !std::isdigit(static_cast<unsigned char>(ch))) continue;
        v += ch;
    }
    if (FMaxLength > 0) {
        // The selected characters will go, so their space counts as free. With a limit of 10, a
        // text of 8 and 3 selected, room is 10 - (8 - 3) = 5.
        const int room = FMaxLength - (int(GetText().size()) - GetSelLength());
        if (room <= 0 && GetSelLength() == 0) return;
        if (int(v.size()) > room) v.resize(std::size_t(std::max(0, room)));
    }
    // Nothing to insert and nothing to remove: leaving here avoids an OnChange and a set FModified
    // for a text that stays the same.
    if (v.empty() && GetSelLength() == 0) return;
    ReplaceSelection(v);
    FModified = true;
}

void TCustomEdit::MoveCaret(int Index, bool Extend)
{
    // Index may lie outside the text; it is clamped, so callers can pass a position one step too
    // far. With Extend the anchor stays and the selection grows or shrinks towards the caret.
    FCaret = std::clamp(Index, 0, int(GetText().size()));
    if (!Extend) FAnchor = FCaret;
    ScrollToCaret();
    Invalidate();
}

// ---- geometry -----------------------------------------------------------------------

std::string TCustomEdit::DisplayText()
{
    const std::string& text = GetText();
    // The mask has one character per byte of the text, so an index means the same place in the
    // shown string and in the real one. The measuring and painting code relies on this.
    return FPasswordChar != '\0' ? std::string(text.size(), FPasswordChar) : text;
}

TRect TCustomEdit::TextArea()
{
    // The box inside border and margin, in client coordinates. With a border b is 2 + 1 = 3, so a
    // width of 121 gives 3 to 118. The max keeps right and bottom from falling below left and top
    // in a very small control.
    const int b = (FBorderStyle == bsSingle ? kBorder : 0) + kMargin;
    return TRect { b, b, std::max(b, int(Width) - b), std::max(b, int(Height) - b) };
}

int TCustomEdit::XOfChar(int Index)
{
    TCanvas* c = GetCanvas();
    // The font is set before each measurement, since the widths are those of whatever font the
    // canvas holds.
    c->SetFont(GetFont());
    const std::string shown = DisplayText();
    Index = std::clamp(Index, 0, int(shown.size()));
    const TRect area = TextArea();
    int x = area.left - FScrollX;
    const int total = c->TextWidth(shown), avail = area.right - area.left;
    // Alignment applies only while the text fits and is not scrolled. In an area 115 wide, a text
    // of 40 moves right by 115 - 1 - 40 = 74, or by 37 when centred. The 1 keeps a column for the
    // caret after the last character.
    if (total < avail && FScrollX == 0) {
        if (FAlignment == taRightJustify)
            x += avail - 1 - total;
        else if (FAlignment == taCenter)
            x += (avail - total) / 2;
    }
    return x + c->TextWidth(shown.substr(0, std::size_t(Index)));
}

int TCustomEdit::CharAtX(int X)
{
    const int n = int(GetText().size());
    // Finds the gap between characters nearest to X by measuring each one. On a tie the left gap
    // stays, as only a smaller distance replaces it: with gaps at 3 and 11, X = 7 gives index 0
    // and X = 8 gives index 1.
    int best = 0, bestDist = std::abs(XOfChar(0) - X);
    for (int i = 1; i <= n; ++i) {
        const int d = std::abs(XOfChar(i) - X);
        if (d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    return best;
}

// Scrolls the least that shows the caret, and no further right than the text needs.
void TCustomEdit::ScrollToCaret()
{
    TCanvas* c = GetCanvas();
    c->SetFont(GetFont());
    const std::string shown = DisplayText();
    const TRect area = TextArea();
    const int avail = std::max(1, int(area.right - area.left));
    const int total = c->TextWidth(shown);
    const int cx
        = c->TextWidth(shown.substr(0, std::size_t(std::min<int>(FCaret, int(shown.size())))));
    // With 115 pixels available and the caret at 150, the offset becomes 150 - 115 + 1 = 36, which
    // puts the caret in the last column, 114.
    if (cx - FScrollX > avail - 1) FScrollX = cx - avail + 1;
    if (cx < FScrollX) FScrollX = cx;
    // Pulls the text back when it has become shorter. If the total drops to 120, the offset can be
    // at most 120 - 115 + 1 = 6, and it is 0 for a text that fits.
    FScrollX = std::clamp(FScrollX, 0, std::max(0, total - avail + 1));
}

// ---- painting -----------------------------------------------------------------------

void TCustomEdit::Paint()
{
    // Everything is drawn into a bitmap and copied to the control in one step at the end, so
    // half-drawn states do not show.
    std::unique_ptr<TBitmap> B = NewClientBitmap();
    TCanvas* c = B->Canvas;
    const int W = Width, H = Height;
    c->Brush->Style = bsSolid;
    c->Brush->Color = GetColor();
    c->FillRect(TRect { 0, 0, W, H });
    c->SetFont(GetFont());
    const TRect area = TextArea();
    const int th = c->TextHeight("Wg");
    const int y = area.top + std::max(0, (int(area.bottom - area.top) - th) / 2);
    const bool focused = Focused();
    const std::string shown = DisplayText();

    // The hint stands in for the text only while the edit is empty and without focus; on focus it
    // gives way to the caret.
    if (shown.empty() && !focused && !FTextHint.empty()) {
        c->Font->Color = clGrayText;
        c->Brush->Style = bsClear;
        c->TextRect(area, area.left, y, FTextHint);
    } else {
        c->Font->Color = GetEnabled() ? TColor(GetFont()->Color) : TColor(clGrayText);
        c->Brush->Style = bsClear;
        c->TextRect(area, XOfChar(0), y, shown);
        const int s = GetSelStart(), n = GetSelLength();
        if (n > 0 && (focused || !FHideSelection)) {
            const int x1 = XOfChar(s), x2 = XOfChar(s + n);
            // The selected part is drawn again over the normal text. The rectangle is clipped to
            // the text area, but the text still starts at x1, so the highlighted letters cover the
            // plain ones exactly even when the selection begins left of the visible part.
            TRect sel { std::max<int>(x1, area.left), y, std::min<int>(x2, area.right), y + th };
            c->Brush->Style = bsSolid;
            c->Brush->Color = clHighlight;
            c->Font->Color = clHighlightText;
            if (sel.left < sel.right)
                c->TextRect(sel, x1, y, shown.substr(std::size_t(s), std::size_t(n)));
        }
    }
    if (focused && GetEnabled()) {
        const int x = XOfChar(FCaret);
        // A caret scrolled out of the area is not drawn, so it cannot appear over the border.
        if (x >= area.left - 1 && x <= area.right) {
            c->Pen->Width = 1;
            c->Pen->Color = GetFont()->Color;
            c->MoveTo(x, y);
            c->LineTo(x, y + th);
        }
    }
    // Drawn last, so the frame lies on top of the text. The two one-pixel frames fill the two
    // pixels of kBorder.
    if (FBorderStyle == bsSingle) {
        TRect r { 0, 0, W, H };
        Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
        Frame3D(c, r, cl3DDkShadow, cl3DLight, 1);
    }
    GetCanvas()->Draw(0, 0, B.get());
}

// ---- keyboard -----------------------------------------------------------------------

void TCustomEdit::KeyDown(WORD& Key, TShiftState Shift)
{
    inherited::KeyDown(Key, Shift);
    // A Key of 0 means the key was already dealt with, and the edit then leaves it alone.
    if (Key == 0) return;
    const std::string text = GetText();
    const int n = int(text.size());
    const bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
    // The start of the word before (or after) the caret; words are runs of non-spaces.
    const auto wordLeft = [&](int i) {
        // Spaces first, then the word: in "foo bar " the step from 8 goes over the space to 7 and
        // on to 4.
        while (i > 0 && IsSpace(text[std::size_t(i - 1)]))
            --i;
        while (i > 0 && !IsSpace(text[std::size_t(i - 1)]))
            --i;
        return i;
    };
    const auto wordRight = [&](int i) {
        // The word first, then the spaces, so the caret lands on the start of the next word: in
        // "foo bar" from 0 to 4.
        while (i < n && !IsSpace(text[std::size_t(i)]))
            ++i;
        while (i < n && IsSpace(text[std::size_t(i)]))
            ++i;
        return i;
    };
    switch (Key) {
    // Without Shift, an arrow key on a selection only drops it and puts the caret at that side of
    // it. Going right works the same way with the end of the selection.
    case VK_LEFT:
        if (ctrl)
            MoveCaret(wordLeft(FCaret), shift);
        else if (!shift && GetSelLength() > 0)
            MoveCaret(GetSelStart(), false);
        else
            MoveCaret(PrevPos(FCaret), shift);
        break;
    case VK_RIGHT:
        if (ctrl)
            MoveCaret(wordRight(FCaret), shift);
        else if (!shift && GetSelLength() > 0)
            MoveCaret(GetSelStart() + GetSelLength(), false);
        else
            MoveCaret(NextPos(FCaret), shift);
        break;
    case VK_HOME:
        MoveCaret(0, shift);
        break;
    case VK_END:
        MoveCaret(n, shift);
        break;
    case VK_BACK:
        if (FReadOnly) break;
        if (GetSelLength() == 0) {
            if (FCaret == 0) break;
            // Without a selection, the anchor is moved to make one out of the part to delete, and
            // ReplaceSelection removes it. In "abc" with the caret at 2 the anchor goes to 1 and
            // "b" disappears.
            FAnchor = ctrl ? wordLeft(FCaret) : PrevPos(FCaret);
        }
        ReplaceSelection("");
        FModified = true;
        break;
    case VK_DELETE:
        // Shift+Delete is the older shortcut for cutting, as Ctrl+Insert and Shift+Insert below
        // are for copying and pasting.
        if (shift) {
            CutToClipboard();
            break;
        }
        if (FReadOnly) break;
        if (GetSelLength() == 0) {
            if (FCaret == n) break;
            FAnchor = ctrl ? wordRight(FCaret) : NextPos(FCaret);
        }
        ReplaceSelection("");
        FModified = true;
        break;
    case VK_INSERT:
        if (ctrl)
            CopyToClipboard();
        else if (shift)
            PasteFromClipboard();
        break;
    default:
        if (ctrl && !shift) {
            // Virtual key codes of letters equal their upper-case ASCII codes, so plain character
            // constants serve here.
            if (Key == 'A')
                SelectAll();
            else if (Key == 'C')
                CopyToClipboard();
            else if (Key == 'X')
                CutToClipboard();
            else if (Key == 'V')
                PasteFromClipboard();
            else
                return;
            break;
        }
        // A key the edit does not use keeps its value, so the caller can still act on it.
        return;
    }
    // Reports the key as used, also when it changed nothing, such as Backspace at the start of the
    // text.
    Key = 0;
}

void TCustomEdit::KeyPress(char& Key)
{
    // A Key cleared to 0 by the inherited call falls under the control characters below and
    // inserts nothing.
    inherited::KeyPress(Key);
    // Control characters (Backspace, Enter, Ctrl+letters) were keys, not text.
    if (static_cast<unsigned char>(Key) < 32 || Key == 127) return;
    UserInsert(std::string(1, Key));
    // The character is used up even when UserInsert refused it.
    Key = 0;
}

void TCustomEdit::WMGetDlgCode(TMessage& Message)
{
    // Asks for the arrow keys and characters, which a dialog would otherwise use for moving
    // between controls. Tab is not asked for.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// ---- mouse --------------------------------------------------------------------------

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The second press of a double click does not move the caret, so DblClick works from the place
    // where the first press put it.
    if (Button == mbLeft && !Shift.Contains(ssDouble)) {
        // Focus comes before the caret: taking focus runs the enter handling, and the position of
        // the click must be the last word.
        if (CanFocus() && !Focused()) {
            SetFocus();
        }
        MoveCaret(CharAtX(X), Shift.Contains(ssShift));
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomEdit::MouseMove(TShiftState Shift, int X, int Y)
{
    // The capture shows that the press began in this control, so a button held down elsewhere and
    // moved across it does not select.
    if (Shift.Contains(ssLeft) && GetMouseCapture()) MoveCaret(CharAtX(X), true);
    inherited::MouseMove(Shift, X, Y);
}

// A double click selects the word under the caret.
void TCustomEdit::DblClick()
{
    const std::string text = GetText();
    const int n = int(text.size());
    // Grows both ways from the caret up to a space or the end of the text. In "foo bar" with the
    // caret at 5, a goes to 4 and b to 7, which selects "bar".
    int a = std::min(FCaret, n), b = a;
    while (a > 0 && !IsSpace(text[std::size_t(a - 1)]))
        --a;
    while (b < n && !IsSpace(text[std::size_t(b)]))
        ++b;
    FAnchor = a;
    MoveCaret(b, true);
    inherited::DblClick();
}

// ---- notifications ------------------------------------------------------------------

void TCustomEdit::Change()
{
    if (OnChange) OnChange(this);
}

// Entered from the keyboard or by the program, AutoSelect selects all; a click then
// places the caret where it lands.
void TCustomEdit::CMEnter(TMessage& Message)
{
    // GetKeyState is negative while the key is down. With the left button held, the focus came
    // from a click, and selecting all would fight with placing the caret.
    if (FAutoSelect && !(GetKeyState(int(VK_LBUTTON)) < 0)) SelectAll();
    Inherited(Message);
    Invalidate();
}

void TCustomEdit::CMExit(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

// Every change of the text tells OnChange; a text set by the program puts the caret
// at its start.
void TCustomEdit::CMTextChanged(TMessage& Message)
{
    Inherited(Message);
    if (!FSettingText) {
        const std::string& text = GetText();
        if (FMaxLength > 0 && int(text.size()) > FMaxLength
            && !ComponentState.get().Contains(csLoading)) {
            // SetText brings the shortened text through this handler again, and that inner pass
            // resets the caret and runs OnChange. Returning here keeps OnChange from running
            // twice. During loading the text is left at its full length.
            SetText(text.substr(0, std::size_t(FMaxLength)));
            return;
        }
        FAnchor = FCaret = 0;
        FScrollX = 0;
        FModified = false;
    }
    // Needed on the path where FSettingText skipped the reset: indexes past the end would break
    // the substr and scroll code.
    FAnchor = std::min(FAnchor, int(GetText().size()));
    FCaret = std::min(FCaret, int(GetText().size()));
    ScrollToCaret();
    Invalidate();
    // Properties being read in are not changes by the user, so OnChange stays quiet while loading.
    if (!ComponentState.get().Contains(csLoading)) Change();
}

void TCustomEdit::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    // The height follows the new font first; then the caret is brought into view with the new
    // widths.
    AdjustHeight();
    ScrollToCaret();
    Invalidate();
}

void TCustomEdit::CMEnabledChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TCustomEdit::WMEraseBkgnd(TMessage& Message)
{
    // Claims the background as erased. Paint fills the whole client area itself, and erasing
    // before that would only flicker.
    Message.Result = 1;
}

} // namespace vcl

namespace vcl {

VCL_IMPLEMENT_CLASS(TCustomMemo);
VCL_IMPLEMENT_CLASS(TMemo);

VN_BEGIN_MESSAGES(TCustomMemo)
VN_MESSAGE(CM_WANTSPECIALKEY, CMWantSpecialKey)
VN_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
VN_END_MESSAGES(TCustomMemo)

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner)
    , FLines(std::make_unique<TStringList>())
{
    FMultiLine = true;
    // AutoSize would fit the height to one line of text, so it is off before the memo gets its own
    // size.
    SetAutoSize(false);
    inherited::SetWidth(185);
    inherited::SetHeight(89);
    // The lambda holds a bare this; FLines belongs to the memo, so the callback lives no longer
    // than the list inside it.
    FLines->OnChange = [this](TObject*) { LinesChanged(); };
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::SetWordWrap(bool Value)
{
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    FScrollX = 0;
    ScrollToCaret();
    Invalidate();
}

// A program's change of Lines: the text becomes the lines joined by CR LF.
void TCustomMemo::LinesChanged()
{
    // Set while CMTextChanged refills the list; those changes came from the text and must not be
    // written back to it.
    if (FSyncing) return;
    std::string text;
    for (int i = 0; i < FLines->GetCount(); ++i) {
        if (i > 0) text += "\r\n";
        text += FLines->Get(i);
    }
    // Keeps CMTextChanged from clearing and refilling the list that is just being read. The items
    // "a" and "b" give "a\r\nb".
    FSyncing = true;
    SetText(text);
    FSyncing = false;
}

// Any change of the text: Lines shows it again, one item per line (a text ending in a
// line break has an empty last line).
void TCustomMemo::CMTextChanged(TMessage& Message)
{
    Inherited(Message);
    if (FSyncing) return;
    FSyncing = true;
    const std::string& text = GetText();
    // Between BeginUpdate and EndUpdate the list holds back its notifications. The one sent at the
    // end still finds FSyncing set, so the flag may be cleared only after EndUpdate.
    FLines->BeginUpdate();
    FLines->Clear();
    // An empty text gives no items at all, not one empty item.
    if (!text.empty()) {
        std::size_t p = 0;
        for (;;) {
            std::size_t e = text.find_first_of("\r\n", p);
            if (e == std::string::npos) {
                FLines->Add(text.substr(p));
                break;
            }
            FLines->Add(text.substr(p, e - p));
            // Steps over CR LF as one break and over a lone CR or LF as one character. In "a\r\nb"
            // the break is at 1, so the next line starts at 3.
            p = e + ((text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ? 2 : 1);
        }
    }
    FLines->EndUpdate();
    FSyncing = false;
}

void TCustomMemo::CMWantSpecialKey(TMessage& Message)
{
    // Return and Tab are claimed only when the matching property is on; otherwise they keep their
    // meaning in the dialog.
    const bool tab = Message.WParam == VK_TAB && FWantTabs;
    Message.Result = ((Message.WParam == VK_RETURN && FWantReturns) || tab) ? 1 : 0;
}

int TCustomMemo::PrevPos(int Index)
{
    const std::string& t = GetText();
    // A CR LF pair is one step, so the caret never stops between the two: in "a\r\nb" it goes from
    // 3 to 1, and NextPos goes from 1 to 3. At index 0 the result is -1, which MoveCaret clamps.
    if (Index >= 2 && t[std::size_t(Index - 1)] == '\n' && t[std::size_t(Index - 2)] == '\r')
        return Index - 2;
    return Index - 1;
}

int TCustomMemo::NextPos(int Index)
{
    const std::string& t = GetText();
    if (Index >= 0 && Index + 1 < int(t.size()) && t[std::size_t(Index)] == '\r'
        && t[std::size_t(Index + 1)] == '\n')
        return Index + 2;
    return Index + 1;
}

int TCustomMemo::LineHeight()
{
    TCanvas* c = GetCanvas();
    c->SetFont(GetFont());
    // At least 1, because VisibleRows and CharAtPoint divide by it.
    return std::max(1, c->TextHeight("Wg"));
}

int TCustomMemo::VisibleRows()
{
    const TRect a = TextArea();
    // Counts whole rows only; a row cut off at the bottom does not count as visible. A box lower
    // than one row still counts as one.
    return std::max(1, int(a.bottom - a.top) / LineHeight());
}

std::vector<TCustomMemo::Row> TCustomMemo::Rows()
{
    // Cuts the shown text into rows of start and length, without the line breaks. The result is
    // built anew at each call and is never empty: an empty text gives one row of length 0, so
    // callers may index it after clamping.
    TCanvas* c = GetCanvas();
    c->SetFont(GetFont());
    const std::string text = DisplayText();
    const TRect a = TextArea();
    // One pixel less than the area, so the caret still fits behind a full row.
    const int avail = std::max(1, int(a.right - a.left) - 1);
    const int n = int(text.size());
    std::vector<Row> rows;
    int ls = 0;
    for (;;) {
        int le = ls;
        while (le < n && text[std::size_t(le)] != '\r' && text[std::size_t(le)] != '\n')
            ++le;
        if (!FWordWrap || le == ls) {
            rows.push_back(Row { ls, le - ls });
        } else {
            int p = ls;
            while (p < le) {
                // The most characters from p that fit, then back to the last space.
                int k = p + 1;
                while (k < le
                    && c->TextWidth(text.substr(std::size_t(p), std::size_t(k + 1 - p))) <= avail)
                    ++k;
                if (k < le) {
                    // With room for 9 characters, "one two three" fits up to "one two t", goes
                    // back behind the space and gives the rows {0, 8} and {8, 5}. The space stays
                    // at the end of its row, so no index is lost. A word with no space before it
                    // is split where the room ends.
                    int sp = k;
                    while (sp > p && text[std::size_t(sp - 1)] != ' ')
                        --sp;
                    if (sp > p) k = sp;
                }
                rows.push_back(Row { p, k - p });
                p = k;
            }
        }
        if (le >= n) break;
        ls = le
            + ((text[std::size_t(le)] == '\r' && le + 1 < n && text[std::size_t(le + 1)] == '\n')
                    ? 2
                    : 1);
        // "a\r\n" gives {0, 1} and {3, 0}; the second row gives the caret a place after the break.
        if (ls >= n) {
            rows.push_back(Row { ls, 0 }); // the empty line after a final break
            break;
        }
    }
    return rows;
}

int TCustomMemo::RowOf(int Index)
{
    const std::vector<Row> rows = Rows();
    int r = 0;
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[std::size_t(i)].Start <= Index) r = i;
    return r;
}

POINT TCustomMemo::PointOfChar(int Index)
{
    const std::vector<Row> rows = Rows();
    const int r = RowOf(Index);
    const Row& row = rows[std::size_t(r)];
    TCanvas* c = GetCanvas();
    c->SetFont(GetFont());
    const std::string text = DisplayText();
    const TRect a = TextArea();
    // An index inside the line break after the row is shown at the row's end.
    const int len = std::clamp(Index - row.Start, 0, row.Length);
    return POINT { int(a.left) - FScrollX
            + c->TextWidth(text.substr(std::size_t(row.Start), std::size_t(len))),
        int(a.top) + (r - FTopRow) * LineHeight() };
}

int TCustomMemo::CharAtPoint(int X, int Y)
{
    const std::vector<Row> rows = Rows();
    const TRect a = TextArea();
    const int lh = LineHeight();
    // The clamp sends a point below the text to the last row, so clicks in the empty space still
    // find a position.
    const int r = std::clamp(
        FTopRow + (Y - int(a.top)) / lh - (Y < a.top ? 1 : 0), 0, int(rows.size()) - 1);
    const Row& row = rows[std::size_t(r)];
    TCanvas* c = GetCanvas();
    c->SetFont(GetFont());
    const std::string text = DisplayText();
    int best = row.Start, bestDist = 1 << 30;
    // Runs up to and including Length, so the place behind the last character can be chosen too.
    // The starting distance is large enough for the row start to be taken first.
    for (int i = 0; i <= row.Length; ++i) {
        const int x = int(a.left) - FScrollX
            + c->TextWidth(text.substr(std::size_t(row.Start), std::size_t(i)));
        if (std::abs(x - X) < bestDist) {
            bestDist = std::abs(x - X);
            best = row.Start + i;
        }
    }
    return best;
}

// Rows scroll to keep the caret's row in the box; without WordWrap the text also scrolls
// sideways as in the edit.
void TCustomMemo::ScrollToCaret()
{
    const std::vector<Row> rows = Rows();
    const int r = RowOf(FCaret);
    const int visible = VisibleRows();
    if (r < FTopRow) FTopRow = r;
    // Puts the caret's row at the bottom: with 5 visible rows and the caret in row 7, the top row
    // becomes 3 and rows 3 to 7 show.
    if (r >= FTopRow + visible) FTopRow = r - visible + 1;
    // After lines were removed the old top row may lie too far down; this brings it back so the
    // box is filled as far as the text allows.
    FTopRow = std::clamp(FTopRow, 0, std::max(0, int(rows.size()) - visible));
    if (FWordWrap) {
        FScrollX = 0;
        return;
    }
    TCanvas* c = GetCanvas();
    c->SetFont(GetFont());
    const std::string text = DisplayText();
    const TRect a = TextArea();
    const int avail = std::max(1, int(a.right - a.left));
    const Row& row = rows[std::size_t(r)];
    // Only the caret's own row is measured here, so the sideways offset follows that row and
    // applies to the whole text.
    const int cx = c->TextWidth(text.substr(
        std::size_t(row.Start), std::size_t(std::clamp(FCaret - row.Start, 0, row.Length))));
    if (cx - FScrollX > avail - 1) FScrollX = cx - avail + 1;
    if (cx < FScrollX) FScrollX = cx;
    FScrollX = std::max(0, FScrollX);
}

void TCustomMemo::Paint()
{
    std::unique_ptr<TBitmap> B = NewClientBitmap();
    TCanvas* c = B->Canvas;
    const int W = Width, H = Height;
    c->Brush->Style = bsSolid;
    c->Brush->Color = GetColor();
    c->FillRect(TRect { 0, 0, W, H });
    c->SetFont(GetFont());
    const TRect a = TextArea();
    const int lh = LineHeight();
    const std::string text = DisplayText();
    const std::vector<Row> rows = Rows();
    const bool focused = Focused();
    const int s = GetSelStart(), e = s + GetSelLength();
    const TColor textColour = GetEnabled() ? TColor(GetFont()->Color) : TColor(clGrayText);
    // Starts at the first visible row and stops at the first one below the area, so rows out of
    // sight are not drawn. The last one may be cut by the clip rectangle.
    for (int r = FTopRow; r < int(rows.size()); ++r) {
        const int y = int(a.top) + (r - FTopRow) * lh;
        if (y >= a.bottom) break;
        const Row& row = rows[std::size_t(r)];
        const std::string line = text.substr(std::size_t(row.Start), std::size_t(row.Length));
        const int x0 = int(a.left) - FScrollX;
        const TRect clip { a.left, std::max<int>(y, a.top), a.right,
            std::min<int>(y + lh, a.bottom) };
        c->Brush->Style = bsClear;
        c->Font->Color = textColour;
        c->TextRect(clip, x0, y, line);
        // The part of the selection inside this row. A selection from 5 to 12 over rows {0, 8} and
        // {8, 5} is drawn as 5 to 8 and 8 to 12. A selected line break has no highlight of its
        // own, as it is in no row.
        const int ss = std::max(s, row.Start), se = std::min(e, row.Start + row.Length);
        if (ss < se && (focused || !GetHideSelection())) {
            const int x1 = x0 + c->TextWidth(line.substr(0, std::size_t(ss - row.Start)));
            const int x2 = x0 + c->TextWidth(line.substr(0, std::size_t(se - row.Start)));
            const TRect sel { std::max<int>(x1, clip.left), clip.top, std::min<int>(x2, clip.right),
                clip.bottom };
            if (sel.left < sel.right) {
                c->Brush->Style = bsSolid;
                c->Brush->Color = clHighlight;
                c->Font->Color = clHighlightText;
                c->TextRect(
                    sel, x1, y, line.substr(std::size_t(ss - row.Start), std::size_t(se - ss)));
            }
        }
    }
    if (focused && GetEnabled()) {
        const POINT p = PointOfChar(FCaret);
        // Unlike the text, the caret is drawn only when its full height fits into the area.
        if (p.y >= a.top && p.y + lh <= a.bottom && p.x >= a.left - 1 && p.x <= a.right) {
            c->Pen->Width = 1;
            c->Pen->Color = GetFont()->Color;
            c->MoveTo(p.x, p.y);
            c->LineTo(p.x, p.y + lh);
        }
    }
    if (GetBorderStyle() == bsSingle) {
        TRect r { 0, 0, W, H };
        Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
        Frame3D(c, r, cl3DDkShadow, cl3DLight, 1);
    }
    GetCanvas()->Draw(0, 0, B.get());
}

void TCustomMemo::KeyDown(WORD& Key, TShiftState Shift)
{
    const bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
    // Only the keys whose meaning depends on rows are handled here; the others, including the
    // arrows left and right, take the edit's path.
    if (Key != VK_UP && Key != VK_DOWN && Key != VK_PRIOR && Key != VK_NEXT && Key != VK_HOME
        && Key != VK_END) {
        inherited::KeyDown(Key, Shift);
        return;
    }
    // The keys handled here reach OnKeyDown first, as the edit's do.
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
    if (Key == 0) return;
    const auto toRow = [&](int delta) {
        const std::vector<Row> rows = Rows();
        const POINT p = PointOfChar(FCaret);
        const int r = std::clamp(RowOf(FCaret) + delta, 0, int(rows.size()) - 1);
        const TRect a = TextArea();
        // Point at the target row as it lies now; CharAtPoint reads rows from FTopRow.
        MoveCaret(CharAtPoint(p.x, int(a.top) + (r - FTopRow) * LineHeight()), shift);
    };
    switch (Key) {
    case VK_UP:
        toRow(-1);
        break;
    case VK_DOWN:
        toRow(1);
        break;
    case VK_PRIOR:
        toRow(-VisibleRows());
        break;
    case VK_NEXT:
        // The row is clamped in toRow, so a page down near the end goes to the last row.
        toRow(VisibleRows());
        break;
    case VK_HOME:
    case VK_END: {
        // With Ctrl these keys go to the ends of the whole text, without it to the ends of the
        // caret's row.
        if (ctrl) {
            MoveCaret(Key == VK_HOME ? 0 : int(GetText().size()), shift);
            break;
        }
        const std::vector<Row> rows = Rows();
        const Row& row = rows[std::size_t(RowOf(FCaret))];
        int end = row.Start + row.Length;
        // A wrapped row's end is the next row's start: stop before its trailing space.
        if (Key == VK_END && end < int(GetText().size()) && end > row.Start
            && GetText()[std::size_t(end - 1)] == ' ' && GetText()[std::size_t(end)] != '\r'
            && GetText()[std::size_t(end)] != '\n')
            --end;
        MoveCaret(Key == VK_HOME ? row.Start : end, shift);
        break;
    }
    default:
        break;
    }
    Key = 0;
}

void TCustomMemo::KeyPress(char& Key)
{
    // Return and Tab are control characters, which the edit's KeyPress drops, so the memo inserts
    // them itself. It also has to run OnKeyPress itself, and tests Key again afterwards because
    // the event may have cleared it.
    if (Key == '\r') {
        if (OnKeyPress) OnKeyPress(this, Key);
        if (Key == '\r' && FWantReturns) UserInsert("\r\n");
        Key = 0;
        return;
    }
    if (Key == '\t') {
        if (OnKeyPress) OnKeyPress(this, Key);
        if (Key == '\t' && FWantTabs) UserInsert("\t");
        Key = 0;
        return;
    }
    // All other characters get the edit's filtering, length limit and event.
    inherited::KeyPress(Key);
}

void TCustomMemo::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && !Shift.Contains(ssDouble)) {
        if (CanFocus() && !Focused()) SetFocus();
        MoveCaret(CharAtPoint(X, Y), Shift.Contains(ssShift));
    }
    // Calls TCustomControl directly: the edit's MouseDown would place the caret again by X alone,
    // as if the text were a single line. MouseMove skips the edit for the same reason.
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomMemo::MouseMove(TShiftState Shift, int X, int Y)
{
    if (Shift.Contains(ssLeft) && GetMouseCapture()) MoveCaret(CharAtPoint(X, Y), true);
    TCustomControl::MouseMove(Shift, X, Y);
}

} // namespace vcl
