// Controls: messages by number, TControl, TGraphicControl, TWinControl, TCustomControl.
//
// Sections:
//   1. Message numbers (CM_, CN_) and TMessage
//   2. Message tables: VN_MESSAGE_MAP / VN_BEGIN_MESSAGES / VN_MESSAGE / VN_END_MESSAGES
//   3. Types: alignments, styles, states, mouse and key types, events
//   4. TControl
//   5. TGraphicControl
//   6. TWinControl
//   7. TCustomControl
//   8. Free functions (FindControl, FindDragTarget, IsAccel, shift states)
//
// Default control styles of each base class are listed in docs/controls.md.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/vcl/controls/menus.h"
#include "foundation/vcl/core/component.h"
#include "foundation/vcl/core/cursors.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/core/published.h"
#include "foundation/vcl/graphics/graphics.h"
#include "foundation/winapi/gdi/colors.h"
#include "foundation/winapi/user/user.h"

namespace vcl {

class TControl;
class TWinControl;
class TDragObject;

// ===========================================================================
// 1. Message numbers and TMessage
// ===========================================================================

inline constexpr UINT CM_BASE = 0xB000;
inline constexpr UINT CM_ACTIVATE = CM_BASE + 0;
inline constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
inline constexpr UINT CM_GOTFOCUS = CM_BASE + 2;
inline constexpr UINT CM_LOSTFOCUS = CM_BASE + 3;
inline constexpr UINT CM_CANCELMODE = CM_BASE + 4;
inline constexpr UINT CM_DIALOGKEY = CM_BASE + 5;
inline constexpr UINT CM_DIALOGCHAR = CM_BASE + 6;
inline constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;
inline constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
inline constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
inline constexpr UINT CM_HITTEST = CM_BASE + 10;
inline constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
inline constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;
inline constexpr UINT CM_COLORCHANGED = CM_BASE + 13;
inline constexpr UINT CM_FONTCHANGED = CM_BASE + 14;
inline constexpr UINT CM_CURSORCHANGED = CM_BASE + 15;
inline constexpr UINT CM_CTL3DCHANGED = CM_BASE + 16;
inline constexpr UINT CM_PARENTCTL3DCHANGED = CM_BASE + 17;
inline constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
inline constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
inline constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
inline constexpr UINT CM_MENUCHANGED = CM_BASE + 21;
inline constexpr UINT CM_APPKEYDOWN = CM_BASE + 22;
inline constexpr UINT CM_APPSYSCOMMAND = CM_BASE + 23;
inline constexpr UINT CM_BUTTONPRESSED = CM_BASE + 24;
inline constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 25;
inline constexpr UINT CM_ENTER = CM_BASE + 26;
inline constexpr UINT CM_EXIT = CM_BASE + 27;
inline constexpr UINT CM_DESIGNHITTEST = CM_BASE + 28;
inline constexpr UINT CM_ICONCHANGED = CM_BASE + 29;
inline constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 30;
inline constexpr UINT CM_INVOKEHELP = CM_BASE + 31;
inline constexpr UINT CM_WINDOWHOOK = CM_BASE + 32;
inline constexpr UINT CM_RELEASE = CM_BASE + 33;
inline constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 34;
inline constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
inline constexpr UINT CM_SYSCOLORCHANGE = CM_BASE + 36;
inline constexpr UINT CM_WININICHANGE = CM_BASE + 37;
inline constexpr UINT CM_FONTCHANGE = CM_BASE + 38;
inline constexpr UINT CM_TIMECHANGE = CM_BASE + 39;
inline constexpr UINT CM_TABSTOPCHANGED = CM_BASE + 40;
inline constexpr UINT CM_UIACTIVATE = CM_BASE + 41;
inline constexpr UINT CM_UIDEACTIVATE = CM_BASE + 42;
inline constexpr UINT CM_DOCWINDOWACTIVATE = CM_BASE + 43;
inline constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;
inline constexpr UINT CM_GETDATALINK = CM_BASE + 45;
inline constexpr UINT CM_CHILDKEY = CM_BASE + 46;
inline constexpr UINT CM_DRAG = CM_BASE + 47;
inline constexpr UINT CM_HINTSHOW = CM_BASE + 48;
inline constexpr UINT CM_DIALOGHANDLE = CM_BASE + 49;
inline constexpr UINT CM_ISTOOLCONTROL = CM_BASE + 50;
inline constexpr UINT CM_RECREATEWND = CM_BASE + 51;
inline constexpr UINT CM_INVALIDATE = CM_BASE + 52;

// Notifications reflected to the control they concern: CN_BASE + the WM_ number.
inline constexpr UINT CN_BASE = 0xBC00;
inline constexpr UINT CN_CHARTOITEM = CN_BASE + 0x002F;
inline constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
inline constexpr UINT CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
inline constexpr UINT CN_KEYUP = CN_BASE + WM_KEYUP;
inline constexpr UINT CN_CHAR = CN_BASE + WM_CHAR;
inline constexpr UINT CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN;
inline constexpr UINT CN_SYSCHAR = CN_BASE + WM_SYSCHAR;
inline constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;
inline constexpr UINT CN_HSCROLL = CN_BASE + WM_HSCROLL;
inline constexpr UINT CN_VSCROLL = CN_BASE + WM_VSCROLL;
inline constexpr UINT CN_DRAWITEM = CN_BASE + 0x002B;
inline constexpr UINT CN_MEASUREITEM = CN_BASE + 0x002C;

// A message as a control's handlers see it. The accessors read the packed forms of
// mouse, key and paint messages.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;

