// TEdit: one line of text in a sunken box. A caret (drawn while focused), a selection
// made with the mouse (press and drag, Shift+click, double click on a word) or with
// Shift and the movement keys (arrows, Home, End, Ctrl+arrows by words), Backspace and
// Delete, the clipboard (Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Insert, Shift+Delete,
// Shift+Insert, Ctrl+A selects all), MaxLength, ReadOnly, PasswordChar, NumbersOnly and
// OnChange. A text longer than the box scrolls sideways to keep the caret in view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/util/strings.h"

namespace vcl {

// The text clipboard the edits share: the application's own, not the screen's.
std::string GetClipboardText();
void SetClipboardText(const std::string& Text);

class TCustomEdit : public TCustomControl {
    VCL_CLASS(TCustomEdit, TCustomControl)
    VN_MESSAGE_MAP(TCustomEdit, TCustomControl)
public:
    explicit TCustomEdit(TComponent* AOwner);
    ~TCustomEdit() override;

    // The selection: SelStart is where it begins, the caret is at its other end (the
    // end the user moved last).
    int GetSelStart() const { return std::min(FAnchor, FCaret); }
    void SetSelStart(int Value); // also empties the selection
    int GetSelLength() const { return std::abs(FCaret - FAnchor); }
    void SetSelLength(int Value);
    std::string GetSelText();
    // Replaces the selection (ReadOnly does not apply: the program's own change).
    void SetSelText(const std::string& Value);
    int GetCaretPos() const { return FCaret; }
    void SelectAll();
    void ClearSelection();
    void Clear();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    int GetMaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value); // 0: no limit; a shorter limit cuts the text
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    char GetPasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char Value);
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    const std::string& GetTextHint() const { return FTextHint; }
    void SetTextHint(const std::string& Value);
    bool GetHideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    // The pixel scrolled off at the left of the text area.
    int GetScrollX() const { return FScrollX; }
    // The character boundary nearest to a client x.
    int CharAtX(int X);
    // The client x of a character boundary.
    int XOfChar(int Index);

    VCL_PUBLIC_PROPERTY(int, SelStart, GetSelStart, SetSelStart);
    VCL_PUBLIC_PROPERTY(int, SelLength, GetSelLength, SetSelLength);
    VCL_PUBLIC_PROPERTY(std::string, SelText, GetSelText, SetSelText);
    VCL_PUBLIC_PROPERTY(bool, Modified, FModified, FModified);

protected:
    VCL_PROTECTED_PROPERTY(
        TAlignment, Alignment, GetAlignment, SetAlignment, vcl::Default(taLeftJustify));
    VCL_PROTECTED_PROPERTY(bool, AutoSelect, FAutoSelect, FAutoSelect, vcl::Default(true));
    VCL_PROTECTED_PROPERTY(bool, AutoSize, GetAutoSize, SetAutoSize, vcl::Default(true));
    VCL_PROTECTED_PROPERTY(
        TBorderStyle, BorderStyle, GetBorderStyle, SetBorderStyle, vcl::Default(bsSingle));
    VCL_PROTECTED_PROPERTY(
        bool, HideSelection, GetHideSelection, SetHideSelection, vcl::Default(true));
    // Kept from form files: there is no input method here.
    VCL_PROTECTED_PROPERTY(std::string, ImeName, FImeName, FImeName, vcl::Default(""));
    VCL_PROTECTED_PROPERTY(int, MaxLength, GetMaxLength, SetMaxLength, vcl::Default(0));
    VCL_PROTECTED_PROPERTY(bool, NumbersOnly, FNumbersOnly, FNumbersOnly, vcl::Default(false));
    VCL_PROTECTED_PROPERTY(
        char, PasswordChar, GetPasswordChar, SetPasswordChar, vcl::Default('\0'));
    VCL_PROTECTED_PROPERTY(bool, ReadOnly, GetReadOnly, SetReadOnly, vcl::Default(false));
    VCL_PROTECTED_PROPERTY(std::string, TextHint, GetTextHint, SetTextHint, vcl::Default(""));
    VCL_PROTECTED_EVENT(TNotifyEvent, OnChange);

    virtual void Change();
    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void DblClick() override;

    // The text as shown (PasswordChar hides it).
    std::string DisplayText();
    // The text area inside the border, in client coordinates.
    TRect TextArea();
    // Puts the caret at Index; Extend keeps the other end of the selection.
    void MoveCaret(int Index, bool Extend);
    // Replaces the selection with Value as the user does (ReadOnly and MaxLength apply).
    void UserInsert(const std::string& Value);
    virtual void ScrollToCaret();
    // The caret positions one step before and after Index (a line break is one step).
    virtual int PrevPos(int Index) { return Index - 1; }
    virtual int NextPos(int Index) { return Index + 1; }
    void AdjustHeight();

    int FAnchor = 0;
    int FCaret = 0;
    int FScrollX = 0;
    bool FMultiLine = false; // line breaks are text (the memo)

private:
    void WMGetDlgCode(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void ReplaceSelection(const std::string& Value);

    int FMaxLength = 0;
    bool FReadOnly = false;
    char FPasswordChar = '\0';
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSelect = true;
    bool FAutoSize = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FHideSelection = true;
    bool FNumbersOnly = false;
    bool FModified = false;
    std::string FImeName;
    std::string FTextHint;
    bool FSettingText = false; // the edit itself changes the text: keep the caret
};

class TEdit : public TCustomEdit {
    VCL_CLASS(TEdit, TCustomEdit)
public:
    explicit TEdit(TComponent* AOwner)
        : TCustomEdit(AOwner)
    {
        SetCursor(crIBeam);
    }

