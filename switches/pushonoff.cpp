/*
 * Lays out and draws a switch with two round buttons and supplies the hit regions for the base
 * class's input handling. The size factor gives all the lengths; together with the control's
 * bounds and the glyph placement they fix the picture's origin, from which both sockets are
 * derived. Painting and hit testing share those sockets, so what is drawn and what reacts stay
 * aligned. Geometry has to be refreshed before a socket is read, which is why the region and paint
 * methods start with GetWhere.
 */
#include "switches/pushonoff.h"

#include <algorithm>

#include "foundation/vcl/core/properties.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvnPushOnOff);

namespace {

// The box shrunk by l at the left and top and by r at the right and bottom.
TRect Inset(const TRect& b, int l, int r) { return TRect{b.left + l, b.top + l, b.right - r, b.bottom - r}; }

}  // namespace

// Integer divisions round down. For s = 1: r = 21, SW = 37, SH = 58, v = 16 / 3 = 5, bx = 8, k =
// 19 + 29 = 48, q = 2. The pixel lost in v ends up below the lower socket, which spans 31 to 52 of
// 58.
PushOnOffGeometry PushOnOffLengths(int s)
{
    PushOnOffGeometry g{};
    g.r = 6 * s + 15;
    g.SW = g.r + 12 * s + 4;
    g.SH = 2 * g.r + 12 * s + 4;
    g.v = (g.SH - 2 * g.r) / 3;
    g.bx = (g.SW - g.r) / 2;
    g.k = g.SH / 3 + g.SH / 2;
    g.q = g.r / 10;
    return g;
}

TvnPushOnOff::TvnPushOnOff(TComponent* AOwner) : TvnCustomOnOff(AOwner)
{
    // These values must agree with the defaults declared in the class, because a property equal to
    // its default is not streamed.
    inherited::SetColor(clBtnFace);
    SetShowPress(false);
    SetBounds(GetLeft(), GetTop(), 45, 70);
}

void TvnPushOnOff::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The minimum is one pixel more than the plate each way: 38 x 59 for size 1, 74 x 107 for size
    // 3.
    AWidth = std::max(AWidth, 18 * FSize + 20);
    AHeight = std::max(AHeight, 24 * FSize + 35);
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Follows the inherited call because the placement reads the control's new width and height.
    GetWhere();
    GetRegs();
}

void TvnPushOnOff::SetSize(TvnOnOffSize Value)
{
    // The property table refuses values outside 1..3; direct calls are kept inside.
    Value = std::clamp<TvnOnOffSize>(Value, 1, 3);
    if (Value == FSize)
        return;
    FSize = Value;
    // Passing the current bounds still rebuilds geometry and regions, and enlarges a control that
    // is too small. It never shrinks one: 45 x 70 becomes 74 x 107 at size 3 and stays so back at
    // size 1.
    SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
    Invalidate();
}

namespace {

// Returns true only on a real change. The setters then invalidate, which also drops the kept
// picture; its key holds none of these fields, so without that the old look would stay.
template <class T> bool Store(T& field, T Value)
{
    if (field == Value)
        return false;
    field = Value;
    return true;
}

}  // namespace

void TvnPushOnOff::SetOnCol(TColor Value)
{
    if (Store(FOnColor, Value))
        Invalidate();
}

void TvnPushOnOff::SetOffCol(TColor Value)
{
    if (Store(FOffColor, Value))
        Invalidate();
}

void TvnPushOnOff::SetOnBtnCol(TColor Value)
{
    if (Store(FOnBtnColor, Value))
        Invalidate();
}

void TvnPushOnOff::SetOffBtnCol(TColor Value)
{
    if (Store(FOffBtnColor, Value))
        Invalidate();
}

void TvnPushOnOff::SetSColor(TColor Value)
{
    if (Store(FSymbolColor, Value))
        Invalidate();
}

void TvnPushOnOff::SetSymbol(bool Value)
{
    if (Store(FUseSymbols, Value))
        Invalidate();
}

void TvnPushOnOff::SetUse3D(bool Value)
{
    if (Store(FUse3D, Value))
        Invalidate();
}

