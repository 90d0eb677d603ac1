// A component's painted face kept between paints. Each face is stored with the key
// it was painted for: every value the picture depends on (size, style, colours,
// state). A paint with an equal key copies the stored face; any other key paints a
// new one, so a property change can never show a stale picture. Several slots let a
// component that alternates between pictures (a blinking lamp) keep each of them.
#pragma once

#include <array>
#include <memory>

#include "foundation/vcl/graphics/graphics.h"

template <class Key, int Slots = 1>
class TFaceCache {
public:
    // The face for key, W x H pixels; paint(canvas) draws it when none is kept.
    template <class PaintFn>
    vcl::TBitmap* Get(const Key& key, int W, int H, PaintFn&& paint)
    {
        for (Slot& s : slots_)
            if (s.valid && s.key == key && s.face->Width == W && s.face->Height == H)
                return s.face.get();
        Slot& s = slots_[next_];
        next_ = (next_ + 1) % Slots;
        if (!s.face)
            s.face = std::make_unique<vcl::TBitmap>();
        if (s.face->Width != W || s.face->Height != H)
            s.face->SetSize(W, H);
        s.key = key;
        s.valid = false;
        paint(s.face->Canvas);
        s.valid = true;
        return s.face.get();
    }

    // Forgets every face (the bitmaps are kept for reuse).
    void Clear()
    {
        for (Slot& s : slots_)
            s.valid = false;
    }

private:
    struct Slot {
        Key key{};
        std::unique_ptr<vcl::TBitmap> face;
        bool valid = false;
    };
    std::array<Slot, Slots> slots_{};
    int next_ = 0;
};
