// The analog clock's painting: the dial, the picture through the dial's mask, the
// bevel rings, the marks and the hands. Angles run clockwise from 3 o'clock
// (docs/pixel-contract.md); hand lengths and dot sizes are absolute pixels.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "panels/analogclock.h"

using namespace vcl;

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

TPoint Around(double a, double r, int cx, int cy)
{
    // The centre is added before truncating, so points inside the control round the same way on
    // all sides: an offset of -3.5 from 50 gives 46, where truncating the offset first would give
    // 47.
    return TPoint{int(std::trunc(std::cos(a) * r + cx)), int(std::trunc(std::sin(a) * r + cy))};
}

void Disc(TCanvas* C, TPoint M, std::int64_t r)
{
    // Ellipse leaves out the right and bottom edges of its box, so the disc is 2r pixels across.
    C->Ellipse(int(M.x - r), int(M.y - r), int(M.x + r), int(M.y + r));
}

const char* const kRoman[12] = {"I",   "II", "III", "IV", "V",  "VI",
                                "VII", "VIII", "IX", "X",  "XI", "XII"};

}  // namespace

void TvnAnalogClock::Paint()
{
    const int W = GetWidth(), H = GetHeight();
    std::unique_ptr<TBitmap> B = NewClientBitmap();
    TCanvas* C = B->Canvas;
    // Needed before DrawNumber measures text. It is a copy, so the colours DrawNumber sets do not
    // change the clock's own font.
    C->Font->Assign(GetFont());
    C->Brush->Style = bsSolid;
    C->Brush->Color = GetColor();
    // The corners outside the dial get their colour here; nothing else has erased them.
    C->FillRect(TRect{0, 0, W, H});

    C->Pen->Width = 1;
    C->Pen->Style = psSolid;
    C->Pen->Color = FFaceColor;
    C->Brush->Color = FFaceColor;
    C->Ellipse(0, 0, W, H);

    if (FFaceBitmap->Width > 1 && FFaceBitmap->Height > 1)
        PaintPicture(C, W, H);

    // The rings come after the picture, which would cover them.
    if (FBevelOuter != bvNone)
        PaintBevel(C, FBevelOuter, 0, W, H);
    // The inner ring is moved in by the bevel width even when there is no outer ring.
    if (FBevelInner != bvNone)
        PaintBevel(C, FBevelInner, FBevelWidth, W, H);

    switch (FClockStyle) {
    case csNone: break;
    case csSmallDot: DrawSmallDot(C); break;
    case csDot: DrawDot(C); break;
    case csSimpleDot: DrawSimpleDot(C); break;
    case csNumber: DrawNumber(C, false, 0); break;
    case csNumberSmallDot: DrawNumber(C, false, 1); break;
    case csNumberDot: DrawNumber(C, false, 2); break;
    case csNumberSimpleDot: DrawNumber(C, false, 3); break;
    case csRoman: DrawNumber(C, true, 0); break;
    case csRomanSmallDot: DrawNumber(C, true, 1); break;
    case csRomanDot: DrawNumber(C, true, 2); break;
    case csRomanSimpleDot: DrawNumber(C, true, 3); break;
    }

    // Drawn from the hour to the second hand, so the later ones lie on top where they cross.
    DrawHour(C);
    DrawMinut(C);
    if (FShowSeconds)
        DrawSec(C);

    // The finished picture reaches the screen in one copy, so no half-drawn clock is seen.
    Canvas->Draw(0, 0, B.get());
    if (OnPaint)
        OnPaint(this);
}