    VCL_PUBLISH(Cursor, vcl::Default(crIBeam));
    VCL_PUBLISH(Width, vcl::Default(121));
    VCL_PUBLISH(Height, vcl::Default(21));
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_PUBLISH(Color, vcl::Default(TColor(clWindow)));
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(Align);
    VCL_PUBLISH(Alignment);
    VCL_PUBLISH(Anchors);
    VCL_PUBLISH(AutoSelect);
    VCL_PUBLISH(AutoSize);
    VCL_PUBLISH(BorderStyle);
    VCL_PUBLISH(Constraints);
    VCL_PUBLISH(Ctl3D);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(HideSelection);
    VCL_PUBLISH(ImeName);
    VCL_PUBLISH(MaxLength);
    VCL_PUBLISH(NumbersOnly);
    VCL_PUBLISH(ParentCtl3D);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PasswordChar);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ReadOnly);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(TabOrder);
    VCL_PROPERTY(TCaption, Text, GetText, SetText, vcl::Default(""));
    VCL_PUBLISH(TextHint);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnChange);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);
    VCL_PUBLISH(OnKeyDown);
    VCL_PUBLISH(OnKeyPress);
    VCL_PUBLISH(OnKeyUp);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnStartDrag);
};

VCL_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth, ssAutoHorizontal, ssAutoVertical,
    ssAutoBoth);

// TMemo: many lines. The text holds CR LF between lines and Lines shows it as a list
// (a program's change of Lines sets the text). Enter adds a line (WantReturns), Up and
// Down move by a row keeping the caret's x, Home and End go to the row's ends, Ctrl+Home
// and Ctrl+End to the text's, PageUp and PageDown by a box of rows; the rows scroll
// to keep the caret in view. WordWrap breaks rows at the last space that fits (a word
// longer than the box at the box's edge) and turns sideways scrolling off.
class TCustomMemo : public TCustomEdit {
    VCL_CLASS(TCustomMemo, TCustomEdit)
    VN_MESSAGE_MAP(TCustomMemo, TCustomEdit)
public:
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;

    TStrings* GetLines() const { return FLines.get(); }
    void SetLines(TStrings* Value) { FLines->Assign(Value); }
    bool GetWordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool GetWantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value) { FWantReturns = Value; }
    bool GetWantTabs() const { return FWantTabs; }
    void SetWantTabs(bool Value) { FWantTabs = Value; }
    TScrollStyle GetScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value) { FScrollBars = Value; }

    // A row as shown: where it starts in the text and how many characters it has
    // (its line break left out).
    struct Row {
        int Start;
        int Length;
    };
    std::vector<Row> Rows();
    // The row that holds a caret position.
    int RowOf(int Index);
    // The first row shown.
    int GetTopRow() const { return FTopRow; }
    // The caret position nearest to a client point, and a position's client point.
    int CharAtPoint(int X, int Y);
    POINT PointOfChar(int Index);

    VCL_PUBLIC_PROPERTY(TCaption, Text, GetText, SetText);

protected:
    VCL_PROTECTED_PROPERTY(TStrings*, Lines, GetLines, SetLines);
    VCL_PROTECTED_PROPERTY(
        TScrollStyle, ScrollBars, GetScrollBars, SetScrollBars, vcl::Default(ssNone));
    VCL_PROTECTED_PROPERTY(bool, WantReturns, GetWantReturns, SetWantReturns, vcl::Default(true));
    // Tab types a tab character instead of moving the focus.
    VCL_PROTECTED_PROPERTY(bool, WantTabs, GetWantTabs, SetWantTabs, vcl::Default(false));
    VCL_PROTECTED_PROPERTY(bool, WordWrap, GetWordWrap, SetWordWrap, vcl::Default(true));

    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void ScrollToCaret() override;
    int PrevPos(int Index) override;
    int NextPos(int Index) override;
    int LineHeight();
    int VisibleRows();

private:
    void CMWantSpecialKey(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void LinesChanged();

    std::unique_ptr<TStringList> FLines;
    bool FWordWrap = true;
    bool FWantReturns = true;
    bool FWantTabs = false;
    TScrollStyle FScrollBars = ssNone;
    int FTopRow = 0;
    bool FSyncing = false; // the text and Lines are being brought in line
};

class TMemo : public TCustomMemo {
    VCL_CLASS(TMemo, TCustomMemo)
public:
    explicit TMemo(TComponent* AOwner)
        : TCustomMemo(AOwner)
    {
        SetCursor(crIBeam);
    }

    VCL_PUBLISH(Cursor, vcl::Default(crIBeam));
    VCL_PUBLISH(Width, vcl::Default(185));
    VCL_PUBLISH(Height, vcl::Default(89));
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_PUBLISH(Color, vcl::Default(TColor(clWindow)));
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(Align);
    VCL_PUBLISH(Alignment);
    VCL_PUBLISH(AlignWithMargins);
    VCL_PUBLISH(Anchors);
    VCL_PUBLISH(BorderStyle);
    VCL_PUBLISH(Constraints);
    VCL_PUBLISH(Ctl3D);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(HideSelection);
    VCL_PUBLISH(ImeName);
    VCL_PUBLISH(Lines);
    VCL_PUBLISH(Margins);
    VCL_PUBLISH(MaxLength);
    VCL_PUBLISH(ParentCtl3D);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ReadOnly);
    VCL_PUBLISH(ScrollBars);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(WantReturns);
    VCL_PUBLISH(WantTabs);
    VCL_PUBLISH(WordWrap);
    VCL_PUBLISH(OnChange);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);
    VCL_PUBLISH(OnKeyDown);
    VCL_PUBLISH(OnKeyPress);
    VCL_PUBLISH(OnKeyUp);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnStartDrag);
};

} // namespace vcl
