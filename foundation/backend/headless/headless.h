// Headless backend: top-level windows are surfaces in memory on a virtual screen.
// Tests and the input driver feed events through Inject and read back what the
// windows layer asked for (titles, hints, shapes, visibility).
#pragma once

#include <deque>
#include <map>
#include <mutex>

#include "foundation/backend/backend.h"

namespace backend {

class HeadlessBackend final : public Backend {
public:
    struct WindowState {
        WindowAttrs attrs;
        pixels::Surface* surface = nullptr;
        bool visible = false;
        bool iconic = false;
        SIZE minSize{};
        SIZE maxSize{};
        bool shaped = false;
        std::vector<RECT> shape;
        PointerShape cursor = PointerShape::Arrow;
        int presents = 0;
        RECT lastPresent{};
        std::vector<IconImage> icon;
    };

    explicit HeadlessBackend(SIZE screen);

    const char* Name() const override { return "headless"; }
    SIZE ScreenSize() const override { return screen_; }
    RECT WorkArea() const override { return workArea_; }
    void SetWorkArea(const RECT& r) { workArea_ = r; }

    NativeId CreateWindow(const WindowAttrs& attrs, pixels::Surface* surface) override;
    void DestroyWindow(NativeId id) override;
    void SurfaceChanged(NativeId id, pixels::Surface* surface, POINT clientOffset) override;
    void SetTitle(NativeId id, const std::string& title) override;
    void SetIcon(NativeId id, const std::vector<IconImage>& images) override;
    void SetAttrs(NativeId id, const WindowAttrs& attrs) override;
    void SetSizeHints(NativeId id, SIZE minSize, SIZE maxSize) override;
    void SetShape(NativeId id, const std::vector<RECT>& rects, bool none) override;
    void Show(NativeId id, bool visible) override;
    void Iconify(NativeId id) override;
    void Move(NativeId id, const RECT& clientRect) override;
    void Raise(NativeId) override {}
    void Activate(NativeId) override {}
    void Present(NativeId id, const RECT& rect) override;
    bool BeginMoveDrag(NativeId, POINT, int) override { return false; }
    void GrabPointer(NativeId, bool) override {}
    void SetCursor(NativeId id, PointerShape shape) override;
    POINT CursorPos() const override;
    void WarpPointer(POINT screenPt) override;
    void Beep() override { ++beeps_; }
    int EventFd() const override { return -1; }
    bool NextEvent(Event& ev) override;
    void Flush() override {}

    // Queues an event as if the screen had produced it; any thread.
    void Inject(const Event& ev);
    // Null when the id is unknown.
    const WindowState* State(NativeId id) const;
    int Beeps() const { return beeps_; }

    // The tray stand-in: a host that docks icons at once, at the size it gives.
    struct TrayState {
        std::string tip;
        bool docked = false;
        SIZE size{};
        std::vector<std::uint32_t> argb;   // the last picture, as painted
        SIZE pictureSize{};
        int paints = 0;
    };
    NativeId CreateTrayIcon(const std::string& tip) override;
    void DestroyTrayIcon(NativeId id) override;
    void SetTrayTip(NativeId id, const std::string& tip) override;
    void PaintTrayIcon(NativeId id, const std::vector<std::uint32_t>& argb, SIZE size) override;
    SIZE TrayIconSize(NativeId id) const override;
    // A host comes (present, docking every icon at iconSize) or goes (undocking them).
    // There is none at first.
    void SetTrayHost(bool present, SIZE iconSize = SIZE{22, 22});
    bool TrayHostPresent() const { return trayHost_; }
    const TrayState* Tray(NativeId id) const;
    std::size_t TrayCount() const { return trays_.size(); }

private:
    void QueueTray(EventType type, NativeId id, SIZE size);
    bool trayHost_ = false;
    SIZE traySize_{22, 22};
    std::map<NativeId, TrayState> trays_;

    SIZE screen_;
    RECT workArea_;
    NativeId next_ = 1;
    std::map<NativeId, WindowState> windows_;
    mutable std::mutex mu_;   // guards events_ and pointer_
    std::deque<Event> events_;
    POINT pointer_{};
    int beeps_ = 0;
};

}  // namespace backend
