// TvSlideBar: a bevelled track with ticks and a thumb picture that selects an integer
// Value between Min and Max; horizontal or vertical by its shape, driven by the mouse
// and the arrow, Page, Home and End keys.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/util/strings.h"
#include "indicators/face_cache.h"
#include "panels/slidebar_geometry.h"
#include "panels/slidebar_thumbs.h"

// SetTLColor and SetBRColor each test for one of these two values, so a third style would need a
// choice in both.
VCL_ENUM(TBarStyle, bsLowered, bsRaised);
// Left also means above and Right also means below when the bar is horizontal.
VCL_ENUM(TBarTickStyle, ttsLeft, ttsRight, ttsBoth);
VCL_ENUM(TOrientation, orVertical, orHorizontal);
// With tsOwnerDraw the control draws no ticks itself and calls OnOwnerDraw for each tick and side,
// if a handler is set.
VCL_ENUM(TvTickStyle, tsNormal, tsOwnerDraw);
// A tick every this many values; values below 1 draw no ticks.
using TBarTick = int;

// Draws one tick: the anchor next to the track, Left for the near side (left or above).
using TsSlideTickOwnerDraw =
    std::function<void(vcl::TCanvas* Canvas, int X, int Y, bool Left, int TickNum)>;

// Owns its thumb bitmaps and label list. A setter that affects the picture ends in Changed, and
// the value it stores must also be part of FaceKey, or a cached picture would hide the change.
class TvSlideBar : public vcl::TCustomControl {
    VCL_CLASS(TvSlideBar, vcl::TCustomControl)
    VN_MESSAGE_MAP(TvSlideBar, vcl::TCustomControl)
public:
    explicit TvSlideBar(vcl::TComponent* AOwner);
    ~TvSlideBar() override;

    // Labels[Value - Min], or "" where the list is shorter.
    std::string CurrentLabel() const;

    int GetMin() const { return FMin; }
    void SetMin(int Value);
    int GetMax() const { return FMax; }
    void SetMax(int Value);
    // Published as Value, but held in FPosition and written through SetPosition.
    int GetValue() const { return FPosition; }
    void SetPosition(int Value);
    TOrientation GetOrientation() const { return FOrientation; }
    void SetOrientation(TOrientation Value);
    TBarStyle GetStyle() const { return FStyle; }
    void SetStyle(TBarStyle Value);
    std::uint8_t GetThickness() const { return FThickness; }
    void SetThickness(std::uint8_t Value);
    TThumbStyle GetThumbStyle() const { return FThumbStyle; }
    void SetThumbStyle(TThumbStyle Value);
    TColor GetColor() const { return FColor; }
    void SetColor(TColor Value);
    bool GetSteel() const { return FSteelLook; }
    void SetSteel(bool Value);
    bool GetTicks() const { return FTicks; }
    void SetTicks(bool Value);
    TvTickStyle GetTickStyle() const { return FTickStyle; }
    void SetTickStyle(TvTickStyle Value);
    TBarTickStyle GetTickWhere() const { return FTickWhere; }
    void SetTickWhere(TBarTickStyle Value);
    int GetTickSpace() const { return FTickSpace; }
    void SetTickSpace(int Value);
    int GetTickSize() const { return FTickSize; }
    void SetTickSize(int Value);
    TBarTick GetStepPerTick() const { return FStepPerTick; }
    void SetStepPerTick(TBarTick Value);
    TColor GetFocusColor() const { return FFocusColor; }
    void SetFocusColor(TColor Value);
    TColor GetNonFocusColor() const { return FNonFocusColor; }
    void SetNonFocusColor(TColor Value);
    // The list stays owned by the control. SetLabels copies the given strings into it and keeps no
    // hold on the caller's list.
    vcl::TStrings* GetLabels() const { return FLabels.get(); }
    void SetLabels(vcl::TStrings* Value);

    // The thumb rectangle of the last paint.
    vcl::TRect ThumbRect() const { return FThumbRect; }
    // A snapshot built from the current fields at each call, so it must be taken again after the
    // size, range or thumb changes.
    SlideBarGeometry Geometry() const;

