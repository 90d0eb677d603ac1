// The registry that turns handles into objects and rejects stale or forged ones.
#include <atomic>
#include <cstdint>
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
    // Counts destructions: a handle found live stays live until the count moves.
    std::atomic<std::uint64_t> destroyed{0};
};

// Handles this thread found live recently, valid while no object was destroyed since:
// drawing looks up the same DC, pen and brush many times between deletions.
struct SeenCache {
    static constexpr std::size_t kSize = 8;
    const void* handle[kSize] = {};
    GdiObject* object[kSize] = {};
    std::uint64_t epoch = ~std::uint64_t(0);
    std::size_t next = 0;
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
    thread_local SeenCache seen;
    const std::uint64_t epoch = r.destroyed.load(std::memory_order_acquire);
    if (seen.epoch == epoch) {
        for (std::size_t i = 0; i < SeenCache::kSize; ++i)
            if (seen.handle[i] == h)
                return seen.object[i];
    } else {
        seen = SeenCache{};
        seen.epoch = epoch;
    }
    GdiObject* found = nullptr;
    {
        std::lock_guard g(r.lock);
        auto it = r.live.find(h);
        if (it != r.live.end())
            found = it->second.get();
        // Read under the lock: a destruction counted after it cannot be missed.
        if (r.destroyed.load(std::memory_order_relaxed) != epoch)
            return found;
    }
    if (found) {
        seen.handle[seen.next] = h;
        seen.object[seen.next] = found;
        seen.next = (seen.next + 1) % SeenCache::kSize;
    }
    return found;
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
        r.destroyed.fetch_add(1, std::memory_order_release);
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