    // Mouse messages and CM_HITTEST: client coordinates (signed); MK_ flags.
    int XPos() const { return GET_X_LPARAM(LParam); }
    int YPos() const { return GET_Y_LPARAM(LParam); }
    POINT Pos() const { return POINT{XPos(), YPos()}; }
    WPARAM Keys() const { return WParam; }
    // Key messages, CM_DIALOGKEY, CM_DIALOGCHAR: the key or character code and key data.
    WORD CharCode() const { return WORD(WParam); }
    void SetCharCode(WORD c) { WParam = c; }
    LPARAM KeyData() const { return LParam; }
    // WM_PAINT, WM_ERASEBKGND: the DC handed in (0 = begin painting yourself).
    HDC DC() const { return reinterpret_cast<HDC>(WParam); }
};

// Packs client coordinates as mouse messages carry them.
inline LPARAM PointToLParam(POINT p)
{
    return MAKELPARAM(WORD(std::int16_t(p.x)), WORD(std::int16_t(p.y)));
}

// ===========================================================================
// 2. Message tables
// ===========================================================================
//
// A class that handles messages by number declares a table in its body and lists the
// handlers in its source file:
//
//   class TvLed : public TGraphicControl {
//       VN_MESSAGE_MAP(TvLed, TGraphicControl)
//       void CMMouseEnter(TMessage& Message);
//   };
//   VN_BEGIN_MESSAGES(TvLed)
//       VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
//   VN_END_MESSAGES(TvLed)
//
// Dispatch looks the number up from the most derived table upward; a message no table
// names goes to DefaultHandler. Inside a handler, Inherited(Message) runs the nearest
// ancestor's handler for the same number (or DefaultHandler when there is none).

struct TMessageEntry {
    UINT msg;
    void (*call)(TControl* self, TMessage& m);
};
struct TMessageTable {
    const TMessageTable* parent;
    const TMessageEntry* entries;
    std::size_t count;
    // The handler for msg in this table or an ancestor's, or nullptr.
    const TMessageEntry* Find(UINT msg) const;
};

#define VN_MESSAGE_MAP(Class, Base)                                                 \
public:                                                                             \
    static const ::vcl::TMessageTable* MessageTable();                              \
    static const ::vcl::TMessageTable* BaseMessageTable() { return Base::MessageTable(); } \
                                                                                    \
protected:                                                                          \
    const ::vcl::TMessageTable* GetMessageTable() const override                    \
    {                                                                               \
        return Class::MessageTable();                                               \
    }                                                                               \
    void Inherited(::vcl::TMessage& Message)                                        \
    {                                                                               \
        this->DispatchFrom(Base::MessageTable(), Message);                          \
    }                                                                               \
                                                                                    \
private:

#define VN_BEGIN_MESSAGES(Class)                                                    \
    const ::vcl::TMessageTable* Class::MessageTable()                               \
    {                                                                               \
        using VnSelf = Class;                                                       \
        static const ::vcl::TMessageEntry entries[] = {
#define VN_MESSAGE(Number, Handler)                                                 \
    {(Number), [](::vcl::TControl* self, ::vcl::TMessage& m) {                      \
         static_cast<VnSelf*>(self)->Handler(m);                                    \
     }},
#define VN_END_MESSAGES(Class)                                                      \
    }                                                                               \
    ;                                                                               \
    static const ::vcl::TMessageTable table{Class::BaseMessageTable(), entries,      \
                                            sizeof(entries) / sizeof(entries[0])};  \
    return &table;                                                                  \
    }

// ===========================================================================
// 3. Types
// ===========================================================================

VCL_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient);
VCL_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter);
VCL_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle);
VCL_ENUM(TShiftStateFlag, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble);
using TShiftState = TSet<TShiftStateFlag>;

