/*
 * Keeps a screen and a tray host as plain records in memory: requests from the windows layer are
 * written into maps keyed by id, and State and Tray hand those records back for reading. Windows
 * and tray icons draw their ids from one counter, so an id names one or the other. Input runs the
 * other way: Inject appends events and NextEvent takes them in order, with a mutex around the
 * queue and the pointer position. Pointer warps and tray changes pass through the same queue. The
 * maps are used without that mutex, so they belong to the main thread.
 */
#include "foundation/backend/headless/headless.h"

namespace backend {

HeadlessBackend::HeadlessBackend(SIZE screen)
    : screen_(screen), workArea_{0, 0, screen.cx, screen.cy}
{
}

NativeId HeadlessBackend::CreateWindow(const WindowAttrs& attrs, pixels::Surface* surface)
{
    // Counting starts at 1, which keeps 0 free as the "none" id, and an id is not used again after
    // its window is gone.
    NativeId id = next_++;
    WindowState& w = windows_[id];
    w.attrs = attrs;
    w.surface = surface;
    return id;
}

void HeadlessBackend::DestroyWindow(NativeId id) { windows_.erase(id); }

void HeadlessBackend::SurfaceChanged(NativeId id, pixels::Surface* surface, POINT clientOffset)
{
    // An unknown id is ignored here and in the other window calls, so a late call after
    // DestroyWindow has no effect.
    auto it = windows_.find(id);
    if (it == windows_.end())
        return;
    it->second.surface = surface;
    it->second.attrs.clientOffset = clientOffset;
}

void HeadlessBackend::SetTitle(NativeId id, const std::string& title)
{
    auto it = windows_.find(id);
    if (it != windows_.end())
        it->second.attrs.title = title;
}

void HeadlessBackend::SetIcon(NativeId id, const std::vector<IconImage>& images)
{
    auto it = windows_.find(id);
    if (it != windows_.end())
        it->second.icon = images;
}

void HeadlessBackend::SetAttrs(NativeId id, const WindowAttrs& attrs)
{
    auto it = windows_.find(id);
    // The whole record is replaced, clientRect and clientOffset included, so the caller has to
    // pass current values for these too.
    if (it != windows_.end())
        it->second.attrs = attrs;
}

void HeadlessBackend::SetSizeHints(NativeId id, SIZE minSize, SIZE maxSize)
{
    auto it = windows_.find(id);
    if (it == windows_.end())
        return;
    it->second.minSize = minSize;
    it->second.maxSize = maxSize;
}

void HeadlessBackend::SetShape(NativeId id, const std::vector<RECT>& rects, bool none)
{
    auto it = windows_.find(id);
    if (it == windows_.end())
        return;
    // A shaped window with an empty list stays distinct from an unshaped one, which also has an
    // empty list.
    it->second.shaped = !none;
    it->second.shape = none ? std::vector<RECT>{} : rects;
}

void HeadlessBackend::Show(NativeId id, bool visible)
{
    auto it = windows_.find(id);
    if (it == windows_.end())
        return;
    it->second.visible = visible;
    // Showing ends the iconic state; hiding leaves it as it was.
    if (visible)
        it->second.iconic = false;
}

void HeadlessBackend::Iconify(NativeId id)
{
    auto it = windows_.find(id);
    if (it == windows_.end())
        return;
    it->second.iconic = true;
    it->second.visible = false;
}

void HeadlessBackend::Move(NativeId id, const RECT& clientRect)
{
    auto it = windows_.find(id);
    if (it != windows_.end())
        it->second.attrs.clientRect = clientRect;
}

void HeadlessBackend::Present(NativeId id, const RECT& rect)
{
    auto it = windows_.find(id);
    if (it == windows_.end())
        return;
    // No pixels are copied; the count and the last rectangle are the trace a present leaves.
    ++it->second.presents;
    it->second.lastPresent = rect;
}

void HeadlessBackend::SetCursor(NativeId id, PointerShape shape)
{
    auto it = windows_.find(id);
    if (it != windows_.end())
        it->second.cursor = shape;
}

POINT HeadlessBackend::CursorPos() const
{
    std::lock_guard<std::mutex> lock(mu_);
    return pointer_;
}

void HeadlessBackend::WarpPointer(POINT screenPt)
{
    // CursorPos changes at once through Inject, while the MouseMove itself waits for NextEvent and
    // carries window 0.
    Event ev;
    ev.type = EventType::MouseMove;
    ev.x = screenPt.x;
    ev.y = screenPt.y;
    Inject(ev);
}

void HeadlessBackend::Inject(const Event& ev)
{
    std::lock_guard<std::mutex> lock(mu_);
    if (ev.type == EventType::MouseMove || ev.type == EventType::ButtonDown ||
        ev.type == EventType::ButtonUp)
        pointer_ = POINT{ev.x, ev.y};
    events_.push_back(ev);
}

bool HeadlessBackend::NextEvent(Event& ev)
{
    std::lock_guard<std::mutex> lock(mu_);
    if (events_.empty())
        return false;
    ev = std::move(events_.front());
    events_.pop_front();
    return true;
}

const HeadlessBackend::WindowState* HeadlessBackend::State(NativeId id) const
{
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

std::unique_ptr<Backend> CreateHeadless(SIZE screen)
{
    return std::make_unique<HeadlessBackend>(screen);
}

NativeId HeadlessBackend::CreateTrayIcon(const std::string& tip)
{
    if (!trayHost_)
        return 0;
    // The id is taken only after the host check, so a failed call uses none up.
    NativeId id = next_++;
    TrayState& t = trays_[id];
    t.tip = tip;
    t.docked = true;
    t.size = traySize_;
    QueueTray(EventType::TrayDocked, id, t.size);
    return id;
}

void HeadlessBackend::DestroyTrayIcon(NativeId id) { trays_.erase(id); }

void HeadlessBackend::SetTrayTip(NativeId id, const std::string& tip)
{
    auto it = trays_.find(id);
    if (it != trays_.end())
        it->second.tip = tip;
}

void HeadlessBackend::PaintTrayIcon(NativeId id, const std::vector<std::uint32_t>& argb, SIZE size)
{
    auto it = trays_.find(id);
    // A 16 x 16 picture needs exactly 256 entries; on a mismatch the previous picture stays.
    // Negative sides are refused before the casts would turn them into huge values.
    if (it == trays_.end() || size.cx < 0 || size.cy < 0 ||
        argb.size() != std::size_t(size.cx) * std::size_t(size.cy))
        return;
    it->second.argb = argb;
    it->second.pictureSize = size;
    ++it->second.paints;
}

SIZE HeadlessBackend::TrayIconSize(NativeId id) const
{
    auto it = trays_.find(id);
    return it == trays_.end() || !it->second.docked ? SIZE{0, 0} : it->second.size;
}

void HeadlessBackend::SetTrayHost(bool present, SIZE iconSize)
{
    // The earlier state selects the event: a host that has just come gives TrayDocked, one already
    // there gives TrayResized, and only to icons whose size differs. Repeating a call with the
    // same size queues nothing.
    bool was = trayHost_;
    trayHost_ = present;
    if (present)
        traySize_ = iconSize;
    for (auto& [id, t] : trays_) {
        if (present && (!was || t.size.cx != iconSize.cx || t.size.cy != iconSize.cy)) {
            t.size = iconSize;
            t.docked = true;
            QueueTray(was ? EventType::TrayResized : EventType::TrayDocked, id, iconSize);
        } else if (!present && was) {
            t.docked = false;
            QueueTray(EventType::TrayUndocked, id, SIZE{0, 0});
        }
    }
}

const HeadlessBackend::TrayState* HeadlessBackend::Tray(NativeId id) const
{
    auto it = trays_.find(id);
    return it == trays_.end() ? nullptr : &it->second;
}

void HeadlessBackend::QueueTray(EventType type, NativeId id, SIZE size)
{
    Event ev;
    ev.type = type;
    ev.window = id;
    ev.rect = RECT{0, 0, size.cx, size.cy};
    Inject(ev);
}

}  // namespace backend
