// TvnHairLine, a straight line across a graphic control with a settable pen, and
// TvnArrowHead, a triangular arrow head in eight directions that takes the mouse only
// inside its triangle.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "foundation/vcl/controls/controls.h"

VCL_ENUM(TvnLineStart, vlsTop, vlsBottom);
VCL_ENUM(TvnArrowStyle, vasClosed, vasOpen, vasLine);
VCL_ENUM(TvnArrowDirection, vadN, vadE, vadS, vadW, vadNE, vadSE, vadSW, vadNW);

// The end points of a hair line (the end point is not painted). Pen widths above this
// are drawn and overshoot as this wide: it covers any control.
inline constexpr std::uint32_t kHairLineMaxPen = 32767;
struct HairLineEnds {
    vcl::TPoint from, to;
};
HairLineEnds HairLineEndsFor(int Width, int Height, TvnLineStart Start, bool Diagonal,
                             bool Vertical, std::uint32_t Size);

// The arrow head's triangle (four points, the first repeated) and its open V (three).
std::array<vcl::TPoint, 4> ArrowTriangle(TvnArrowDirection Direction, int Width, int Height);
std::array<vcl::TPoint, 3> ArrowVee(TvnArrowDirection Direction, int Width, int Height);

class TvnHairLine : public vcl::TGraphicControl {
    VCL_CLASS(TvnHairLine, vcl::TGraphicControl)
public:
    explicit TvnHairLine(vcl::TComponent* AOwner);
    ~TvnHairLine() override;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    vcl::TPenStyle GetPenStyle() const { return FPenStyle; }
    void SetPenStyle(vcl::TPenStyle Value);
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TColor GetLineColor() const { return FLineColor; }
    void SetLineColor(TColor Value);
    TvnLineStart GetLineStart() const { return FLineStart; }
    void SetLineStart(TvnLineStart Value);
    bool GetDiagonal() const { return FDiagonal; }
    void SetDiagonal(bool Value);
    bool GetVertical() const { return FVertical; }
    void SetVertical(bool Value);
    std::uint32_t GetSize() const { return FSize; }
    void SetSize(std::uint32_t Value);

    VCL_PROPERTY(vcl::TPenStyle, PenStyle, GetPenStyle, SetPenStyle, vcl::Default(vcl::psSolid));
    VCL_PROPERTY(bool, Transparent, GetTransparent, SetTransparent, vcl::Default(true));
    VCL_PROPERTY(TColor, LineColor, GetLineColor, SetLineColor, vcl::AsColor(),
                 vcl::Default(TColor(clBtnText)));
    VCL_PROPERTY(TvnLineStart, LineStart, GetLineStart, SetLineStart, vcl::Default(vlsTop));
    VCL_PROPERTY(bool, Diagonal, GetDiagonal, SetDiagonal, vcl::Default(true));
    VCL_PROPERTY(bool, Vertical, GetVertical, SetVertical, vcl::Default(false));
    VCL_PROPERTY(std::uint32_t, Size, GetSize, SetSize, vcl::Default(1u));
    VCL_PUBLISH(Width, vcl::Default(40));
    VCL_PUBLISH(Height, vcl::Default(40));
    VCL_PUBLISH(Color);
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Visible);

protected:
    void Paint() override;

private:
    vcl::TPenStyle FPenStyle = vcl::psSolid;
    bool FTransparent = true;
    TColor FLineColor = clBtnText;
    TvnLineStart FLineStart = vlsTop;
    bool FDiagonal = true;
    bool FVertical = false;
    std::uint32_t FSize = 1;
    std::unique_ptr<vcl::TBitmap> FWork;   // the off-screen bitmap, kept between paints
};

class TvnArrowHead : public vcl::TGraphicControl {
    VCL_CLASS(TvnArrowHead, vcl::TGraphicControl)
    VN_MESSAGE_MAP(TvnArrowHead, vcl::TGraphicControl)
public:
    explicit TvnArrowHead(vcl::TComponent* AOwner);
    ~TvnArrowHead() override;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // The hit region (owned by the control).
    HRGN HitRegion() const { return FRegion; }

    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TColor GetArrowColor() const { return FArrowColor; }
    void SetArrowColor(TColor Value);
    TvnArrowStyle GetStyle() const { return FStyle; }
    void SetStyle(TvnArrowStyle Value);
    TvnArrowDirection GetDirection() const { return FDirection; }
    void SetDirection(TvnArrowDirection Value);

    VCL_PROPERTY(bool, Transparent, GetTransparent, SetTransparent, vcl::Default(true));
    VCL_PROPERTY(TColor, ArrowColor, GetArrowColor, SetArrowColor, vcl::AsColor(),
                 vcl::Default(TColor(clBtnText)));
    VCL_PROPERTY(TvnArrowStyle, Style, GetStyle, SetStyle, vcl::Default(vasClosed));
    VCL_PROPERTY(TvnArrowDirection, Direction, GetDirection, SetDirection, vcl::Default(vadNW));
    // Width and Height keep the framework's declaration, without a default: a new
    // arrow head is 20 x 20, and every size, 40 x 40 included, is stored.
    VCL_PUBLISH(Color);
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnMouseMove);

protected:
    void Paint() override;
    void Loaded() override;

private:
    void CMHitTest(vcl::TMessage& Message);
    void BuildRegion();

    bool FTransparent = true;
    TColor FArrowColor = clBtnText;
    TvnArrowStyle FStyle = vasClosed;
    TvnArrowDirection FDirection = vadNW;
    HRGN FRegion = nullptr;
    std::unique_ptr<vcl::TBitmap> FWork;   // the off-screen bitmap, kept between paints
};
