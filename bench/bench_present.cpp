// bench_present.cpp — the cost of presenting one frame through the platform layer: a drawing into the window's
// device context, then the frame's present (EnginePresent); beside a plain copy of a frame. Runs on
// the X display when DISPLAY is set, on SDL's offscreen driver otherwise (the context line says which).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/SceneHarness.h"
#include <windows.h>

namespace {

constexpr int kWidth = SCENE_WIDTH, kHeight = SCENE_HEIGHT;

using harness::BM_Memcpy;
BENCHMARK(BM_Memcpy);

// Times fnDraw followed by the frame's present of what was drawn, from a loop that has
// presented everything before, and counts the presents per timed iteration from the layer's own count.
template <typename Draw> void TimePresents(benchmark::State& state, Draw fnDraw)
{
    harness::PumpMessages();
    EnginePresent();
    const unsigned uBefore = TestPresentCount();
    for (auto _ : state) {
        fnDraw();
        EnginePresent();
    }
    state.counters["presents_per_frame"] =
        state.iterations() > 0 ? double(TestPresentCount() - uBefore) / double(state.iterations()) : 0.0;
}

// One pixel changes, so the whole window is presented at the next turn of the loop.
void BM_PresentChangedFrame(benchmark::State& state)
{
    HWND hWindow = g_pGame->GetWindow();
    HDC hDC = GetDC(hWindow);
    COLORREF crPixel = RGB(255, 255, 255);
    TimePresents(state, [&] {
        crPixel ^= RGB(255, 255, 255);
        SetPixel(hDC, 0, 0, crPixel);
    });
    ReleaseDC(hWindow, hDC);
}
BENCHMARK(BM_PresentChangedFrame);

// The frame's copy of the off-screen buffer, equal to what the window already shows, then the next turn of the
// loop: a frame that changes nothing should present nothing.
void BM_PresentEqualFrame(benchmark::State& state)
{
    HWND hWindow = g_pGame->GetWindow();
    HDC hDC = GetDC(hWindow);
    BitBlt(hDC, 0, 0, kWidth, kHeight, g_hOffscreenDC, 0, 0, SRCCOPY);
    TimePresents(state, [&] { BitBlt(hDC, 0, 0, kWidth, kHeight, g_hOffscreenDC, 0, 0, SRCCOPY); });
    ReleaseDC(hWindow, hDC);
}
BENCHMARK(BM_PresentEqualFrame);

// Every pixel changes, as in a dissolve frame: the whole picture is copied (scaled, on a screen of another size)
// and uploaded.
void BM_PresentWholeChange(benchmark::State& state)
{
    HWND hWindow = g_pGame->GetWindow();
    HDC hDC = GetDC(hWindow);
    HBRUSH ahBrushes[2] = {CreateSolidBrush(RGB(10, 20, 30)), CreateSolidBrush(RGB(200, 100, 50))};
    RECT rcWhole = {0, 0, kWidth, kHeight};
    int iBrush = 0;
    TimePresents(state, [&] {
        iBrush ^= 1;
        FillRect(hDC, &rcWhole, ahBrushes[iBrush]);
    });
    DeleteObject(ahBrushes[0]);
    DeleteObject(ahBrushes[1]);
    ReleaseDC(hWindow, hDC);
}
BENCHMARK(BM_PresentWholeChange);

// The present of a turn in which nothing was drawn: it looks at the windows and sends nothing.
void BM_PresentNothingDrawn(benchmark::State& state)
{
    TimePresents(state, [] {});
}
BENCHMARK(BM_PresentNothingDrawn);

} // namespace

int main(int argc, char** argv)
{
    if (!harness::Prepare(&argc, argv, "bench_present", true, true))
        return 1;
    // One frame, so that the off-screen buffer holds a picture of the scene.
    if (!harness::RunFrame()) {
        std::fprintf(stderr, "bench_present: no first frame\n");
        return 1;
    }
    harness::PumpMessages();
    EnginePresent();
    benchmark::RunSpecifiedBenchmarks();
    GameEnd();
    benchmark::Shutdown();
    return 0;
}