void TvnAnalogClock::PaintPicture(TCanvas* C, int W, int H)
{
    // The picture over the whole control: tiled from the corner when it is smaller in
    // either direction, else its top-left part.
    TBitmap* face = FFaceBitmap.get();
    // Both are at least 2 here because Paint checks first. With a size of 0 the loops below would
    // copy nothing and never end.
    const int pw = face->Width, ph = face->Height;
    FPicture->Monochrome = false;
    FPicture->SetSize(W, H);
    TCanvas* P = FPicture->Canvas;
    P->CopyMode = cmSrcCopy;
    P->Draw(0, 0, face);
    if (pw < W || ph < H) {
        // One tile, then the band and the rows doubled by copies from the corner: the
        // pixels of a tile at every multiple of the picture's size, in a few copies.
        for (int w = pw; w < W;) {
            // The part already filled doubles each time, and the last copy is cut to fit: a
            // picture 30 wide on a control 100 wide fills 30, 60, then 100. Each copy starts at a
            // multiple of 30, so the tiles line up.
            const int n = std::min(w, W - w);
            P->CopyRect(TRect{w, 0, w + n, ph}, P, TRect{0, 0, n, ph});
            w += n;
        }
        for (int h = ph; h < H;) {
            const int n = std::min(h, H - h);
            P->CopyRect(TRect{0, h, W, h + n}, P, TRect{0, 0, W, n});
            h += n;
        }
    }
    // The mask: the dial black on white. Or-ing it onto the picture turns everything
    // outside the dial white, which the merge below shows as Color, as it does the
    // picture's own white pixels.
    // The mask depends on the size alone, so it is drawn again only when that changed.
    // It is drawn in colour and then made monochrome: a monochrome bitmap that is
    // only resized has no pixels of its own to start from.
    if (FMask->Width != W || FMask->Height != H) {
        FMask->Monochrome = false;
        FMask->SetSize(W, H);
        TCanvas* K = FMask->Canvas;
        K->Brush->Color = clWhite;
        K->FillRect(TRect{0, 0, W, H});
        K->Pen->Color = clBlack;
        K->Brush->Color = clBlack;
        // The same box as the dial in Paint; a different one would leave a rim of face colour or
        // cut off the picture's edge.
        K->Ellipse(0, 0, W, H);
        FMask->Monochrome = true;
    }
    // When a monochrome bitmap is drawn on a coloured one, its black pixels take the text colour
    // and its white ones the brush colour. Or-ing black keeps the picture and or-ing white gives
    // white, so these two colours must be exactly these.
    P->Font->Color = clBlack;
    P->Brush->Color = clWhite;
    P->CopyMode = cmSrcPaint;
    P->Draw(0, 0, FMask.get());
    P->CopyMode = cmSrcCopy;
    C->Brush->Style = bsSolid;
    C->Brush->Color = GetColor();
    C->BrushCopy(TRect{0, 0, W, H}, FPicture.get(), TRect{0, 0, W, H}, clWhite);
}

void TvnAnalogClock::PaintBevel(TCanvas* C, TBevelCut cut, int inset, int W, int H)
{
    // For W = 100, m is 50 and q is 75, so the arcs below meet on the line from (24, 100) to (74,
    // 0), which splits the ring from lower left to upper right.
    const int m = W / 2, q = m / 2 + m;
    const int l = inset, t = inset, r = W - inset, b = H - inset;
    C->Pen->Width = 1;
    // The first arc runs counterclockwise through the lower right half, the second through the
    // upper left. A raised ring is dark at the lower right, a lowered one at the upper left; any
    // other cut gets the highlight on both halves.
    C->Pen->Color = cut == bvRaised ? FShadowColor : FHighLightColor;
    C->Arc(l, t, r, b, q - m - 1, H, q - 1, 0);
    C->Pen->Color = cut == bvLowered ? FShadowColor : FHighLightColor;
    C->Arc(l, t, r, b, q - 1, 1, q - m - 1, H - 1);
}

void TvnAnalogClock::SmallDotAt(TCanvas* C, int x, int y)
{
    // In 3D a dot is two diagonal pixels in the highlight and shadow colours, and DotColor is not
    // used.
    if (FUse3D) {
        C->Pixels[x][y] = FRaised ? FHighLightColor : FShadowColor;
        C->Pixels[x + 1][y + 1] = FRaised ? FShadowColor : FHighLightColor;
    } else {
        C->Pixels[x][y] = FDotColor;
    }
}

void TvnAnalogClock::BigDotAt(TCanvas* C, int x, int y)
{
    // The box is s + 2h wide: 1 pixel for size 1, 4 for size 2, 5 for size 3, 20 for size 10.
    const int s = FDotSize, h = FDotSize >> 1;
    auto shape = [&](int d, TColor color) {
        C->Pen->Color = color;
        C->Brush->Style = bsSolid;
        C->Brush->Color = color;
        if (FDotType == dtRect)
            C->Rectangle(x - h + d, y - h + d, x + s + h + d, y + s + h + d);
        else
            C->Ellipse(x - h + d, y - h + d, x + s + h + d, y + s + h + d);
    };
    // Two copies moved one pixel up-left and down-right. The dot itself is drawn last and covers
    // all but their edges.
    if (FUse3D) {
        shape(-1, FRaised ? FHighLightColor : FShadowColor);
        shape(+1, FRaised ? FShadowColor : FHighLightColor);
    }
    shape(0, FDotColor);
}