enum TControlStyleFlag {
    csAcceptsControls,   // may parent other controls in the designer and in form files
    csCaptureMouse,      // captures the mouse while the left button is held
    csDesignInteractive,
    csClickEvents,       // left press and release inside make Click
    csFramed,
    csSetCaption,        // the designer copies Name into the caption while equal
    csOpaque,            // paints its whole client area: nothing is erased under it
    csDoubleClicks,      // double clicks arrive as DblClick (else as a second press)
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,       // no OnMouse* / OnKey* events
    csDisplayDragImage,
    csReflector,
};
using TControlStyle = TSet<TControlStyleFlag>;

enum TControlStateFlag {
    csLButtonDown,
    csClicked,
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
    csPaintCopy,
    csCustomPaint,
    csDestroyingHandle,
};
using TControlState = TSet<TControlStateFlag>;

using TCaption = std::string;
VCL_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom);
using TAnchors = TSet<TAnchorKind>;
VCL_ENUM(TStyleElement, seFont, seClient, seBorder);
using TStyleElements = TSet<TStyleElement>;
VCL_ENUM(TDragKind, dkDrag, dkDock);
VCL_ENUM(TBevelKind, bkNone, bkTile, bkSoft, bkFlat);
VCL_ENUM(TDragMode, dmManual, dmAutomatic);
VCL_ENUM(TDragState, dsDragEnter, dsDragLeave, dsDragMove);
// Border styles of forms; panels and other controls use bsNone and bsSingle only.
VCL_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin);
using TBorderStyle = TFormBorderStyle;
using TBorderWidth = int;   // 0 .. MaxInt

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// The wheel: WheelDelta in WHEEL_DELTA units (> 0 away from the user), MousePos on the
// screen; a handler that sets Handled keeps the control's own scrolling from running.
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                            POINT MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, POINT MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;

// Size limits of a control (0: none), as form files store them.
class TSizeConstraints : public TPersistent {
    VCL_CLASS(TSizeConstraints, TPersistent)
public:
    TSizeConstraints() = default;
    void Assign(TPersistent* Source) override;

    VCL_PROPERTY(int, MaxHeight, FMaxHeight, FMaxHeight, vcl::Default(0));
    VCL_PROPERTY(int, MaxWidth, FMaxWidth, FMaxWidth, vcl::Default(0));
    VCL_PROPERTY(int, MinHeight, FMinHeight, FMinHeight, vcl::Default(0));
    VCL_PROPERTY(int, MinWidth, FMinWidth, FMinWidth, vcl::Default(0));

private:
    int FMaxHeight = 0;
    int FMaxWidth = 0;
    int FMinHeight = 0;
    int FMinWidth = 0;
};

// Space around a control that aligns with margins (3 pixels on each side unless set).
class TMargins : public TPersistent {
    VCL_CLASS(TMargins, TPersistent)
public:
    TMargins() = default;
    void Assign(TPersistent* Source) override;

    VCL_PROPERTY(int, Left, FLeft, FLeft, vcl::Default(3));
    VCL_PROPERTY(int, Top, FTop, FTop, vcl::Default(3));
    VCL_PROPERTY(int, Right, FRight, FRight, vcl::Default(3));
    VCL_PROPERTY(int, Bottom, FBottom, FBottom, vcl::Default(3));

protected:
    int FLeft = 3;
    int FTop = 3;
    int FRight = 3;
    int FBottom = 3;
};

// Space inside a windowed control kept free of aligned children (none unless set).
class TPadding : public TMargins {
    VCL_CLASS(TPadding, TMargins)
public:
    TPadding() { FLeft = FTop = FRight = FBottom = 0; }

    VCL_PUBLISH(Left, vcl::Default(0));
    VCL_PUBLISH(Top, vcl::Default(0));
    VCL_PUBLISH(Right, vcl::Default(0));
    VCL_PUBLISH(Bottom, vcl::Default(0));
};

// What CreateParams fills in before a window is made.
struct TCreateParams {
    std::string Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND WndParent = nullptr;
    void* Param = nullptr;
    WNDCLASS WindowClass{};
    std::string WinClassName;
};

// The frame of a control with a BorderStyle: bsSingle is a sunken client edge with
// Ctl3D, a plain border without; other styles add nothing.
inline void AddBorderStyle(TCreateParams& Params, TBorderStyle Style, bool Ctl3D)
{
    if (Style != bsSingle)
        return;
    if (Ctl3D)
        Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
        Params.Style |= WS_BORDER;
}

// ===========================================================================
// 4. TControl
// ===========================================================================

