/*
 * Draws each thumb style from fixed pixel coordinates into a picture and a matching mask.
 * BuildThumb sizes and clears both bitmaps, then either draws the style in place or hands it to a
 * helper for the square, hollow, arrow and round families. The helpers rely on that preparation:
 * the square-based ones expect a black mask, the round one a white mask. Within a style the
 * drawing order matters, because later lines overwrite earlier ones.
 */
#include "panels/slidebar_thumbs.h"

#include <initializer_list>

using namespace vcl;

namespace {

// A drawing of one bitmap: lines, polygons and fills in one colour each, pen and
// brush alike so that filled shapes have no outline of another colour.
class Pen {
public:
    // Keeps only a pointer to the bitmap's canvas, so the bitmap must outlive this object.
    explicit Pen(TBitmap& b) : c_(b.Canvas) {}
    void Line(TColor col, std::initializer_list<TPoint> pts)
    {
        c_->Pen->Style = psSolid;
        c_->Pen->Color = col;
        c_->Polyline(pts);
    }
    void Fill(TColor col, const TRect& r)
    {
        c_->Brush->Style = bsSolid;
        c_->Brush->Color = col;
        c_->FillRect(r);
    }
    void Shape(TColor col, std::initializer_list<TPoint> pts)
    {
        c_->Pen->Style = psSolid;
        c_->Pen->Color = col;
        c_->Brush->Style = bsSolid;
        c_->Brush->Color = col;
        c_->Polygon(pts);
    }
    // Gives direct access for ellipses and arcs. It is the same canvas that Line, Fill and Shape
    // use, so their pen and brush settings carry over to it.
    TCanvas* Canvas() { return c_; }

private:
    TCanvas* c_;
};

const TColor kGray = clGray;

void Square(Pen& t, TColor F)
{
    t.Fill(F, TRect{0, 0, 20, 20});
    t.Line(kGray, {{0, 0}, {0, 18}, {18, 18}, {18, 0}, {0, 0}});
    t.Line(kGray, {{2, 16}, {2, 2}, {17, 2}});
    // The path runs on to row -1, so the right edge reaches row 0 even though a polyline leaves
    // out its end point.
    t.Line(clBlack, {{0, 19}, {19, 19}, {19, -1}});
    t.Line(clWhite, {{1, 1}, {1, 17}, {17, 17}, {17, 1}, {1, 1}});
}

void Hollow(Pen& t, Pen& m, TColor F)
{
    Square(t, F);
    // Opens a window of 14 by 14 pixels, 3 to 16 each way, leaving a border 3 pixels wide. Picture
    // and mask must use the same rectangle: black in the picture and white in the mask let the
    // background through.
    t.Fill(clBlack, TRect{3, 3, 17, 17});
    m.Fill(clWhite, TRect{3, 3, 17, 17});
}

// Two triangles pointing at the centre, across (horizontal) or along (vertical).
void Arrows(Pen& t, Pen& m, TColor F, bool horz, bool line)
{
    Hollow(t, m, F);
    // The same shapes go to both bitmaps, in the face colour on the picture and in black on the
    // mask, which makes the arrows opaque again inside the window that Hollow has opened.
    for (Pen* p : {&t, &m}) {
        const TColor col = p == &t ? F : clBlack;
        if (horz) {
            p->Shape(col, {{2, 5}, {6, 9}, {2, 13}});
            p->Shape(col, {{16, 5}, {12, 9}, {16, 13}});
            if (line)
                p->Line(col, {{5, 9}, {13, 9}});
        } else {
            p->Shape(col, {{5, 2}, {9, 6}, {13, 2}});
            p->Shape(col, {{5, 16}, {9, 12}, {13, 16}});
            if (line)
                p->Line(col, {{9, 5}, {9, 13}});
        }
    }
}

void Round(Pen& t, Pen& m, TColor F, bool horzGroove)
{
    TCanvas* mc = m.Canvas();
    mc->Pen->Style = psSolid;
    mc->Pen->Color = clBlack;
    mc->Brush->Style = bsSolid;
    mc->Brush->Color = clBlack;
    // The mask is still white here, so only the disc becomes opaque. The ellipse has the same
    // bounds as the one in the picture; different bounds would leave a fringe.
    mc->Ellipse(0, 0, 15, 15);

    // The corners outside the disc must be black, since the mask is white there and the picture is
    // combined with OR.
    t.Fill(clBlack, TRect{0, 0, 15, 15});
    TCanvas* c = t.Canvas();
    c->Pen->Style = psSolid;
    c->Pen->Color = kGray;
    c->Brush->Style = bsSolid;
    c->Brush->Color = F;
    c->Ellipse(0, 0, 15, 15);
    c->Pen->Color = clWhite;
    // This arc and the two further down swap their start and end points, so white lights one side
    // of the rim while black and grey shade the opposite side.
    c->Arc(1, 1, 14, 14, 15, 0, 5, 10);
    if (horzGroove)
        t.Line(clWhite, {{2, 6}, {13, 6}});
    else
        t.Line(clWhite, {{6, 2}, {6, 13}});
    // The groove line has left the shared pen white, so the colour is set again before the arc.
    c->Pen->Color = clBlack;
    c->Arc(0, 0, 15, 15, 5, 10, 15, 0);
    c->Pen->Color = kGray;
    c->Arc(0, 0, 14, 14, 5, 10, 15, 0);
    if (horzGroove)
        t.Line(kGray, {{2, 8}, {13, 8}});
    else
        t.Line(kGray, {{8, 2}, {8, 13}});
}

}  // namespace

