// The registry that turns handles into objects and rejects stale or forged ones.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"

namespace gdi {

static_assert(kMaxSurfacePixels == pixels::kMaxSurfacePixels, "one pixel budget");
namespace {

// The live objects by address: open addressing with linear probing and backward-shift
// deletion, so registering and destroying allocate nothing once the table has grown.
class LiveSet {
public:
    GdiObject* Find(const void* h) const
    {
        if (slots_.empty())
            return nullptr;
        for (std::size_t i = Home(h);; i = (i + 1) & mask_) {
            GdiObject* o = slots_[i];
            if (!o || o == h)
                return o;
        }
    }
    void Insert(GdiObject* o)
    {
        if ((count_ + 1) * 4 > slots_.size() * 3)
            Grow();
        std::size_t i = Home(o);
        while (slots_[i])
            i = (i + 1) & mask_;
        slots_[i] = o;
        ++count_;
    }
    bool Erase(const void* h)
    {
        if (slots_.empty())
            return false;
        std::size_t i = Home(h);
        while (slots_[i] != h) {
            if (!slots_[i])
                return false;
            i = (i + 1) & mask_;
        }
        // Moves back every later entry of the run that may sit in the hole.
        for (std::size_t j = (i + 1) & mask_; slots_[j]; j = (j + 1) & mask_) {
            const std::size_t home = Home(slots_[j]);
            if (((j - home) & mask_) >= ((j - i) & mask_)) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = nullptr;
        --count_;
        return true;
    }
    template <class Fn>
    void ForEach(Fn&& fn) const
    {
        for (GdiObject* o : slots_)
            if (o)
                fn(*o);
    }

private:
    std::size_t Home(const void* h) const
    {
        return std::size_t((std::uint64_t(std::uintptr_t(h) >> 4) * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }
    void Grow()
    {
        std::vector<GdiObject*> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, nullptr);
        mask_ = slots_.size() - 1;
        count_ = 0;
        for (GdiObject* o : old)
            if (o)
                Insert(o);
    }
    std::vector<GdiObject*> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

// Destructions are counted per kind (low four bits of the kind; kinds sharing a slot
// only invalidate each other more often).
constexpr std::size_t kKindSlots = 16;
std::size_t KindSlot(ObjKind k) { return std::size_t(k) & (kKindSlots - 1); }

struct Registry {
    std::mutex lock;
    LiveSet live;   // owns the objects
    // A handle found live stays live until its kind's count moves.
    std::atomic<std::uint64_t> destroyed[kKindSlots] = {};
};

// Handles this thread found live recently, each with its kind's destruction count at
// the time: drawing looks up the same DC, pen and brush many times, and deleting a pen
// says nothing about the DCs. Stock objects are never destroyed: their entries watch a
// count that never moves.
const std::atomic<std::uint64_t> kNeverDestroyed{0};

struct SeenCache {
    static constexpr std::size_t kSize = 16;
    const void* handle[kSize] = {};
    GdiObject* object[kSize] = {};
    const std::atomic<std::uint64_t>* counter[kSize] = {};   // the kind's (the object may be gone)
    std::uint64_t stamp[kSize] = {};
    std::size_t next = 0;
    std::size_t last = 0;   // the entry found last: drawing calls ask for one DC in a row

    bool Valid(std::size_t i) const { return counter[i]->load(std::memory_order_acquire) == stamp[i]; }
    void Add(const void* h, GdiObject* o, const std::atomic<std::uint64_t>* kindCounter, std::uint64_t kindStamp)
    {
        handle[next] = h;
        object[next] = o;
        counter[next] = kindCounter;
        stamp[next] = kindStamp;
        next = (next + 1) % kSize;
    }
};

thread_local SeenCache t_seen;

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
    Registry& r = registry();
    GdiObject* o = obj.get();
    std::size_t slot = KindSlot(o->kind);
    std::uint64_t stamp = 0;
    {
        std::lock_guard g(r.lock);
        r.live.Insert(o);
        stamp = r.destroyed[slot].load(std::memory_order_relaxed);
    }
    // The thread that makes an object is the one that selects it next.
    t_seen.Add(o, o, &r.destroyed[slot], stamp);
    return obj.release();
}

GdiObject* LookupObject(const void* h)
{
    if (!h)
        return nullptr;
    SeenCache& seen = t_seen;
    if (seen.handle[seen.last] == h && seen.Valid(seen.last))
        return seen.object[seen.last];
    for (std::size_t i = 0; i < SeenCache::kSize; ++i)
        if (seen.handle[i] == h) {
            if (seen.Valid(i)) {
                seen.last = i;
                return seen.object[i];
            }
            seen.handle[i] = nullptr;   // may be gone: ask the registry
            seen.next = i;               // and keep the answer here
            break;
        }
    Registry& r = registry();
    GdiObject* found = nullptr;
    const std::atomic<std::uint64_t>* counter = &kNeverDestroyed;
    std::uint64_t stamp = 0;
    {
        std::lock_guard g(r.lock);
        found = r.live.Find(h);
        if (!found)
            return nullptr;
        // Read under the lock: a destruction counted after it cannot be missed.
        if (!found->stock) {
            counter = &r.destroyed[KindSlot(found->kind)];
            stamp = counter->load(std::memory_order_relaxed);
        }
    }
    seen.Add(h, found, counter, stamp);
    return found;
}

bool DestroyObject(void* h)
{
    std::unique_ptr<GdiObject> doomed;
    {
        Registry& r = registry();
        std::lock_guard g(r.lock);
        GdiObject* o = r.live.Find(h);
        if (!o || o->stock)
            return false;
        r.live.Erase(h);
        r.destroyed[KindSlot(o->kind)].fetch_add(1, std::memory_order_release);
        doomed.reset(o);
    }
    // Freed outside the lock: a destructor may release objects of its own.
    return true;
}

std::size_t LiveObjectCount()
{
    Registry& r = registry();
    std::lock_guard g(r.lock);
    std::size_t n = 0;
    r.live.ForEach([&](const GdiObject& o) { n += o.stock ? 0 : 1; });
    return n;
}


}  // namespace gdi