// Properties follow the classic split: published here are Left, Top, Width, Height,
// Cursor, Hint and HelpContext; Visible, Enabled, Parent, ClientWidth/Height,
// BoundsRect, ShowHint are public; Align, Caption, Color, Font, ParentColor,
// ParentFont, ParentShowHint, PopupMenu, DragCursor, DragMode, DragKind, Anchors,
// Constraints, Margins, AlignWithMargins, StyleElements and the mouse and drag events
// are protected: a descendant publishes what it offers with VCL_PUBLISH.
class TControl : public TComponent, public TCanvasOwner {
    VCL_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    void BeforeDestruction() override;

    // Messages. WndProc sees every message first (mouse preprocessing), then Dispatch
    // runs the handler tables; Perform sends a message to this control synchronously.
    virtual void WndProc(TMessage& Message);
    void Dispatch(TMessage& Message);
    virtual void DefaultHandler(TMessage& Message);
    LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    static const TMessageTable* MessageTable();

    // Bounds, in the parent's client coordinates.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    int GetLeft() const { return FLeft; }
    int GetTop() const { return FTop; }
    int GetWidth() const { return FWidth; }
    int GetHeight() const { return FHeight; }
    void SetLeft(int Value);
    void SetTop(int Value);
    void SetWidth(int Value);
    void SetHeight(int Value);
    RECT GetBoundsRect() const { return RECT{FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    void SetBoundsRect(RECT R);
    virtual RECT GetClientRect();
    int GetClientWidth() { return GetClientRect().right; }
    int GetClientHeight() { return GetClientRect().bottom; }
    void SetClientWidth(int Value);
    void SetClientHeight(int Value);
    // Screen position of the client origin.
    virtual POINT GetClientOrigin();
    POINT ClientToScreen(POINT P);
    POINT ScreenToClient(POINT P);

    TWinControl* GetParent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);

    TAlign GetAlign() const { return FAlign; }
    void SetAlign(TAlign Value);
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show();
    void Hide();
    bool GetEnabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);

    TColor GetColor() const { return FColor; }
    void SetColor(TColor Value);   // clears ParentColor, sends CM_COLORCHANGED
    bool GetParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    TFont* GetFont() const { return FFont.get(); }
    void SetFont(TFont* Value);   // assigns; clears ParentFont, sends CM_FONTCHANGED
    bool GetParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);

    // Caption and Text are one string; "&" marks the accelerator. They go through
    // WM_GETTEXT and WM_SETTEXT, so a class may answer those itself. A change sends
    // CM_TEXTCHANGED.
    TCaption GetText();
    void SetText(const TCaption& Value);
    // Copies at most BufSize - 1 characters and a terminating zero; returns the count.
    int GetTextBuf(char* Buffer, int BufSize);
    int GetTextLen();
    void SetTextBuf(const char* Buffer);

    std::string GetHint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    bool GetShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);   // clears ParentShowHint
    bool GetParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value);
    TCursor GetCursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    TPopupMenu* GetPopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);
    TDragMode GetDragMode() const { return FDragMode; }
    void SetDragMode(TDragMode Value) { FDragMode = Value; }
    TCursor GetDragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor Value) { FDragCursor = Value; }
    int GetHelpContext() const { return FHelpContext; }
    void SetHelpContext(int Value) { FHelpContext = Value; }

    // Drag and drop (dragdrop.h). BeginDrag starts a drag from this control: at once,
    // or once the pointer has moved Threshold pixels (below 0: kDragThreshold).
    void BeginDrag(bool Immediate, int Threshold = -1);
    // Ends this control's drag: dropped on the current target, or cancelled.
    void EndDrag(bool Drop);
    bool Dragging() const;
    // A drop on this control: OnDragDrop.
    virtual void DragDrop(TObject* Source, int X, int Y);

    // Mouse capture: mouse messages keep coming (with outside coordinates) until
    // released. Controls with csCaptureMouse take it while the left button is held.
    bool GetMouseCapture();
    void SetMouseCapture(bool Value);

    // Painting. Invalidate marks the area (painted when the loop is idle); Repaint and
    // Refresh paint before returning; Update paints what is pending now.
    virtual void Invalidate();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    virtual void Update();

    void BringToFront();
    void SendToBack();
    // It and every parent are visible.
    bool IsVisible() const;
    bool HasParent() const override { return true; }
    void SetParentComponent(TComponent* Value) override;
    TComponent* GetParentComponent() const override;

    // A client-sized off-screen bitmap (at least 1 x 1) to paint into and copy once.
    std::unique_ptr<TBitmap> NewClientBitmap();

    virtual void Click();
    virtual void DblClick();

    // TCanvasOwner: a DC on the parent's window moved to this control and clipped to
    // it (for a windowed control, its own window DC).
    HDC AcquireCanvasDC() override;
    void ReleaseCanvasDC(HDC dc) override;

    TControlStyle ControlStyle;
    TControlState ControlState;

    // Stored with the control for the designer that wrote the file: anchors, size
    // limits, margins, and (DefineProperties) the design size and explicit bounds.
    TAnchors GetAnchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value) { FAnchors = Value; }
    TSizeConstraints* GetConstraints() const { return const_cast<TSizeConstraints*>(&FConstraints); }
    void SetConstraints(TSizeConstraints* Value) { FConstraints.Assign(Value); }
    TMargins* GetMargins() const { return const_cast<TMargins*>(&FMargins); }
    void SetMargins(TMargins* Value) { FMargins.Assign(Value); }
    bool GetAlignWithMargins() const { return FAlignWithMargins; }
    void SetAlignWithMargins(bool Value) { FAlignWithMargins = Value; }
    void DefineProperties(TFiler& Filer) override;

    VCL_PROPERTY(int, Left, GetLeft, SetLeft);
    VCL_PROPERTY(int, Top, GetTop, SetTop);
    VCL_PROPERTY(int, Width, GetWidth, SetWidth);
    VCL_PROPERTY(int, Height, GetHeight, SetHeight);
    VCL_PROPERTY(TCursor, Cursor, GetCursor, SetCursor, vcl::Default(crDefault));
    VCL_PROPERTY(std::string, Hint, GetHint, SetHint);
    VCL_PROPERTY(int, HelpContext, GetHelpContext, SetHelpContext, vcl::Default(0));
    VCL_PROTECTED_PROPERTY(bool, Visible, GetVisible, SetVisible, vcl::Default(true));
    VCL_PROTECTED_PROPERTY(bool, Enabled, GetEnabled, SetEnabled, vcl::Default(true));
    VCL_PROTECTED_PROPERTY(bool, ShowHint, GetShowHint, SetShowHint,
                           vcl::Stored(&TControl::IsShowHintStored));
    VCL_PUBLIC_PROPERTY(TWinControl*, Parent, GetParent, SetParent);
    VCL_PUBLIC_PROPERTY(RECT, BoundsRect, GetBoundsRect, SetBoundsRect);
    VCL_PROTECTED_PROPERTY(int, ClientWidth, GetClientWidth, SetClientWidth, vcl::NotStored());
    VCL_PROTECTED_PROPERTY(int, ClientHeight, GetClientHeight, SetClientHeight,
                           vcl::NotStored());
    VCL_READONLY(RECT, ClientRect, GetClientRect);