// The drawing coordinates in BuildThumb are written for exactly these sizes, so a size and its
// drawing have to change together. The square and hollow styles share the default of 20 by 20.
TSize ThumbSize(TThumbStyle style)
{
    switch (style) {
    case tsHorzHigh:
    case tsHorzLow: return {20, 10};
    case tsVertHigh:
    case tsVertLow: return {10, 20};
    case tsLeft:
    case tsRight: return {27, 11};
    case tsTop:
    case tsBottom: return {11, 27};
    case tsRound:
    case tsHorzRound: return {15, 15};
    default: return {20, 20};
    }
}

void BuildThumb(TThumbStyle style, TColor F, TBitmap& thumb, TBitmap& mask)
{
    const TSize size = ThumbSize(style);
    const TRect all{0, 0, int(size.cx), int(size.cy)};
    thumb.SetSize(size.cx, size.cy);
    mask.SetSize(size.cx, size.cy);
    Pen t(thumb), m(mask);
    // Both start as fresh white bitmaps; most masks are then wholly opaque.
    t.Fill(clWhite, all);
    // The round styles keep this white mask and blacken only their disc. The others start fully
    // opaque, and the hollow and pointed styles then cut white areas out.
    m.Fill(clWhite, all);
    if (style != tsRound && style != tsHorzRound)
        m.Fill(clBlack, all);

    switch (style) {
    case tsHorzHigh:
        t.Fill(F, all);
        t.Line(kGray, {{0, 9}, {0, 0}, {19, 0}});
        t.Line(kGray, {{0, 5}, {18, 5}, {18, 8}, {2, 8}});
        t.Line(kGray, {{18, 2}, {18, 3}});
        t.Line(clBlack, {{19, 1}, {19, 9}, {0, 9}});
        t.Line(clWhite, {{1, 6}, {1, 8}});
        t.Line(clWhite, {{18, 1}, {1, 1}, {1, 4}, {18, 4}});
        break;
    case tsVertHigh:
        t.Fill(F, all);
        // The path doubles back along the top edge from column 9 to column 5, so that one polyline
        // draws the outer edge, the dividing line in column 5 and the inner right edge.
        t.Line(kGray, {{0, 19}, {0, 0}, {9, 0}, {5, 0}, {5, 18}, {2, 18}, {8, 18}, {8, 2}});
        t.Line(clBlack, {{1, 19}, {9, 19}, {9, 0}});
        t.Line(clWhite, {{6, 1}, {8, 1}});
        t.Line(clWhite, {{1, 18}, {1, 1}, {4, 1}, {4, 17}});
        break;
    case tsHorzLow:
        t.Fill(F, all);
        // Here the path retraces the left edge from row 9 up to row 4 before it crosses as the
        // dividing line. tsHorzHigh has that line in row 5.
        t.Line(kGray, {{19, 0}, {0, 0}, {0, 9}, {0, 4}, {18, 4}, {18, 2}, {18, 8}, {2, 8}});
        t.Line(clBlack, {{1, 9}, {19, 9}, {19, 0}});
        t.Line(clWhite, {{1, 8}, {1, 5}, {17, 5}});
        t.Line(clWhite, {{1, 3}, {1, 1}, {18, 1}});
        break;
    case tsVertLow:
        t.Fill(F, all);
        t.Line(kGray, {{0, 19}, {0, 0}, {9, 0}, {4, 0}, {4, 18}, {2, 18}, {8, 18}, {8, 2}});
        t.Line(clBlack, {{9, 1}, {9, 19}, {0, 19}});
        t.Line(clWhite, {{1, 18}, {1, 1}, {3, 1}});
        t.Line(clWhite, {{8, 1}, {5, 1}, {5, 17}});
        break;
    case tsSquare: Square(t, F); break;
    case tsSquarehollow: Hollow(t, m, F); break;
    case tsSquarehollowHorz: Arrows(t, m, F, true, false); break;
    case tsSquarehollowHLine: Arrows(t, m, F, true, true); break;
    case tsSquarehollowVert: Arrows(t, m, F, false, false); break;
    case tsSquarehollowVLine: Arrows(t, m, F, false, true); break;
    case tsLeft:
        // Cuts away the corners beside the tip at (2, 5). The next line repeats the same points in
        // black on the picture, and the two lists must stay equal or stray colour would show in
        // the corners.
        m.Shape(clWhite, {{0, 0}, {0, 10}, {7, 10}, {2, 5}, {7, 0}});
        t.Shape(clBlack, {{0, 0}, {0, 10}, {7, 10}, {2, 5}, {7, 0}});
        t.Shape(F, {{6, 5}, {9, 8}, {24, 8}, {24, 2}, {9, 2}});
        t.Line(kGray, {{26, 0}, {8, 0}, {3, 5}, {7, 9}, {25, 9}, {25, 1}});
        // The first columns of this line lie in the cut-away corner, where the picture is already
        // black, so starting at column 0 changes nothing there.
        t.Line(clBlack, {{0, 10}, {26, 10}, {26, 0}});
        t.Line(clWhite, {{25, 1}, {8, 1}, {4, 5}, {7, 8}});
        t.Line(clWhite, {{8, 2}, {5, 5}, {8, 8}});
        break;
    case tsRight:
        m.Shape(clWhite, {{19, 0}, {26, 0}, {26, 10}, {19, 10}, {24, 5}});
        t.Shape(clBlack, {{19, 0}, {26, 0}, {26, 10}, {19, 10}, {24, 5}});
        t.Shape(F, {{2, 2}, {18, 2}, {21, 5}, {18, 8}, {2, 8}});
        t.Line(kGray, {{0, 10}, {0, 0}, {18, 0}, {23, 5}});
        t.Line(kGray, {{2, 9}, {18, 9}, {22, 5}});
        t.Line(clBlack, {{1, 10}, {18, 10}, {24, 4}});
        t.Line(clWhite, {{1, 9}, {1, 1}, {18, 1}, {22, 5}});
        break;
    case tsTop:
        m.Shape(clWhite, {{0, 6}, {0, 0}, {10, 0}, {10, 6}, {5, 1}});
        t.Shape(clBlack, {{0, 6}, {0, 0}, {10, 0}, {10, 6}, {5, 1}});
        // This style draws no white lines. The face starts at column 2 and the grey edge is in
        // column 0, so column 1 keeps the white of the initial fill as its highlight.
        t.Shape(F, {{5, 4}, {2, 7}, {2, 24}, {8, 24}, {8, 7}});
        t.Line(kGray, {{5, 2}, {0, 7}, {0, 27}});
        t.Line(kGray, {{0, 25}, {9, 25}, {9, 7}, {5, 3}});
        t.Line(clBlack, {{1, 26}, {10, 26}, {10, 7}, {5, 2}});
        break;
    case tsBottom:
        m.Shape(clWhite, {{0, 20}, {5, 25}, {10, 20}, {10, 26}, {0, 26}});
        t.Shape(clBlack, {{0, 20}, {5, 25}, {10, 20}, {10, 26}, {0, 26}});
        t.Shape(F, {{2, 2}, {2, 19}, {5, 22}, {8, 19}, {8, 2}});
        t.Line(kGray, {{10, 0}, {0, 0}, {0, 19}, {5, 24}});
        t.Line(kGray, {{9, 2}, {9, 19}, {4, 24}});
        t.Line(clBlack, {{10, 1}, {10, 19}, {4, 25}});
        t.Line(clWhite, {{9, 1}, {1, 1}, {1, 19}, {5, 23}});
        break;
    case tsRound: Round(t, m, F, false); break;
    case tsHorzRound: Round(t, m, F, true); break;
    }
}