void TvnPushOnOff::GetWhere()
{
    FG = PushOnOffLengths(FSize);
    SetPlacement(PlaceOnOffPicture(GetGlyphAlign(), GetWidth(), GetHeight(), FG.SW, FG.SH, 1), FG.SW, FG.SH);
}

TRect TvnPushOnOff::UpperSocket() const
{
    const int x = FPicLeft + FG.bx, y = FPicTop + FG.v;
    return TRect{x, y, x + FG.r, y + FG.r};
}

TRect TvnPushOnOff::LowerSocket() const
{
    const int x = FPicLeft + FG.bx, y = FPicTop + 2 * FG.v + FG.r;
    return TRect{x, y, x + FG.r, y + FG.r};
}

// ---- regions ------------------------------------------------------------------------

void TvnPushOnOff::GetOnReg(HRGN& Rgn)
{
    GetWhere();
    const TRect U = UpperSocket();
    // An ellipse rather than the square, so clicks in the socket's corners miss the button.
    Rgn = CreateEllipticRgn(U.left, U.top, U.right, U.bottom);
}

void TvnPushOnOff::GetOffReg(HRGN& Rgn)
{
    GetWhere();
    const TRect D = LowerSocket();
    Rgn = CreateEllipticRgn(D.left, D.top, D.right, D.bottom);
}

// ---- painting -----------------------------------------------------------------------

void TvnPushOnOff::PaintCommon(TCanvas* c, int x1, int y1, int y2, int y3, int x2, int y4)
{
    c->Pen->Width = 1;
    c->Pen->Style = psSolid;
    c->Brush->Style = bsSolid;
    // The plate comes first, since it would cover the sockets, and its face brush then fills them.
    if (FUse3D)
        PaintOnOffPlate(c, FPicLeft, FPicTop, FG.SW, FG.SH, GetColor(), GetHigh(), GetShadow());
    const TRect U{x1, y1, x2, y2}, D{x1, y3, x2, y4};
    c->Pen->Color = GetShadow();
    c->Ellipse(U);
    c->Ellipse(D);
    c->Pen->Color = GetHigh();
    // One pixel smaller, so the shadow outline stays visible around the highlight ring.
    c->Ellipse(Inset(U, 1, 1));
    c->Ellipse(Inset(D, 1, 1));
}

void TvnPushOnOff::PaintHoles(TCanvas* c)
{
    c->Brush->Color = clBlack;
    c->Pen->Color = clBlack;
    // An inset of 2 spares both rim rings.
    c->Ellipse(Inset(UpperSocket(), 2, 2));
    c->Ellipse(Inset(LowerSocket(), 2, 2));
}

void TvnPushOnOff::PaintShading(TCanvas* c)
{
    const int x = FPicLeft + FG.bx + FG.r;
    const TRect sockets[] = {UpperSocket(), LowerSocket()};
    c->Pen->Color = clBlack;
    // Both end points lie on the socket's rising diagonal. Arc runs counterclockwise from lower
    // left to upper right, so only the lower right half of the rim is darkened.
    for (const TRect& S : sockets)
        c->Arc(S.left, S.top, S.right, S.bottom, x - FG.k, S.top + FG.k, x - 1, S.top + 1);
    c->Pen->Color = GetShadow();
    for (const TRect& S : sockets) {
        const TRect I = Inset(S, 1, 1);
        c->Arc(I.left, I.top, I.right, I.bottom, x - FG.k, S.top + FG.k, x - 1, S.top + 1);
    }
}

void TvnPushOnOff::PaintBar(TCanvas* c, int dx)
{
    const TRect U = UpperSocket();
    const int x = FPicLeft + FG.bx + FG.r / 2 + dx;
    c->Pen->Color = FSymbolColor;
    c->MoveTo(x, U.top + 4 + FG.q);
    // LineTo omits its end pixel, which centres the bar: for r = 21 it covers rows 6 to 14 around
    // row 10.
    c->LineTo(x, U.bottom - 4 - FG.q);
}