protected:
    bool IsShowHintStored() const { return !FParentShowHint; }
    bool IsColorStored() const { return !FParentColor; }
    bool IsFontStored() const { return !FParentFont; }

    VCL_PROTECTED_PROPERTY(TAlign, Align, GetAlign, SetAlign, vcl::Default(alNone));
    VCL_PROTECTED_PROPERTY(TCaption, Caption, GetText, SetText);
    VCL_PROTECTED_PROPERTY(TColor, Color, GetColor, SetColor, vcl::AsColor(),
                           vcl::Default(TColor(clWindow)), vcl::Stored(&TControl::IsColorStored));
    VCL_PROTECTED_PROPERTY(TCursor, DragCursor, GetDragCursor, SetDragCursor,
                           vcl::Default(crDrag));
    VCL_PROTECTED_PROPERTY(TDragMode, DragMode, GetDragMode, SetDragMode,
                           vcl::Default(dmManual));
    VCL_PROTECTED_PROPERTY(TFont*, Font, GetFont, SetFont, vcl::Stored(&TControl::IsFontStored));
    VCL_PROTECTED_PROPERTY(bool, ParentColor, GetParentColor, SetParentColor,
                           vcl::Default(true));
    VCL_PROTECTED_PROPERTY(bool, ParentFont, GetParentFont, SetParentFont, vcl::Default(true));
    VCL_PROTECTED_PROPERTY(bool, ParentShowHint, GetParentShowHint, SetParentShowHint,
                           vcl::Default(true));
    VCL_PROTECTED_PROPERTY(TPopupMenu*, PopupMenu, GetPopupMenu, SetPopupMenu);
    VCL_PROTECTED_PROPERTY(TAnchors, Anchors, GetAnchors, SetAnchors,
                           vcl::Default(TAnchors{akLeft, akTop}));
    VCL_PROTECTED_PROPERTY(TSizeConstraints*, Constraints, GetConstraints, SetConstraints);
    VCL_PROTECTED_PROPERTY(TMargins*, Margins, GetMargins, SetMargins);
    VCL_PROTECTED_PROPERTY(bool, AlignWithMargins, GetAlignWithMargins, SetAlignWithMargins,
                           vcl::Default(false));
    VCL_PROTECTED_PROPERTY(TDragKind, DragKind, FDragKind, FDragKind, vcl::Default(dkDrag));
    VCL_PROTECTED_PROPERTY(TStyleElements, StyleElements, FStyleElements, FStyleElements,
                           vcl::Default(TStyleElements{seFont, seClient, seBorder}));
    VCL_PUBLIC_PROPERTY(TCaption, Text, GetText, SetText);
    VCL_PROTECTED_EVENT(TNotifyEvent, OnClick);
    VCL_PROTECTED_EVENT(TNotifyEvent, OnDblClick);
    VCL_PROTECTED_EVENT(TDragDropEvent, OnDragDrop);
    VCL_PROTECTED_EVENT(TDragOverEvent, OnDragOver);
    VCL_PROTECTED_EVENT(TEndDragEvent, OnEndDrag);
    VCL_PROTECTED_EVENT(TMouseEvent, OnMouseDown);
    VCL_PROTECTED_EVENT(TMouseMoveEvent, OnMouseMove);
    VCL_PROTECTED_EVENT(TMouseEvent, OnMouseUp);
    VCL_PROTECTED_EVENT(TNotifyEvent, OnResize);
    VCL_PROTECTED_EVENT(TMouseWheelEvent, OnMouseWheel);
    VCL_PROTECTED_EVENT(TMouseWheelUpDownEvent, OnMouseWheelDown);
    VCL_PROTECTED_EVENT(TMouseWheelUpDownEvent, OnMouseWheelUp);
    VCL_PROTECTED_EVENT(TStartDragEvent, OnStartDrag);

    virtual const TMessageTable* GetMessageTable() const { return MessageTable(); }
    // Runs the handler for Message found from table upward, or DefaultHandler.
    void DispatchFrom(const TMessageTable* table, TMessage& Message);
    void Inherited(TMessage& Message) { DefaultHandler(Message); }

    // Drag and drop: whether this control accepts Source here (Accept starts False;
    // with OnDragOver assigned it starts True and the event decides); the start and
    // the end of a drag from this control; an automatic drag on a left press.
    virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void DoStartDrag(TDragObject*& DragObject);
    virtual void DoEndDrag(TObject* Target, int X, int Y);
    virtual void BeginAutoDrag();
    void CMDrag(TMessage& Message);

    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Resize();
    // OnMouseWheel, then OnMouseWheelDown or OnMouseWheelUp unless handled; true when a
    // handler took the wheel.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos);
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Invalidates the control's rectangle on its parent; the parent erases it first
    // unless the control is opaque.
    void InvalidateControl(bool IsVisible, bool IsOpaque);
    // Asks the parent to realign when this control is aligned.
    void RequestAlign();

    // Message handlers of the base.
    void WMLButtonDown(TMessage& Message);
    void WMLButtonDblClk(TMessage& Message);
    void WMLButtonUp(TMessage& Message);
    void WMRButtonDown(TMessage& Message);
    void WMRButtonDblClk(TMessage& Message);
    void WMRButtonUp(TMessage& Message);
    void WMMButtonDown(TMessage& Message);
    void WMMButtonDblClk(TMessage& Message);
    void WMMButtonUp(TMessage& Message);
    void WMMouseMove(TMessage& Message);
    void CMVisibleChanged(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMColorChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMParentColorChanged(TMessage& Message);
    void CMParentFontChanged(TMessage& Message);
    void CMParentShowHintChanged(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void CMHitTest(TMessage& Message);
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TAlign FAlign = alNone;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    TCaption FText;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    TPopupMenu* FPopupMenu = nullptr;
    TDragMode FDragMode = dmManual;
    TCursor FDragCursor = crDrag;
    int FHelpContext = 0;
    TAnchors FAnchors{akLeft, akTop};
    TSizeConstraints FConstraints;
    TMargins FMargins;
    bool FAlignWithMargins = false;
    TDragKind FDragKind = dkDrag;
    TStyleElements FStyleElements{seFont, seClient, seBorder};
    // Kept from the file and written back: DesignSize = (w h), IsControl, and the
    // ExplicitLeft/Top/Width/Height the designer stores for aligned controls.
    struct TStoredDesign {
        bool hasDesignSize = false;
        int designWidth = 0;
        int designHeight = 0;
        bool isControl = false;
        bool hasExplicit[4] = {false, false, false, false};
        int explicitBounds[4] = {0, 0, 0, 0};
    } FStoredDesign;

private:
    void FontChanged();
    void DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift);
    void DoMouseUp(TMessage& Message, TMouseButton Button);
    friend class TWinControl;
    friend struct DragAccess;
};

