#include "foundation/vcl/controls/images.h"

#include <algorithm>
#include <cstdint>

#include "foundation/vcl/core/properties.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TImage);

TImage::TImage(TComponent* AOwner)
    : TGraphicControl(AOwner)
    , FPicture(std::make_unique<TPicture>())
{
    inherited::SetWidth(105);
    inherited::SetHeight(105);
    FPicture->OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage() = default;

void TImage::SetStretch(bool Value)
{
    if (Value == FStretch) return;
    FStretch = Value;
    Invalidate();
}

void TImage::SetCenter(bool Value)
{
    if (Value == FCenter) return;
    FCenter = Value;
    Invalidate();
}

void TImage::SetProportional(bool Value)
{
    if (Value == FProportional) return;
    FProportional = Value;
    Invalidate();
}

void TImage::SetTransparent(bool Value)
{
    if (Value == FTransparent) return;
    FTransparent = Value;
    if (TGraphic* g = FPicture->GetGraphic()) g->SetTransparent(Value);
    Invalidate();
}

void TImage::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    PictureChanged();
}

// A new picture takes the image's Transparent, and with AutoSize its size (a stored size
// is kept while loading).
void TImage::PictureChanged()
{
    TGraphic* g = FPicture->GetGraphic();
    if (g && g->GetTransparent() != FTransparent) g->SetTransparent(FTransparent);
    if (FAutoSize && g && !g->GetEmpty() && !ComponentState.get().Contains(csLoading))
        SetBounds(Left, Top, g->GetWidth(), g->GetHeight());
    Invalidate();
}

void TImage::Loaded()
{
    inherited::Loaded();
    if (TGraphic* g = FPicture->GetGraphic()) g->SetTransparent(FTransparent);
}

TRect TImage::DestRect()
{
    const int cw = ClientWidth, ch = ClientHeight;
    int w = FPicture->GetWidth(), h = FPicture->GetHeight();
    if (FStretch || (FProportional && (w > cw || h > ch))) {
        if (FProportional && w > 0 && h > 0) {
            // The largest size of the picture's aspect inside the control; in 64 bits,
            // as the product of two sizes may not fit in an int.
            const std::int64_t byWidth = std::int64_t(cw) * h, byHeight = std::int64_t(ch) * w;
            if (byWidth <= byHeight) {
                h = int(byWidth / w);
                w = cw;
            } else {
                w = int(byHeight / h);
                h = ch;
            }
            if (!FStretch) {
                // Proportional alone only shrinks.
                w = std::min(w, FPicture->GetWidth());
                h = std::min(h, FPicture->GetHeight());
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    int x = 0, y = 0;
    if (FCenter) {
        x = (cw - w) / 2;
        y = (ch - h) / 2;
    }
    return TRect { x, y, x + w, y + h };
}

// The picture is drawn once, straight onto the parent's canvas: what lies under the
// transparent colour stays visible.
void TImage::Paint()
{
    TGraphic* g = FPicture->GetGraphic();
    if (!g || g->GetEmpty()) return;
    const TRect r = DestRect();
    if (FStretch || FProportional)
        Canvas->StretchDraw(r, g);
    else
        Canvas->Draw(r.left, r.top, g);
}

} // namespace vcl
