// A part of a picture that is drawn over what lies below it (an inner knob disc), kept
// as a bitmap with the region of the pixels it paints. The part is drawn twice, over
// black and over white: a pixel that comes out the same in both is painted by it, any
// other shows what lies below. Drawing the sprite copies exactly the painted pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/vcl/graphics/graphics.h"
#include "foundation/winapi/gdi/gdi.h"

class TFaceSprite {
public:
    TFaceSprite(int W, int H, const std::function<void(vcl::TCanvas*)>& draw) : W_(W), H_(H)
    {
        pic_.SetSize(W, H);
        vcl::TBitmap white;
        white.SetSize(W, H);
        Fill(pic_, clBlack);
        Fill(white, clWhite);
        draw(pic_.Canvas);
        draw(white.Canvas);
        const std::vector<std::uint32_t> a = Pixels(pic_), b = Pixels(white);
        // Painted pixels are those the drawing gave the same colour on both grounds.
        rgn_ = vcl::CreateRegionFromRuns(W, H, [&](int x, int y) {
            const std::size_t i = std::size_t(y) * std::size_t(W) + std::size_t(x);
            return a[i] == b[i];
        });
    }
    ~TFaceSprite() { DeleteObject(rgn_); }
    TFaceSprite(const TFaceSprite&) = delete;
    TFaceSprite& operator=(const TFaceSprite&) = delete;

    int Width() const { return W_; }
    int Height() const { return H_; }

    // Copies the painted pixels to (0, 0) of c, a canvas without a clip of its own.
    void Draw(vcl::TCanvas* c)
    {
        HDC dc = c->Handle;
        SelectClipRgn(dc, rgn_);
        BitBlt(dc, 0, 0, W_, H_, pic_.Canvas->Handle, 0, 0, SRCCOPY);
        SelectClipRgn(dc, nullptr);
    }

private:
    static void Fill(vcl::TBitmap& b, TColor colour)
    {
        b.Canvas->Brush->Style = vcl::bsSolid;
        b.Canvas->Brush->Color = colour;
        b.Canvas->FillRect(vcl::TRect{0, 0, b.Width, b.Height});
    }
    static std::vector<std::uint32_t> Pixels(vcl::TBitmap& b)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biWidth = b.Width;
        bmi.bmiHeader.biHeight = -b.Height;
        bmi.bmiHeader.biBitCount = 32;
        std::vector<std::uint32_t> px(std::size_t(b.Width) * std::size_t(b.Height));
        GetDIBits(b.Canvas->Handle, b.Handle, 0, UINT(b.Height), px.data(), &bmi, DIB_RGB_COLORS);
        for (std::uint32_t& p : px)
            p &= 0xFFFFFF;
        return px;
    }

    int W_, H_;
    vcl::TBitmap pic_;
    HRGN rgn_ = nullptr;
};

// Sprites by key, Slots of them, the oldest replaced first.
template <class Key, int Slots = 2>
class TSpriteCache {
public:
    TFaceSprite& Get(const Key& key, int W, int H, const std::function<void(vcl::TCanvas*)>& draw)
    {
        for (Slot& s : slots_)
            if (s.sprite && s.key == key && s.sprite->Width() == W && s.sprite->Height() == H)
                return *s.sprite;
        Slot& s = slots_[std::size_t(next_)];
        next_ = (next_ + 1) % Slots;
        s.sprite.reset();
        s.sprite = std::make_unique<TFaceSprite>(W, H, draw);
        s.key = key;
        return *s.sprite;
    }

private:
    struct Slot {
        Key key{};
        std::unique_ptr<TFaceSprite> sprite;
    };
    Slot slots_[Slots];
    int next_ = 0;
};
