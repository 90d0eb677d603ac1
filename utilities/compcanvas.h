// TvCompCanvas: a canvas on another windowed control, for drawing on it at any time,
// outside its own painting. Between StartPaint and EndPaint, Canvas draws straight on
// the control's window; what is drawn stays until the control paints itself again.
// The canvas is replaced after every drawing period (read Canvas again afterwards).
// The control is watched: when it is freed, drawing ends and ControlComponent is nil.
#pragma once

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/core/component.h"
#include "foundation/vcl/graphics/graphics.h"

class EvCompCanvasException : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

class TvCompCanvas : public vcl::TComponent {
    VCL_CLASS(TvCompCanvas, vcl::TComponent)
public:
    explicit TvCompCanvas(vcl::TComponent* AOwner);
    ~TvCompCanvas() override;

    // Raises EvCompCanvasException "We are allready drawing" while drawing and "No
    // component to draw on" without a control; a refused call changes nothing.
    void StartPaint();
    // Raises EvCompCanvasException "We are not drawing" when not drawing.
    void EndPaint();
    bool Drawing() const { return FDrawing; }

    vcl::TCanvas* GetCanvas() const { return FCanvas; }
    vcl::TWinControl* GetControlComponent() const { return FControlComponent; }
    // Ends a drawing period under way, then takes the new control.
    void SetTW(vcl::TWinControl* Value);

    VCL_READONLY(vcl::TCanvas*, Canvas, GetCanvas);
    VCL_PROPERTY(vcl::TWinControl*, ControlComponent, GetControlComponent, SetTW);

protected:
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

private:
    // EndPaint without its check.
    void EndDrawing();

    vcl::TCanvas* FCanvas = nullptr;   // owned
    vcl::TWinControl* FControlComponent = nullptr;
    HDC FDC = nullptr;
    HWND FWnd = nullptr;   // the window FDC belongs to
    bool FDrawing = false;
};