void TvnAnalogClock::DrawSmallDot(TCanvas* C)
{
    const int W = GetWidth(), m = W / 2;
    // For a width of 100 and an offset of 2 the radius is 50 - 2 - 1 = 47.
    const double r = double(std::int64_t(m) - FOffSetDots - 1);
    for (int i = 1; i <= 60; ++i) {
        const TPoint p = Around(i * kTwoPi / 60, r, m, m);
        SmallDotAt(C, p.x, p.y);
    }
}

void TvnAnalogClock::DrawSimpleDot(TCanvas* C)
{
    const int W = GetWidth(), m = W / 2;
    const std::int64_t h = FDotSize >> 1;
    // Leaves room for the dot's own size: width 100, size 2 and offset 2 give (100 - 4 - 1) / 2 -
    // 2 = 45.
    const double r = double((std::int64_t(W) - 2 * std::int64_t(FDotSize) - h) / 2 - FOffSetDots);
    for (int i = 5; i <= 60; i += 5) {
        const TPoint p = Around(i * kTwoPi / 60, r, m, m);
        BigDotAt(C, p.x - 1, p.y - 1);
    }
}

void TvnAnalogClock::DrawDot(TCanvas* C)
{
    const int W = GetWidth(), m = W / 2;
    const std::int64_t h = FDotSize >> 1;
    const double big = double((std::int64_t(W) - 2 * std::int64_t(FDotSize) - h) / 2 - FOffSetDots);
    const double small = double(std::int64_t(m) - FOffSetDots - 1);
    for (int i = 1; i <= 60; ++i) {
        const double a = i * kTwoPi / 60;
        // Every fifth mark is an hour and gets a big dot on its own, smaller radius; the other 48
        // are small dots.
        if (i % 5 == 0) {
            const TPoint p = Around(a, big, m, m);
            BigDotAt(C, p.x - 1, p.y - 1);
        } else {
            const TPoint p = Around(a, small, m, m);
            SmallDotAt(C, p.x, p.y);
        }
    }
}

void TvnAnalogClock::DrawNumber(TCanvas* C, bool Roman, int Mode)
{
    switch (Mode) {
    case 1: DrawSmallDot(C); break;
    case 2: DrawDot(C); break;
    case 3: DrawSimpleDot(C); break;
    default: break;
    }
    const int W = GetWidth(), m = W / 2;
    // One height serves all numerals, so they share the same vertical radius.
    const std::int64_t th = C->TextHeight("0");
    const TColor fontColor = GetFont()->GetColor();
    for (int n = 1; n <= 12; ++n) {
        const bool quarter = n % 3 == 0;
        std::string text;
        if (FNumStyle4 && !quarter)
            text.clear();
        else
            text = Roman ? kRoman[n - 1] : std::to_string(n);
        std::int64_t tw;
        if (Roman)
            tw = C->TextWidth(text);
        else
            tw = C->TextWidth(n <= 11 ? "0" : "12");
        // Nine hours are added because angle 0 is at 3 o'clock: 3 gives a full turn, and 12 gives
        // 630 degrees, which is straight up.
        const double a = (n + 9) * kTwoPi / 12;
        // The radius shrinks by the text's width so that the numeral stays inside the dial. With
        // width 100, text 8 wide and offset 2, the 3 gets radius 40 and x = 89, and its text
        // starts at 85.
        const int x = int(std::trunc(std::cos(a) * double(m - tw - FOffSetNumbers) + m)) - 1;
        const int y = int(std::trunc(std::sin(a) * double(m - th / 2 - FOffSetNumbers) + m)) - 1;
        const int tx = int(x - tw / 2), ty = int(y - th / 2);
        // A clear brush keeps TextOut from filling a box behind the text, which would cover the
        // dial.
        C->Brush->Style = bsClear;
        if (text.empty())
            continue;
        // The two coloured copies lie one pixel up-left and down-right, under the text itself.
        if (FUseFont3D) {
            C->Font->Color = FRaised ? FHighLightColor : FShadowColor;
            C->TextOut(tx - 1, ty - 1, text);
            C->Font->Color = FRaised ? FShadowColor : FHighLightColor;
            C->TextOut(tx + 1, ty + 1, text);
        }
        C->Font->Color = fontColor;
        C->TextOut(tx, ty, text);
    }
    // The brush was left clear by the loop; solid again for the shapes that follow.
    C->Brush->Style = bsSolid;
}