// ===========================================================================
// 5. TGraphicControl
// ===========================================================================

// A control without a window: it paints on its parent's surface, offset to its
// position and clipped to its bounds, during the parent's WM_PAINT in z-order.
class TGraphicControl : public TControl {
    VCL_CLASS(TGraphicControl, TControl)
    VN_MESSAGE_MAP(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    TCanvas* GetCanvas() const { return FCanvas.get(); }
    VCL_READONLY(TCanvas*, Canvas, GetCanvas);

protected:
    virtual void Paint() {}
    void WMPaint(TMessage& Message);

    std::unique_ptr<TControlCanvas> FCanvas;
};

// ===========================================================================
// 6. TWinControl
// ===========================================================================

class TWinControl : public TControl {
    VCL_CLASS(TWinControl, TControl)
    VN_MESSAGE_MAP(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    void BeforeDestruction() override;

    void WndProc(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;

    // The window. GetHandle makes it when needed (the parent's first).
    HWND GetHandle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded();
    void RecreateWnd();
    void DestroyHandle();
    // The window exists and it and every parent are visible.
    bool GetShowing() const { return FShowing; }

    // Children: graphic controls first (painted in list order), then windowed ones.
    int GetControlCount() const { return int(FControls.size() + FWinControls.size()); }
    TControl* GetControl(int Index) const;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    bool ContainsControl(TControl* Control) const;
    // The topmost visible child at the client point; disabled ones only when allowed.
    // Graphic children are asked CM_HITTEST.
    TControl* ControlAtPos(POINT Pos, bool AllowDisabled, bool AllowWinControls = false);
    // Sends Message to every child until one answers non-zero.
    void Broadcast(TMessage& Message);
    void NotifyControls(UINT Msg);

    // Alignment of the children.
    void DisableAlign();
    void EnableAlign();
    void Realign();

    // Focus and tab order.
    virtual void SetFocus();
    virtual bool CanFocus();
    bool Focused();
    bool GetTabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    int GetTabOrder() const;
    void SetTabOrder(int Value);
    void GetTabOrderList(std::vector<TWinControl*>& List);
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                 bool CheckParent);
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

    TBrush* GetBrush() const { return FBrush.get(); }
    bool GetCtl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    bool GetParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool Value);
    TPadding* GetPadding() const { return const_cast<TPadding*>(&FPadding); }
    void SetPadding(TPadding* Value) { FPadding.Assign(Value); }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    RECT GetClientRect() override;
    POINT GetClientOrigin() override;
    void SetParent(TWinControl* AParent) override;
    void Invalidate() override;
    void Repaint() override;
    void Update() override;

