// The shared steel pattern.
#include "foundation/vcl/graphics/steel.h"

#include <memory>

namespace vcl {

namespace {

std::unique_ptr<TBitmap> MakeSteel()
{
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetSize(8, 8);
    TCanvas* c = bmp->GetCanvas();
    c->GetBrush()->SetColor(clSilver);
    c->FillRect(TRect { 0, 0, 8, 8 });
    for (int y = 1; y < 8; y += 2)
        for (int x = 1; x < 8; x += 2)
            c->SetPixel(x, y, clWhite);
    // Drawing is done: keep only the pixels, not the canvas's DC.
    bmp->Dormant();
    bmp->FreeImage();
    return bmp;
}

} // namespace

TBitmap* TSteel()
{
    static const std::unique_ptr<TBitmap> steel = MakeSteel();
    return steel.get();
}

} // namespace vcl
