// What drivers of synthetic input need from the windows layer: the headless backend,
// key symbols and the composed screen (see user.h, "For drivers of synthetic input").
#include <cstring>

#include "foundation/winapi/user/user_internal.h"

namespace user {

using namespace user::detail;

namespace {

bool IsHeadless(const backend::Backend* b) { return b && std::strcmp(b->Name(), "headless") == 0; }

}  // namespace

backend::Backend* AttachHeadless()
{
    State& s = S();
    if (s.windows.empty() && !IsHeadless(s.backend.get()))
        UseBackend(backend::CreateHeadless());
    EnsureMainThread();
    return IsHeadless(s.backend.get()) ? s.backend.get() : nullptr;
}

unsigned KeysymOfVirtualKey(UINT vk) { return VkToKeysym(vk); }
UINT VirtualKeyOfKeysym(unsigned keysym) { return KeysymToVk(keysym); }

std::uint32_t ScreenPixelAt(int x, int y)
{
    // Topmost first: the first window that covers the pixel shows it.
    for (Window* t : S().topLevels) {
        if (!(t->style & WS_VISIBLE) || t->iconic || !t->surface || t->messageOnly || !t->mapped)
            continue;
        int lx = x - t->rect.left;
        int ly = y - t->rect.top;
        if (lx < 0 || ly < 0 || lx >= t->surface->width || ly >= t->surface->height)
            continue;
        if (t->shape && !t->shape->Contains(lx, ly))
            continue;
        return t->surface->Row(ly)[lx];
    }
    gdi::Surface* scr = gdi::ScreenSurface();
    if (x < 0 || y < 0 || x >= scr->width || y >= scr->height)
        return 0;
    return scr->Row(y)[x];
}

std::unique_ptr<gdi::Surface> ComposedScreen()
{
    gdi::Surface* scr = gdi::ScreenSurface();
    auto shot = gdi::Surface::Create(scr->width, scr->height);
    for (int y = 0; y < scr->height; ++y)
        for (int x = 0; x < scr->width; ++x)
            shot->Row(y)[x] = ScreenPixelAt(x, y);
    return shot;
}

}  // namespace user

HBITMAP CopyScreenBitmap()
{
    std::unique_ptr<gdi::Surface> shot = user::detail::B().CaptureScreen();
    if (!shot)
        shot = user::ComposedScreen();
    if (!shot || shot->width <= 0 || shot->height <= 0)
        return nullptr;
    return gdi::CreateBitmapFromSurface(std::move(shot), 32);
}