    // Paints graphic children from First (or all) in z-order on DC, each offset and
    // clipped to its bounds.
    void PaintControls(HDC DC, TControl* First);
    HDC AcquireCanvasDC() override;
    // Form files: the children owned by Root, in z-order.
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

    VCL_PROTECTED_PROPERTY(int, TabOrder, GetTabOrder, SetTabOrder, vcl::Default(-1));
    VCL_PROTECTED_PROPERTY(bool, TabStop, GetTabStop, SetTabStop, vcl::Default(false));
    VCL_READONLY(HWND, Handle, GetHandle);
    VCL_READONLY(TBrush*, Brush, GetBrush);
    VCL_READONLY(bool, Showing, GetShowing);
    VCL_READONLY(int, ControlCount, GetControlCount);
    VCL_INDEXED_READONLY(TControl*, Controls, GetControl);

protected:
    VCL_PROTECTED_PROPERTY(bool, Ctl3D, GetCtl3D, SetCtl3D, vcl::Stored(&TWinControl::IsCtl3DStored));
    VCL_PROTECTED_PROPERTY(bool, ParentCtl3D, GetParentCtl3D, SetParentCtl3D, vcl::Default(true));
    // Kept from form files: painting always goes off-screen and copies once here.
    VCL_PROTECTED_PROPERTY(bool, DoubleBuffered, FDoubleBuffered, FDoubleBuffered,
                           vcl::Default(false));
    VCL_PROTECTED_PROPERTY(bool, ParentDoubleBuffered, FParentDoubleBuffered,
                           FParentDoubleBuffered, vcl::Default(true));
    VCL_PROTECTED_PROPERTY(TPadding*, Padding, GetPadding, SetPadding);
    VCL_PROTECTED_PROPERTY(TBevelKind, BevelKind, FBevelKind, FBevelKind, vcl::Default(bkNone));
    VCL_PROTECTED_EVENT(TNotifyEvent, OnEnter);
    VCL_PROTECTED_EVENT(TNotifyEvent, OnExit);
    VCL_PROTECTED_EVENT(TKeyEvent, OnKeyDown);
    VCL_PROTECTED_EVENT(TKeyPressEvent, OnKeyPress);
    VCL_PROTECTED_EVENT(TKeyEvent, OnKeyUp);
    bool IsCtl3DStored() const { return !FParentCtl3D; }

