// The registry that turns handles into objects and rejects stale or forged ones.
#include <mutex>
#include <new>
#include <unordered_map>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"

namespace gdi {

static_assert(kMaxSurfacePixels == pixels::kMaxSurfacePixels, "one pixel budget");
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


}  // namespace gdi