    // Each Default below has to match the field's initial value or what the constructor sets:
    // streaming leaves out a property that equals its default, and loading then relies on the
    // initial value.
    VCL_PROPERTY(int, Min, GetMin, SetMin, vcl::Default(0));
    VCL_PROPERTY(int, Max, GetMax, SetMax, vcl::Default(10));
    VCL_PROPERTY(int, Value, GetValue, SetPosition, vcl::Default(0));
    VCL_PROPERTY(TOrientation, Orientation, GetOrientation, SetOrientation,
                 vcl::Default(orHorizontal));
    VCL_PROPERTY(TBarStyle, Style, GetStyle, SetStyle, vcl::Default(bsLowered));
    VCL_PROPERTY(std::uint8_t, Thickness, GetThickness, SetThickness, vcl::Default(2));
    VCL_PROPERTY(TThumbStyle, ThumbStyle, GetThumbStyle, SetThumbStyle, vcl::Default(tsVertHigh));
    VCL_PROPERTY(TColor, Color, GetColor, SetColor, vcl::AsColor(),
                 vcl::Default(TColor(clBtnFace)));
    VCL_PROPERTY(bool, SteelLook, GetSteel, SetSteel, vcl::Default(false));
    VCL_PROPERTY(bool, Ticks, GetTicks, SetTicks, vcl::Default(true));
    VCL_PROPERTY(TvTickStyle, TickStyle, GetTickStyle, SetTickStyle, vcl::Default(tsNormal));
    VCL_PROPERTY(TBarTickStyle, TickWhere, GetTickWhere, SetTickWhere, vcl::Default(ttsBoth));
    VCL_PROPERTY(int, TickSpace, GetTickSpace, SetTickSpace, vcl::Default(3));
    VCL_PROPERTY(int, TickSize, GetTickSize, SetTickSize, vcl::Default(4));
    VCL_PROPERTY(int, StepPerTick, GetStepPerTick, SetStepPerTick, vcl::Default(1));
    VCL_PROPERTY(TColor, FocusColor, GetFocusColor, SetFocusColor, vcl::AsColor(),
                 vcl::Default(TColor(clActiveCaption)));
    VCL_PROPERTY(TColor, NonFocusColor, GetNonFocusColor, SetNonFocusColor, vcl::AsColor(),
                 vcl::Default(TColor(clBtnFace)));
    VCL_PROPERTY(vcl::TStrings*, Labels, GetLabels, SetLabels);
    // This and AutoFocus are written straight to their fields, since neither affects the picture
    // and no repaint is needed.
    VCL_PROPERTY(bool, JumpToMouse, FJumpToMouse, FJumpToMouse, vcl::Default(true));
    VCL_PROPERTY(bool, AutoFocus, FAutoFocus, FAutoFocus, vcl::Default(false));
    VCL_PUBLISH(Height, vcl::Default(20));
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_EVENT(vcl::TNotifyEvent, OnChange);
    // Fires after OnChange when a move ends on Min; OnMaximum does the same for Max.
    VCL_EVENT(vcl::TNotifyEvent, OnMinimum);
    VCL_EVENT(vcl::TNotifyEvent, OnMaximum);
    VCL_EVENT(TsSlideTickOwnerDraw, OnOwnerDraw);
    // Fires at the very end of MouseUp, when the position is final and the drag is over. OnMouseUp
    // comes earlier, from the inherited call, before the release has been applied.
    VCL_EVENT(vcl::TMouseEvent, OnMouseUpTwo);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);
    VCL_PUBLISH(OnKeyDown);
    VCL_PUBLISH(OnKeyPress);
    VCL_PUBLISH(OnKeyUp);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnMouseMove);