    void Loaded() override;
    virtual void CreateParams(TCreateParams& Params);
    virtual void CreateWnd();
    virtual void CreateWindowHandle(const TCreateParams& Params);
    virtual void DestroyWnd();
    virtual void CreateHandle();
    // Places aligned children inside Rect (the client rectangle, less borders).
    virtual void AlignControls(TControl* AControl, RECT& Rect);
    virtual void PaintWindow(HDC DC);
    void PaintHandler(TMessage& Message);
    virtual void KeyDown(WORD& Key, TShiftState Shift);
    virtual void KeyUp(WORD& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);
    virtual void DoEnter();
    virtual void DoExit();
    void UpdateShowing();

    void WMPaint(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void WMSize(TMessage& Message);
    void WMMove(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    void WMKillFocus(TMessage& Message);
    void WMKeyDown(TMessage& Message);
    void WMKeyUp(TMessage& Message);
    void WMChar(TMessage& Message);
    void WMSetCursor(TMessage& Message);
    void WMNCDestroy(TMessage& Message);
    void CNKeyDown(TMessage& Message);
    void CNChar(TMessage& Message);
    void CNSysChar(TMessage& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    void CMDialogKey(TMessage& Message);
    void CMChildKey(TMessage& Message);
    void CMDialogChar(TMessage& Message);
    void CMFocusChanged(TMessage& Message);
    void CMColorChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMShowHintChanged(TMessage& Message);
    void CMVisibleChanged(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void CMSysColorChange(TMessage& Message);
    void CMShowingChanged(TMessage& Message);
    void CMCtl3DChanged(TMessage& Message);
    void CMParentCtl3DChanged(TMessage& Message);

    HWND FHandle = nullptr;
    std::unique_ptr<TBrush> FBrush;
    std::vector<TControl*> FControls;      // graphic children, bottom to top
    std::vector<TWinControl*> FWinControls;   // windowed children, bottom to top
    std::vector<TWinControl*> FTabList;
    int FTabOrder = -1;   // the order read from a form file, applied in Loaded
    bool FTabStop = false;
    bool FShowing = false;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    bool FDoubleBuffered = false;
    bool FParentDoubleBuffered = true;
    TPadding FPadding;
    TBevelKind FBevelKind = bkNone;
    int FAlignLevel = 0;
    // Children whose Align is not alNone: with none, aligning has nothing to do.
    int FAlignedCount = 0;
    // AlignControls hears of every child that moves, resizes or shows, aligned or not
    // (a container that scrolls over its children).
    bool FAlignAllChildren = false;

private:
    static LRESULT StdWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    bool IsControlMouseMsg(TMessage& Message);
    bool DoKeyDown(TMessage& Message);
    bool DoKeyUp(TMessage& Message);
    bool DoKeyPress(TMessage& Message);
    void AlignControl(TControl* AControl);
    void UpdateBoundsFromWindow();
    void SetZOrder(TControl* AControl, bool TopMost);
    void RemoveFocus(bool Removing);
    friend class TControl;
};

// ===========================================================================
// 7. TCustomControl
// ===========================================================================

// A windowed control that paints itself on its Canvas in Paint.
class TCustomControl : public TWinControl {
    VCL_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;

    TCanvas* GetCanvas() const { return FCanvas.get(); }
    VCL_READONLY(TCanvas*, Canvas, GetCanvas);

protected:
    virtual void Paint() {}
    void PaintWindow(HDC DC) override;

    std::unique_ptr<TControlCanvas> FCanvas;
};

// ===========================================================================
// 8. Free functions
// ===========================================================================

// The control whose window is Handle, or nullptr.
TWinControl* FindControl(HWND Handle);
// The control under a screen point: the deepest one, graphic controls included.
TControl* FindDragTarget(POINT Pos, bool AllowDisabled);
// The control that holds the mouse capture (a graphic control when its parent's window
// holds it for it), or nullptr.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);
// True when Str marks VK (a letter or digit, case-insensitive) as its accelerator.
bool IsAccel(WORD VK, const std::string& Str);
// The character after a single "&", or 0.
char GetHotKey(const std::string& Str);
TShiftState KeysToShiftState(WPARAM Keys);
TShortCut ShortCut(WORD Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, WORD& Key, TShiftState& Shift);
TShiftState KeyDataToShiftState(LPARAM KeyData);
// Mouse-enter/leave bookkeeping: the control the pointer is over now. Sends
// CM_MOUSELEAVE to the previous control and CM_MOUSEENTER to the new one.
void SetMouseControl(TControl* Control);
TControl* GetMouseControl();

}  // namespace vcl
