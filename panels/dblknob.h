// TvDblKnob and TvTripKnob: concentric knobs. One (double) or two (triple) smaller
// knobs stand on the face of a TvKnob, each with its own pointer and value over the
// shared Min..Max. A press belongs to the innermost knob under it; the keys reach the
// second knob with Shift and, on the triple knob, the third with Ctrl.
#pragma once

#include "indicators/face_sprite.h"
#include "panels/knob.h"

class TvDblKnob : public TvKnob {
    VCL_CLASS(TvDblKnob, TvKnob)
public:
    explicit TvDblKnob(vcl::TComponent* AOwner);
    ~TvDblKnob() override;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetScaledMin(int Value) override;
    void SetScaledMax(int Value) override;
    void SetKnobValue2(int Value);
    void SetPoint2(TColor Value);

    // The hit region of knob i (1 the outer ring, 2, and 3 on the triple knob).
    HRGN KnobRegion(int i) const;
    // The knob the current press belongs to, or 0.
    int DraggedKnob() const;

    VCL_PROPERTY(int, Value2, FValue2, SetKnobValue2, vcl::Default(0));
    VCL_PROPERTY(TColor, PointColor2, FPointColor2, SetPoint2, vcl::AsColor(),
                 vcl::Default(TColor(clRed)));
    VCL_EVENT(vcl::TNotifyEvent, OnMinimum2);
    VCL_EVENT(vcl::TNotifyEvent, OnMaximum2);
    VCL_PUBLISH(Width, vcl::Default(75));
    VCL_PUBLISH(Height, vcl::Default(75));

protected:
    void Loaded() override;
    void Paint() override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, vcl::TShiftState Shift) override;
    void EndDrags() override;
    virtual void NewPosition2(int X, int Y);

    // The knobs stacked here, 2 or 3, and what tells them apart.
    virtual int KnobCount() const { return 2; }
    virtual int KnobValue(int i) const;
    virtual void SetKnobValueOf(int i, int Value);
    virtual TColor KnobPointColor(int i) const;
    virtual void NewPositionOf(int i, int X, int Y);
    // The knob the keys reach under a shift state.
    virtual int KeyKnob(vcl::TShiftState Shift) const;
    // Knob i (2 or 3) on top of the outer knob: disc, reflections, outline, pointer.
    void PaintInnerKnob(vcl::TCanvas* c, int i);

    int FValue2 = 0;

private:
    void BuildInnerRegions();
    // Sets the value of the knob the press belongs to from the point, then repaints.
    void Follow(int X, int Y);

    // What an inner disc depends on besides its knob and the size.
    struct InnerKey {
        TColor highlight = clNone, face = clNone, shadow = clNone;
        bool hideReflex = false;
        int odd = 0;
        bool operator==(const InnerKey&) const = default;
    };

    TColor FPointColor2 = clRed;
    HRGN FInner[2] = {nullptr, nullptr};   // the regions of knobs 2 and 3
    TSpriteCache<InnerKey> FInnerDiscs[2];   // knobs 2 and 3, each parity of the value
    bool FFlag[4] = {false, false, false, false};   // by knob, 1..3
};

class TvTripKnob : public TvDblKnob {
    VCL_CLASS(TvTripKnob, TvDblKnob)
public:
    explicit TvTripKnob(vcl::TComponent* AOwner);
    ~TvTripKnob() override;

    void SetScaledMin(int Value) override;
    void SetScaledMax(int Value) override;
    void SetKnobValue3(int Value);
    void SetPoint3(TColor Value);

    VCL_PROPERTY(int, Value3, FValue3, SetKnobValue3, vcl::Default(0));
    VCL_PROPERTY(TColor, PointColor3, FPointColor3, SetPoint3, vcl::AsColor(),
                 vcl::Default(TColor(clRed)));
    VCL_EVENT(vcl::TNotifyEvent, OnMinimum3);
    VCL_EVENT(vcl::TNotifyEvent, OnMaximum3);

protected:
    void Loaded() override;
    virtual void NewPosition3(int X, int Y);
    int KnobCount() const override { return 3; }
    int KnobValue(int i) const override;
    void SetKnobValueOf(int i, int Value) override;
    TColor KnobPointColor(int i) const override;
    void NewPositionOf(int i, int X, int Y) override;
    int KeyKnob(vcl::TShiftState Shift) const override;

private:
    int FValue3 = 0;
    TColor FPointColor3 = clRed;
};
