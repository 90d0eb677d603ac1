// TvScope: an oscilloscope-style strip chart. It keeps the last 1001 samples of two
// channels and draws them as two traces over a grid, the newest sample at the right
// edge and older ones scrolling to the left.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/graphics/graphics.h"

// Raised at the start of every Push; DoPush := False cancels that push.
using tPushEvent = std::function<void(vcl::TObject* Sender, bool& DoPush)>;

inline constexpr int kScopeSamples = 1001;

class TvScope : public vcl::TGraphicControl {
    VCL_CLASS(TvScope, vcl::TGraphicControl)
    VN_MESSAGE_MAP(TvScope, vcl::TGraphicControl)
public:
    using History = std::array<int, kScopeSamples>;

    explicit TvScope(vcl::TComponent* AOwner);
    ~TvScope() override;

    // Appends Channel1 and Channel2 as the newest samples (index 0), dropping the
    // oldest, and repaints at once; OnBeforePush may cancel it.
    void Push();
    // Copies the first min(Count, 1000) values into history 1 as its newest samples
    // (Values[0] becomes index 0); the samples past Count and index 1000 keep their
    // values. Nothing is read past Values + Count; a null pointer copies nothing.
    void SetAllChannel1(const int* Values, std::size_t Count);
    void SetAllChannel2(const int* Values, std::size_t Count);
    const History& Channel1History() const { return FHistory1; }
    const History& Channel2History() const { return FHistory2; }

    // The width is kept within 20..1000 (the paint reads samples 0 to Width), the
    // height at least 35.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    bool GetPush() const { return FAutoPush; }
    void SetPush(bool Value);
    int GetMin() const { return FMin; }
    // A value above Max becomes Max - 1.
    void SetMin(int Value);
    int GetMax() const { return FMax; }
    // A value below Min becomes Min + 1.
    void SetMax(int Value);
    int GetStepX() const { return FGridXstep; }
    // Kept within 0..Width.
    void SetStepX(int Value);
    int GetStepY() const { return FGridYstep; }
    void SetStepY(int Value);
    bool GetGrid() const { return FShowGrid; }
    void Setgrid(bool Value);
    TColor GetGridColor() const { return FGridColor; }
    void SetgridColor(TColor Value);
    TColor GetBeam1Color() const { return FBeam1Color; }
    void SetBeam1Color(TColor Value);
    TColor GetBeam2Color() const { return FBeam2Color; }
    void SetBeam2Color(TColor Value);
    bool GetUse1() const { return FShowBeam1; }
    void SetUse1(bool Value);
    bool GetUse2() const { return FShowBeam2; }
    void SetUse2(bool Value);
    int GetIn1() const { return FChannel1; }
    void SetIn1(int Value);
    int GetIn2() const { return FChannel2; }
    void SetIn2(int Value);
    int GetAjust1() const { return FAjust1; }
    void SetAjust1(int Value);
    int GetAjust2() const { return FAjust2; }
    void SetAjust2(int Value);
    TColor GetFaceColor() const { return FFaceColor; }
    void SetFaceColor(TColor Value);

    VCL_PROPERTY(bool, AutoPush, GetPush, SetPush, vcl::Default(false));
    VCL_PROPERTY(int, Min, GetMin, SetMin, vcl::Default(0));
    VCL_PROPERTY(int, Max, GetMax, SetMax, vcl::Default(100));
    VCL_PROPERTY(int, GridXstep, GetStepX, SetStepX, vcl::Default(10));
    VCL_PROPERTY(int, GridYstep, GetStepY, SetStepY, vcl::Default(10));
    VCL_PROPERTY(bool, ShowGrid, GetGrid, Setgrid, vcl::Default(true));
    VCL_PROPERTY(
        TColor, GridColor, GetGridColor, SetgridColor, vcl::AsColor(), vcl::Default(TColor(clGreen)));
    VCL_PROPERTY(
        TColor, Beam1Color, GetBeam1Color, SetBeam1Color, vcl::AsColor(), vcl::Default(TColor(clLime)));
    VCL_PROPERTY(TColor, Beam2Color, GetBeam2Color, SetBeam2Color, vcl::AsColor(),
        vcl::Default(TColor(clYellow)));
    VCL_PROPERTY(bool, ShowBeam1, GetUse1, SetUse1, vcl::Default(true));
    VCL_PROPERTY(bool, ShowBeam2, GetUse2, SetUse2, vcl::Default(false));
    VCL_PROPERTY(int, Channel1, GetIn1, SetIn1, vcl::Default(0));
    VCL_PROPERTY(int, Channel2, GetIn2, SetIn2, vcl::Default(0));
    VCL_PROPERTY(int, Ajust1, GetAjust1, SetAjust1, vcl::Default(0));
    VCL_PROPERTY(int, Ajust2, GetAjust2, SetAjust2, vcl::Default(0));
    VCL_PROPERTY(
        TColor, FaceColor, GetFaceColor, SetFaceColor, vcl::AsColor(), vcl::Default(TColor(clBlack)));
    VCL_PUBLISH(Width, vcl::Default(122));
    VCL_PUBLISH(Height, vcl::Default(100));
    VCL_EVENT(tPushEvent, OnBeforePush);
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);
    VCL_PUBLISH(Align);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);

protected:
    void Loaded() override;
    void Paint() override;

private:
    void CMSysColorChange(vcl::TMessage& Message);
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);
    void PaintBeam(vcl::TCanvas* c, const History& h, int ajust, TColor colour);

    // One push moves this many samples of each history up by one place.
    static constexpr std::size_t kShift = kScopeSamples - 1;

    History FHistory1 {};
    History FHistory2 {};
    bool FAutoPush = false;
    int FMin = 0;
    int FMax = 100;
    int FGridXstep = 10;
    int FGridYstep = 10;
    bool FShowGrid = true;
    TColor FGridColor = clGreen;
    TColor FBeam1Color = clLime;
    TColor FBeam2Color = clYellow;
    bool FShowBeam1 = true;
    bool FShowBeam2 = false;
    int FChannel1 = 0;
    int FChannel2 = 0;
    int FAjust1 = 0;
    int FAjust2 = 0;
    TColor FFaceColor = clBlack;
};
