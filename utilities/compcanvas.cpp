/*
 * Lends a canvas the device context of another control's window between StartPaint and EndPaint.
 * Apart from destruction, every end of a drawing period goes through EndDrawing, which returns the
 * context and swaps in a new canvas, so a canvas pointer kept from before is dangling. A free
 * notification ends drawing when the control goes away.
 */
#include "utilities/compcanvas.h"

#include "foundation/vcl/core/properties.h"

VCL_IMPLEMENT_CLASS(TvCompCanvas);

using namespace vcl;

TvCompCanvas::TvCompCanvas(TComponent* AOwner) : TComponent(AOwner), FCanvas(new TCanvas) {}

TvCompCanvas::~TvCompCanvas()
{
    // EndDrawing's steps without its last one, which would allocate another canvas.
    if (FDrawing) {
        FDrawing = false;
        FCanvas->SetHandle(nullptr);
        ReleaseDC(FWnd, FDC);
        FDC = nullptr;
    }
    if (FControlComponent)
        FControlComponent->RemoveFreeNotification(this);
    delete FCanvas;
}

void TvCompCanvas::StartPaint()
{
    if (FDrawing)
        throw EvCompCanvasException("We are allready drawing");
    if (!FControlComponent)
        throw EvCompCanvasException("No component to draw on");
    HWND wnd = FControlComponent->GetHandle();   // made when needed
    HDC dc = GetDC(wnd);
    if (!dc)
        throw EvCompCanvasException("No component to draw on");
    FDrawing = true;
    FWnd = wnd;
    FDC = dc;
    FCanvas->SetHandle(dc);
}

void TvCompCanvas::EndPaint()
{
    if (!FDrawing)
        throw EvCompCanvasException("We are not drawing");
    EndDrawing();
}

void TvCompCanvas::EndDrawing()
{
    FDrawing = false;
    // Detached before ReleaseDC, so the canvas never holds a released context.
    FCanvas->SetHandle(nullptr);
    ReleaseDC(FWnd, FDC);
    FDC = nullptr;
    FWnd = nullptr;
    // Pen, brush and font set while drawing are not kept.
    delete FCanvas;
    FCanvas = new TCanvas;
}

void TvCompCanvas::SetTW(TWinControl* Value)
{
    // Runs before the equality test, so assigning the same control also ends drawing.
    if (FControlComponent && FDrawing)
        EndDrawing();
    if (Value == FControlComponent)
        return;
    if (FControlComponent)
        FControlComponent->RemoveFreeNotification(this);
    FControlComponent = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TvCompCanvas::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent == FControlComponent && FControlComponent) {
        if (FDrawing)
            EndDrawing();
        FControlComponent = nullptr;
    }
    inherited::Notification(AComponent, Operation);
}
