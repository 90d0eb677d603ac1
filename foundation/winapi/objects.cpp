// The registry that turns handles into objects and rejects stale or forged ones.
#include <mutex>
#include <new>
#include <unordered_map>

#include "gdi.h"
#include "gdi_internal.h"

namespace gdi {
namespace {

struct Registry {
    std::mutex lock;
    std::unordered_map<const void*, std::unique_ptr<GdiObject>> live;
};

Registry& registry()
{
    // Never destroyed: objects may be released from static destructors of callers.
    static Registry* r = new Registry;
    return *r;
}

}  // namespace

void* RegisterObject(std::unique_ptr<GdiObject> obj)
{
    if (!obj)
        return nullptr;
    void* h = obj.get();
    Registry& r = registry();
    std::lock_guard g(r.lock);
    r.live.emplace(h, std::move(obj));
    return h;
}

GdiObject* LookupObject(const void* h)
{
    if (!h)
        return nullptr;
    Registry& r = registry();
    std::lock_guard g(r.lock);
    auto it = r.live.find(h);
    return it == r.live.end() ? nullptr : it->second.get();
}

bool DestroyObject(void* h)
{
    std::unique_ptr<GdiObject> doomed;
    {
        Registry& r = registry();
        std::lock_guard g(r.lock);
        auto it = r.live.find(h);
        if (it == r.live.end() || it->second->stock)
            return false;
        doomed = std::move(it->second);
        r.live.erase(it);
    }
    // Freed outside the lock: a destructor may release objects of its own.
    return true;
}

std::size_t LiveObjectCount()
{
    Registry& r = registry();
    std::lock_guard g(r.lock);
    std::size_t n = 0;
    for (const auto& [h, obj] : r.live)
        n += obj->stock ? 0 : 1;
    return n;
}

std::unique_ptr<Surface> Surface::Create(int w, int h, bool mono)
{
    auto s = std::make_unique<Surface>();
    if (w < 0 || h < 0)
        return s;
    if ((long long)w * h > kMaxSurfacePixels)
        return nullptr;
    s->width = w;
    s->height = h;
    s->mono = mono;
    try {
        s->storage.assign(std::size_t(w) * std::size_t(h), 0xFFFFFFu);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    s->base = reinterpret_cast<std::uint8_t*>(s->storage.data());
    s->stride = std::ptrdiff_t(w) * 4;
    return s;
}

}  // namespace gdi
