// A component's painted face kept between paints. Each face is stored with the key
// it was painted for: every value the picture depends on (size, style, colours,
// state). A paint with an equal key copies the stored face; any other key paints a
// new one, so a property change can never show a stale picture. Several slots let a
// component that alternates between pictures (a blinking lamp) keep each of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "foundation/vcl/graphics/graphics.h"

// What a font contributes to a picture, for the key of a face with text.
struct TFontLook {
    std::string name;
    int height = 0;
    vcl::TFontStyles style{};
    TColor color = clNone;
    vcl::TFontPitch pitch = vcl::fpDefault;
    vcl::TFontCharset charset = 0;
    bool operator==(const TFontLook&) const = default;
};

inline TFontLook FontLookOf(vcl::TFont* f)
{
    return {f->GetName(), f->GetHeight(), f->GetStyle(), f->GetColor(), f->GetPitch(), f->GetCharset()};
}

// Faces of more pixels than this are not shared between controls (the cache would
// grow too large); such controls draw their picture each time.
inline constexpr std::int64_t kSharedFacePixels = 128 * 128;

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
        // A new bitmap each time: a picture may leave pixels of the fresh bitmap showing
        // (a hatch brush), never those of an earlier face.
        s.face = std::make_unique<vcl::TBitmap>();
        s.face->SetSize(W, H);
        s.key = key;
        s.valid = false;
        paint(s.face->Canvas);
        s.valid = true;
        return s.face.get();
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

// Faces by key shared by many controls of one kind (the cells of a display row), at
// most Limit of them; when full, the cache starts again. A face returned stays valid
// until the next Get.
template <class Key, std::size_t Limit = 128>
class TSharedFaceCache {
public:
    template <class PaintFn>
    vcl::TBitmap* Get(const Key& key, int W, int H, PaintFn&& paint)
    {
        auto it = faces_.find(key);
        if (it != faces_.end() && it->second->Width == W && it->second->Height == H)
            return it->second.get();
        if (it != faces_.end())
            faces_.erase(it);
        if (faces_.size() >= Limit)
            faces_.clear();
        auto face = std::make_unique<vcl::TBitmap>();
        face->SetSize(W, H);
        paint(face->Canvas);
        return faces_.emplace(key, std::move(face)).first->second.get();
    }

private:
    std::map<Key, std::unique_ptr<vcl::TBitmap>> faces_;
};
