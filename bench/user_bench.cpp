// Windows-layer benchmarks, each printed as a ratio against a baseline of the same run:
// - posted messages, post to dispatch, against a bare mutex-guarded deque calling a
//   function per message;
// - a full 1024 x 768 window update sent to a private Xvfb (MIT-SHM, and XPutImage)
//   against memcpy of the same bytes. The update ends with a round trip, so the
//   server has taken the pixels.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "bench/ratio.h"
#include "foundation/backend/backend.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/user/user.h"
#include "tests/foundation/winapi/user/user_xvfb.h"

namespace {

// Both queue benchmarks post this many messages and drain them in one iteration, so their times
// compare batch for batch. main divides this number by the batch time to get messages per second.
constexpr int kBatch = 1000;
int g_sink = 0;

// Serves as the work per message on both sides: BM_PostDispatch reaches it through the window
// class, BM_LockedDeque through a plain function pointer. The difference between the two times is
// therefore the cost of the queue and the dispatch.
LRESULT CountProc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_USER) {
        g_sink += int(wp);
        return 0;
    }
    return DefWindowProc(h, m, wp, lp);
}

HWND MessageWindow()
{
    // The static initialiser runs on the first call, so the headless backend is chosen and the
    // class registered once, and both queue benchmarks share the window.
    static HWND h = [] {
        user::SelectBackend("headless");
        WNDCLASS wc{};
        wc.lpfnWndProc = CountProc;
        wc.lpszClassName = "BenchCount";
        RegisterClass(&wc);
        return CreateWindowEx(0, "BenchCount", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
    }();
    return h;
}

void BM_PostDispatch(benchmark::State& state)
{
    HWND h = MessageWindow();
    MSG m;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            PostMessage(h, WM_USER, 1, 0);
        // The queue is emptied before the next batch starts, so it holds no backlog from one
        // iteration to the next.
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&m);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PostDispatch);

void BM_LockedDeque(benchmark::State& state)
{
    std::mutex mu;
    std::deque<MSG> q;
    WNDPROC proc = CountProc;
    HWND h = MessageWindow();
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            std::lock_guard<std::mutex> lock(mu);
            q.push_back(MSG{h, WM_USER, 1, 0});
        }
        for (;;) {
            MSG m;
            {
                // The lock covers just the test and the pop. It is released before the handler
                // runs, so handler time is not spent under the mutex.
                std::lock_guard<std::mutex> lock(mu);
                if (q.empty())
                    break;
                m = q.front();
                q.pop_front();
            }
            proc(m.hwnd, m.message, m.wParam, m.lParam);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_LockedDeque);

// Points at a local of main. It is set before the benchmarks run and cleared before that local
// goes away.
usertest::Xvfb* g_xvfb = nullptr;

void Present(benchmark::State& state, bool shm)
{
    if (!g_xvfb || g_xvfb->display().empty()) {
        state.SkipWithError("Xvfb is not available");
        return;
    }
    // The backend left by an earlier benchmark goes first. The variable must be set before
    // SelectBackend, because the X11 backend reads it once, in its constructor.
    user::Shutdown();
    if (shm)
        unsetenv("VN_X11_NO_SHM");
    else
        setenv("VN_X11_NO_SHM", "1", 1);
    std::string err;
    if (!user::SelectBackend("x11", &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "BenchWin";
    RegisterClass(&wc);
    HWND h = CreateWindowEx(0, "BenchWin", "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr,
                            nullptr, nullptr, nullptr);
    auto& b = user::CurrentBackend();
    auto id = user::NativeWindow(h);
    gdi::Surface* s = user::WindowSurface(h);
    // Gives neighbouring pixels different values, for example 1 * 31 + 2 * 17 = 65 at x 1, y 2,
    // and touches the whole surface before timing starts.
    for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x)
            s->Row(y)[x] = std::uint32_t(x * 31 + y * 17);
    RECT all{0, 0, 1024, 768};
    for (auto _ : state) {
        b.Present(id, all);
        benchmark::DoNotOptimize(b.CursorPos());   // a round trip: the server has the pixels
    }
    // 1024 * 768 * 4 = 3,145,728 bytes per frame, the same count as in BM_Memcpy, so the byte
    // rates compare directly.
    state.SetBytesProcessed(state.iterations() * 1024 * 768 * 4);
    user::Shutdown();
    unsetenv("VN_X11_NO_SHM");
}

void BM_PresentXvfbShm(benchmark::State& state) { Present(state, true); }
void BM_PresentXvfbPutImage(benchmark::State& state) { Present(state, false); }
BENCHMARK(BM_PresentXvfbShm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentXvfbPutImage)->Unit(benchmark::kMicrosecond);

void BM_Memcpy(benchmark::State& state)
{
    std::vector<std::uint32_t> a(1024 * 768, 7), b(1024 * 768);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        // Makes the compiler treat the copied bytes as read; otherwise it could drop the copy,
        // whose result is not used.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 1024 * 768 * 4);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);


}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    usertest::Xvfb xvfb;
    g_xvfb = &xvfb;
    // Presenting waits for the server, which is another process, and the CPU time of this process
    // would miss that.
    vnbench::RatioRecorder rec(vnbench::Timing::Real);
    benchmark::RunSpecifiedBenchmarks(&rec);
    vnbench::PrintRatios(rec,
                         {{"BM_PostDispatch", "BM_LockedDeque"},
                          {"BM_PresentXvfbShm", "BM_Memcpy"},
                          {"BM_PresentXvfbPutImage", "BM_Memcpy"}},
                         " (time per batch or frame)");
    // The time is in nanoseconds per batch: 500,000 gives 1000 / 0.0005 s = 2,000,000 messages per
    // second. The test avoids a division by zero when there is no time for it.
    if (const double post = rec.Time("BM_PostDispatch"); post > 0)
        std::printf("posted messages: %.0f per second\n", kBatch / (post * 1e-9));
    // Must come before main returns, since the Xvfb object is destroyed there and the backend
    // should not outlive its server.
    user::Shutdown();
    g_xvfb = nullptr;
    benchmark::Shutdown();
    return 0;
}