protected:
    void Paint() override;
    void Loaded() override;
    // MouseDown, MouseMove and MouseUp take the value under the pointer from here, so an override
    // changes how a drag maps to values.
    virtual int NewPosition(int X, int Y);
    // Consulted by the mouse handlers; Geometry reads FOrientation itself, so an override doesn't
    // turn the drawing.
    virtual bool IsVert() { return FOrientation == orVertical; }
    // An override must leave its result in FThumbRect, because PaintFace draws the thumb there
    // right after the call.
    virtual void WhereIsBar();
    // A derived class may choose other bevel colours here; Paint skips the cache for derived
    // classes, so the key needn't know about them.
    virtual void SetTLColor(vcl::TCanvas* Canvas);
    virtual void SetBRColor(vcl::TCanvas* Canvas);
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, vcl::TShiftState Shift) override;

private:
    void CMEnter(vcl::TMessage& Message);
    void CMExit(vcl::TMessage& Message);
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);
    void WMGetDlgCode(vcl::TMessage& Message);
    void WMSize(vcl::TMessage& Message);
    void WMEraseBkgnd(vcl::TMessage& Message);
    void WMCaptureChanged(vcl::TMessage& Message);
    void WMLButtonUp(vcl::TMessage& Message);
    void DrawTicks(vcl::TCanvas* c, const SlideBarGeometry& g, const vcl::TRect& track);
    // Draws the complete face on the given canvas, which may belong to a cached picture or a
    // temporary bitmap. Whatever it reads has to be covered by FaceKey.
    void PaintFace(vcl::TCanvas* c);
    void Changed();

    // Everything the picture depends on besides the size.
    struct FaceKey {
        bool steel = false;
        TColor background = clNone;
        int min = 0, max = 0, position = 0;
        TOrientation orientation = orHorizontal;
        TBarStyle style = bsLowered;
        std::uint8_t thickness = 0;
        // Holds FThumbBuilds, which stands for both thumb style and face colour.
        unsigned thumb = 0;
        bool ticks = false;
        TvTickStyle tickStyle = tsNormal;
        TBarTickStyle tickWhere = ttsBoth;
        int tickSpace = 0, tickSize = 0;
        TBarTick stepPerTick = 0;
        // The colour already chosen by focus, so a focused and an unfocused bar with equal colours
        // share one picture.
        TColor track = clNone;
        // Compares member by member, so a field added above takes part without further code. Paint
        // fills the key by position, so the order of members matters there.
        bool operator==(const FaceKey&) const = default;
    };
    TFaceCache<FaceKey> FFace;
    unsigned FThumbBuilds = 0;   // counts thumb rebuilds (style or colour changed)

    // Outside loading the setters keep Min below Max; Loaded may leave them equal, which is an
    // empty range.
    int FMin = 0;
    int FMax = 10;
    int FPosition = 0;
    TOrientation FOrientation = orHorizontal;
    TBarStyle FStyle = bsLowered;
    std::uint8_t FThickness = 2;
    TThumbStyle FThumbStyle = tsVertHigh;
    TColor FColor = clBtnFace;
    bool FSteelLook = false;
    bool FTicks = true;
    TvTickStyle FTickStyle = tsNormal;
    TBarTickStyle FTickWhere = ttsBoth;
    int FTickSpace = 3;
    int FTickSize = 4;
    TBarTick FStepPerTick = 1;
    TColor FFocusColor = clActiveCaption;
    TColor FNonFocusColor = clBtnFace;
    std::unique_ptr<vcl::TStringList> FLabels;
    bool FJumpToMouse = true;
    bool FAutoFocus = false;

    // FThumb and FMask are replaced together and have to match in size, as PaintFace copies both
    // with one rectangle.
    std::unique_ptr<vcl::TBitmap> FThumb;
    std::unique_ptr<vcl::TBitmap> FMask;
    // Half the thumb's size, refreshed at each rebuild; MouseUp adds it to the rectangle's corner
    // to find the centre.
    int FHalfW = 0;
    int FHalfH = 0;
    // Empty until the first paint, so no press can hit the thumb before then.
    vcl::TRect FThumbRect{};
    // True from a press on the thumb until the release or a lost capture.
    bool FPressed = false;
    // Whether the release may change the position.
    bool FMoved = false;
    bool FReleasing = false;
    // The last pointer coordinate along the bar that was turned into a value.
    int FLastCoord = 0;
};