void TvnPushOnOff::PaintRing(TCanvas* c, int l, int r)
{
    c->Pen->Color = FSymbolColor;
    // A clear brush keeps the button's face visible inside the ring; solid is restored for the
    // fills that follow.
    c->Brush->Style = bsClear;
    c->Ellipse(Inset(LowerSocket(), l, r));
    c->Brush->Style = bsSolid;
}

void TvnPushOnOff::PaintLamp(TCanvas* c, TColor col)
{
    const int s = FSize;
    c->Pen->Color = col;
    c->Brush->Color = col;
    // The diameter is 4 * s; at size 1 the lamp spans 5 to 9 from the plate's corner.
    c->Ellipse(FPicLeft + 4 + s, FPicTop + 4 + s, FPicLeft + 4 + 5 * s, FPicTop + 4 + 5 * s);
}

void TvnPushOnOff::PaintPressed(TCanvas* c, const TRect& S)
{
    const int x = FPicLeft + FG.bx + FG.r;
    // Uses the caller's pen and brush, and leaves the pen in the highlight colour. The uneven
    // inset bares more of the black hole at the upper left, so the button seems to sink.
    c->Ellipse(Inset(S, 4, 3));
    c->Pen->Color = GetHigh();
    const TRect A = Inset(S, 1, 2);
    c->Arc(A.left, A.top, A.right, A.bottom, x - FG.k, S.top + FG.k, x - 1, S.top + 1);
}

void TvnPushOnOff::PaintOn(TCanvas* c)
{
    GetWhere();
    const TRect U = UpperSocket(), D = LowerSocket();
    PaintCommon(c, U.left, U.top, U.bottom, D.top, U.right, D.bottom);
    PaintHoles(c);
    c->Pen->Color = FOnBtnColor;
    c->Brush->Color = FOnBtnColor;
    c->Ellipse(Inset(U, 2, 2));
    // The off button is the active one.
    c->Pen->Color = FOffBtnColor;
    c->Brush->Color = FOffBtnColor;
    if (IsPressed()) {
        PaintPressed(c, D);
        // At size 1 the insets are 7 and 5 instead of 6 and 6: the ring keeps its diameter of 9
        // and moves one pixel right and down with the button.
        if (FUseSymbols)
            PaintRing(c, 4 + FG.q + 1, 3 + FG.q);
    } else {
        c->Ellipse(Inset(D, 2, 2));
        if (FUseSymbols)
            PaintRing(c, 4 + FG.q, 4 + FG.q);
    }
    if (FUseSymbols)
        PaintBar(c, 0);
    PaintShading(c);
    PaintLamp(c, FOnColor);
    PaintText(CaptionRect(), c);
}

void TvnPushOnOff::PaintOff(TCanvas* c)
{
    GetWhere();
    const TRect U = UpperSocket(), D = LowerSocket();
    PaintCommon(c, U.left, U.top, U.bottom, D.top, U.right, D.bottom);
    PaintHoles(c);
    c->Pen->Color = FOffBtnColor;
    c->Brush->Color = FOffBtnColor;
    c->Ellipse(Inset(D, 2, 2));
    // The on button is the active one.
    c->Pen->Color = FOnBtnColor;
    c->Brush->Color = FOnBtnColor;
    if (IsPressed()) {
        PaintPressed(c, U);
        if (FUseSymbols)
            PaintBar(c, 1);
    } else {
        c->Ellipse(Inset(U, 2, 2));
        if (FUseSymbols)
            PaintBar(c, 0);
    }
    if (FUseSymbols)
        PaintRing(c, 4 + FG.q, 4 + FG.q);
    PaintShading(c);
    PaintLamp(c, FOffColor);
    PaintText(CaptionRect(), c);
}

void TvnPushOnOff::PaintDisabled(TCanvas* c)
{
    GetWhere();
    const TRect U = UpperSocket(), D = LowerSocket();
    PaintCommon(c, U.left, U.top, U.bottom, D.top, U.right, D.bottom);
    c->Brush->Color = GetShadow();
    c->Pen->Color = GetShadow();
    // Full-size discs cover the rims just drawn, leaving two flat spots without buttons, symbols
    // or lamp.
    c->Ellipse(U);
    c->Ellipse(D);
    PaintText(CaptionRect(), c);
}
