#include "buttons/shapebtn.h"

#include <algorithm>

#include "foundation/vcl/core/properties.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvShapeBtn);

VN_BEGIN_MESSAGES(TvShapeBtn)
VN_MESSAGE(CM_HITTEST, CMHitTest)
VN_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_MESSAGE(CM_FONTCHANGED, CMChanged)
VN_MESSAGE(CM_TEXTCHANGED, CMChanged)
VN_MESSAGE(CM_SYSCOLORCHANGE, CMChanged)
VN_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
VN_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
VN_END_MESSAGES(TvShapeBtn)

TvShapeBtn::TvShapeBtn(TComponent* AOwner) : TGraphicControl(AOwner)
{
    // Not opaque: outside the shape the parent shows through.
    ControlStyle = {csCaptureMouse, csClickEvents};
    inherited::SetColor(clBtnFace);
    inherited::SetWidth(25);
    inherited::SetHeight(25);
    RgnFromShape();
}

TvShapeBtn::~TvShapeBtn()
{
    if (FRegion)
        DeleteObject(FRegion);
}

void TvShapeBtn::SetRgn(HRGN Region)
{
    if (FRegion && FRegion != Region)
        DeleteObject(FRegion);
    FRegion = Region;
}

void TvShapeBtn::RgnFromShape()
{
    HRGN r = nullptr;
    if (FShape == sbOwnerDraw && OnGetRegion) {
        HRGN given = nullptr;
        OnGetRegion(this, given, Width, Height);
        // The handler's region stays the handler's: the button keeps a copy, so a
        // handler may hand over the same region every time.
        if (given) {
            r = CreateRectRgn(0, 0, 0, 0);
            if (CombineRgn(r, given, nullptr, RGN_COPY) == ERROR) {
                DeleteObject(r);
                r = nullptr;
            }
        }
    }
    if (!r)
        r = ShapeButtonRegion(FShape, Width, Height);
    SetRgn(r);
}

bool TvShapeBtn::Inside(int X, int Y) const { return FRegion && PtInRegion(FRegion, X, Y); }

// ---- properties ---------------------------------------------------------------------

void TvShapeBtn::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    Invalidate();
}

char TvShapeBtn::GetAcceleratorKey() const
{
    return FAccelerator.size() == 2 ? FAccelerator[1] : ' ';
}

void TvShapeBtn::SetAcceleratorKey(char Value)
{
    if (Value == ' ')
        FAccelerator.clear();
    else
        FAccelerator = std::string("&") + Value;
}

void TvShapeBtn::SetShape(sbType Value)
{
    if (Value == FShape)
        return;
    FShape = Value;
    // While loading the stored accelerator (read before the shape) stays.
    if (!Loading()) {
        if (Value == sbPlus)
            FAccelerator = "&+";
        else if (Value == sbMinus)
            FAccelerator = "&-";
        else
            FAccelerator.clear();
    }
    Invalidate();
}

void TvShapeBtn::SetHighLightColor(TColor Value)
{
    if (Value == FHighLightColor)
        return;
    FHighLightColor = Value;
    Invalidate();
}

void TvShapeBtn::SetShadowColor(TColor Value)
{
    if (Value == FShadowColor)
        return;
    FShadowColor = Value;
    Invalidate();
}

// ---- painting -----------------------------------------------------------------------

void TvShapeBtn::Paint()
{
    if (!Enabled) {
        FPressed = false;
        if (!Designing())
            FTracking = false;
    }
    RgnFromShape();

    // Off-screen, over what the parent painted here, then copied once.
    // The work bitmap is kept: each paint first covers all of it with the parent's picture.
    if (!FWork)
        FWork = std::make_unique<TBitmap>();
    const int bw = std::max(1, int(Width)), bh = std::max(1, int(Height));
    if (FWork->Width != bw || FWork->Height != bh)
        FWork->SetSize(bw, bh);
    TBitmap* B = FWork.get();
    const TRect all{0, 0, B->Width, B->Height};
    TCanvas* c = B->Canvas;
    c->CopyRect(all, Canvas, all);
    c->Brush->Color = Color;
    c->Pen->Width = 1;
    if (FTransparent) {
        if (Designing()) {
            HBRUSH black = CreateSolidBrush(0x000000);
            FrameRgn(c->Handle, FRegion, black, 1, 1);
            DeleteObject(black);
        }
    } else if (FShape == sbOwnerDraw && OnOwnerDraw) {
        OnOwnerDraw(this, c, FPressed, Width, Height, FRegion, FShadowColor, FHighLightColor);
    } else if (FShape == sbOwnerDraw) {
        // The outline may come from OnGetRegion: drawn each time.
        DrawShapeButton(c, FShape, Width, Height, FRegion, FPressed, FShadowColor, FHighLightColor);
    } else {
        // The shape's pixels over the parent's picture, from the one kept.
        const int W = Width, H = Height;
        const FaceKey key{FShape, FPressed, Color, FShadowColor, FHighLightColor};
        FFaces
            .Get(key, B->Width, B->Height,
                 [&](TCanvas* d) {
                     d->Brush->Color = key.color;
                     d->Pen->Width = 1;
                     DrawShapeButton(d, FShape, W, H, FRegion, FPressed, FShadowColor, FHighLightColor);
                 })
            .Draw(c);
    }
    Canvas->Draw(0, 0, B);
    if (OnPaint)
        OnPaint(this);
}

// ---- input --------------------------------------------------------------------------

void TvShapeBtn::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled || !Inside(X, Y))
        return;
    if (!FPressed) {
        FPressed = true;
        Repaint();
    }
    FTracking = true;
}

void TvShapeBtn::MouseMove(TShiftState Shift, int X, int Y)
{
    inherited::MouseMove(Shift, X, Y);
    if (!FTracking)
        return;
    const bool inside = Inside(X, Y);
    if (inside != FPressed) {
        FPressed = inside;
        Repaint();
    }
}

void TvShapeBtn::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseUp(Button, Shift, X, Y);
    FPressed = false;
    FTracking = false;
    Repaint();
}

void TvShapeBtn::Click()
{
    // The framework clicks on a release inside the client rectangle; the button clicks
    // only when that release is inside the shape, where it is pressed.
    if (FPressed)
        inherited::Click();
}

// ---- messages -----------------------------------------------------------------------

void TvShapeBtn::CMHitTest(TMessage& Message)
{
    Message.Result = Inside(Message.XPos(), Message.YPos()) ? 1 : 0;
}

void TvShapeBtn::CMDialogChar(TMessage& Message)
{
    if (IsAccel(Message.CharCode(), FAccelerator) && Enabled) {
        inherited::Click();
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

void TvShapeBtn::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TvShapeBtn::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TvShapeBtn::CMChanged(TMessage&) { Invalidate(); }

void TvShapeBtn::WMLButtonUp(TMessage& Message)
{
    FReleasing = true;
    Inherited(Message);
    FReleasing = false;
}

void TvShapeBtn::WMCaptureChanged(TMessage& Message)
{
    // A press cut short by a lost capture ends without a click: no release will come.
    // The button's own release gives the capture back first; that one keeps the press.
    Inherited(Message);
    if (FReleasing || !FTracking)
        return;
    FPressed = false;
    FTracking = false;
    Invalidate();
}