void TvnAnalogClock::PaintHand(TCanvas* C, double a, double a1, double a2,
                               std::uint16_t length, vnHandType type, TColor inner,
                               TColor outer, std::uint16_t dot)
{
    const TPoint M{GetWidth() / 2, GetHeight() / 2};
    const TPoint T = Around(a, length, M.x, M.y);
    // The shoulders' distance from the centre: a length of 32 with htHand1 gives 10.
    const double s = double(AnalogClockShoulder(type, length));
    C->Brush->Style = bsSolid;
    C->Brush->Color = inner;
    C->Pen->Color = outer;
    if (type == htNeedle) {
        C->MoveTo(M.x, M.y);
        C->LineTo(T.x, T.y);
    } else {
        const TPoint S1 = Around(a1, s, M.x, M.y), S2 = Around(a2, s, M.x, M.y);
        // Centre, one shoulder, tip, other shoulder and back: a kite filled in the inner colour
        // and outlined in the outer one.
        C->Polygon({M, S1, T, S2, M});
    }
    if (dot > 0)
        Disc(C, M, dot);
}

void TvnAnalogClock::DrawHour(TCanvas* C)
{
    // Widths are 64-bit before the subtraction: an unsigned width above the minute
    // would otherwise wrap to a huge angle.
    const double hour = (FHour + 9) * kTwoPi / 12;
    // A full turn is 720 minutes here, so 12 minutes are 6 degrees. Width 3 gives 36 minutes,
    // which is 18 degrees to each side.
    const std::int64_t w = 12 * std::int64_t(FHandWidthHour);
    // The hand moves on between the hours: at 3:30 the tip is 15 degrees past the 3, with the
    // shoulders 3 degrees before it and 33 degrees past it.
    const double a = hour + FMinute * kTwoPi / 720;
    const double a1 = hour + double(std::int64_t(FMinute) - w) * kTwoPi / 720;
    const double a2 = hour + double(std::int64_t(FMinute) + w) * kTwoPi / 720;
    PaintHand(C, a, a1, a2, FHandLengthHour, FHandTypeHour, FHandIColHour, FHandOColHour,
              FHandDotHour);
}

void TvnAnalogClock::DrawMinut(TCanvas* C)
{
    // One unit is one minute, 6 degrees, so the default of 2 puts each shoulder 12 degrees from
    // the tip's direction.
    const std::int64_t w = FHandWidthMin;
    // 45 minutes are added to turn 3 o'clock into 12: minute 0 gives 270 degrees, straight up, and
    // minute 15 a full turn.
    const double a = (FMinute + 45) * kTwoPi / 60;
    const double a1 = double(std::int64_t(FMinute) - w + 45) * kTwoPi / 60;
    const double a2 = double(std::int64_t(FMinute) + w + 45) * kTwoPi / 60;
    PaintHand(C, a, a1, a2, FHandLengthMin, FHandTypeMin, FHandIColMin, FHandOColMin,
              FHandDotMin);
}

void TvnAnalogClock::DrawSec(TCanvas* C)
{
    const TPoint M{GetWidth() / 2, GetHeight() / 2};
    const TPoint T = Around((FSecond + 45) * kTwoPi / 60, FHandLengthSec, M.x, M.y);
    C->Pen->Color = FHandColSec;
    C->MoveTo(M.x, M.y);
    C->LineTo(T.x, T.y);
    // Drawn last, so this disc covers the centre dots of the other two hands as far as it reaches.
    if (FHandDotSec > 0) {
        C->Brush->Style = bsSolid;
        C->Brush->Color = FHandColSec;
        Disc(C, M, FHandDotSec);
    }
}
