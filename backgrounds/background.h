// TvBackground: paints the background of the form it sits on (of the form's MDI client
// window for an fsMDIForm form) with a tiled bitmap, a colour gradient, the steel
// pattern or the form's normal background, then lets the application draw on it. The
// window is watched through a message filter: the component answers the erase itself
// and repaints the whole client area on every resize and scroll.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "backgrounds/blend.h"
#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/graphics/graphics.h"

VCL_ENUM(TvBackType, btBitmap, btBlend, btNormal, btSteel);

using TvBackPaintEvent = std::function<void(vcl::TCanvas* Canvas, vcl::TObject* Sender)>;

class TvBackground : public vcl::TComponent {
    VCL_CLASS(TvBackground, vcl::TComponent)
public:
    explicit TvBackground(vcl::TComponent* AOwner);
    ~TvBackground() override;

    TvBackType GetBackType() const { return FBackType; }
    void SetBackType(TvBackType Value);
    vcl::TBitmap* GetBitMap() const { return FBitMap.get(); }
    void SetBitMap(vcl::TBitmap* Value);
    gradType GetFillType() const { return FFillType; }
    void SetFillType(gradType Value);
    TColor GetColor() const { return FColor; }
    void SetColor(TColor Value);
    TColor GetEndColor() const { return FEndColor; }
    void SetEndColor(TColor Value);
    int GetBands() const { return FBands; }
    void SetBands(int Value);
    const TGradSteps& Steps() const { return FSteps; }

    // Watches the form's window as Loaded does, for a component made in code; again
    // after the form's window changed. Nothing in the designer; "NoForm" without a form.
    void Attach();
    bool Attached() const { return FAttached; }
    // The window watched (the form's, or its MDI client), nullptr while none is.
    HWND AttachedWindow() const { return FFilter ? FWnd : nullptr; }

    VCL_PROPERTY(TvBackType, BackType, GetBackType, SetBackType, vcl::Default(btBitmap));
    VCL_PROPERTY(vcl::TBitmap*, BitMap, GetBitMap, SetBitMap);
    VCL_PROPERTY(gradType, FillType, GetFillType, SetFillType, vcl::Default(gVert));
    VCL_PROPERTY(TColor, Color, GetColor, SetColor, vcl::AsColor(), vcl::Default(TColor(0xFF00FF)));
    VCL_PROPERTY(TColor, EndColor, GetEndColor, SetEndColor, vcl::AsColor(), vcl::Default(TColor(0)));
    VCL_PROPERTY(int, Bands, GetBands, SetBands, vcl::Default(255));
    VCL_EVENT(TvBackPaintEvent, OnPaint);
    VCL_EVENT(vcl::TNotifyEvent, OnResize);

protected:
    void Loaded() override;
    virtual void DoResize();
    // Calls OnPaint with a canvas on DC bound to the form.
    virtual void DoPaint(HDC DC);

private:
    void DoColor();
    void Changed();   // invalidates the watched window with erasing
    std::optional<LRESULT> WPWindowProc(const user::FilterCall& Call);
    LRESULT PaintWallPaper(const user::FilterCall& Call, HDC DC);
    void PaintBackType(HDC DC, int W, int H);
    HWND TargetWindow();

    TvBackType FBackType = btBitmap;
    std::unique_ptr<vcl::TBitmap> FBitMap;
    gradType FFillType = gVert;
    TColor FColor = TColor(0xFF00FF);
    TColor FEndColor = 0;
    int FBands = 255;
    TGradSteps FSteps;
    bool FAttached = false;
    HWND FWnd = nullptr;
    user::ScopedFilter FFilter;
    user::SyncTarget FSync;   // the posted call that watches a recreated window
};
