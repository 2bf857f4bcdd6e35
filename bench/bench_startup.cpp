// bench_startup.cpp — start-up of show mode up to the first frame on screen: GameInitialize, Initialize (the
// window; GameStart loads every picture and decodes the six JPEG screenshots), the first frame and the
// PeekMessageA that presents it. Runs on the X display when DISPLAY is set, on SDL's offscreen driver otherwise.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/SceneHarness.h"
#include "engine/EngineRun.h"
#include "graphics/Bitmap.h"
#include <windows.h>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point tFrom, Clock::time_point tTo)
{
    return std::chrono::duration<double, std::milli>(tTo - tFrom).count();
}

// One start-up per iteration; the platform is reset and the scene ended outside the timing. The counters split
// each start-up: the window (Initialize: GameStart with every picture, showing, the first paint), the messages
// that showing queued, the first frame, and its present.
void RunStartups(benchmark::State& state)
{
    double dWindow = 0, dMessages = 0, dFrame = 0, dPresent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        harness::ResetPlatform();
        const unsigned uPresentsBefore = TestPresentCount();
        state.ResumeTiming();

        std::vector<TestMessageBox> vBoxes;
        std::string sError;
        const Clock::time_point t0 = Clock::now();
        sError = harness::DescribeStart(EngineStart(GetModuleHandleA(nullptr), SW_SHOW));
        const Clock::time_point t1 = Clock::now();
        if (sError.empty() && !harness::PumpMessages())
            sError = "quit during start-up";
        vBoxes = TestTakeMessageBoxes();
        if (sError.empty() && (GameEngine::GetEngine() == nullptr || GameEngine::GetEngine()->GetSleep()))
            sError = "the engine did not wake";
        const Clock::time_point t2 = Clock::now();
        if (sError.empty() && !harness::RunFrame())
            sError = "no first frame";
        const Clock::time_point t3 = Clock::now();
        EnginePresent();
        const Clock::time_point t4 = Clock::now();
        dWindow += Milliseconds(t0, t1);
        dMessages += Milliseconds(t1, t2);
        dFrame += Milliseconds(t2, t3);
        dPresent += Milliseconds(t3, t4);

        state.PauseTiming();
        const bool bPresented = TestPresentCount() > uPresentsBefore;
        bool bAllPictures = true;
        for (Bitmap* pPicture : g_pScreenshots)
            bAllPictures = bAllPictures && pPicture != nullptr && pPicture->GetWidth() == SCENE_WIDTH;
        GameEnd();
        harness::PumpMessages();
        state.ResumeTiming();
        if (!sError.empty() || !vBoxes.empty() || !bPresented || !bAllPictures) {
            state.SkipWithError((sError + " " + harness::DescribeBoxes(vBoxes) +
                                 (bPresented ? "" : " nothing presented") + (bAllPictures ? "" : " pictures missing"))
                                    .c_str());
            break;
        }
    }
    state.counters["window_ms"] = benchmark::Counter(dWindow, benchmark::Counter::kAvgIterations);
    state.counters["messages_ms"] = benchmark::Counter(dMessages, benchmark::Counter::kAvgIterations);
    state.counters["frame_ms"] = benchmark::Counter(dFrame, benchmark::Counter::kAvgIterations);
    state.counters["present_ms"] = benchmark::Counter(dPresent, benchmark::Counter::kAvgIterations);
}

// Inside a running scene: every picture loaded again (the six JPEG files decoded, the resources converted).
void BM_LoadPictures(benchmark::State& state)
{
    harness::ResetPlatform();
    std::vector<TestMessageBox> vBoxes;
    const std::string sError = harness::StartScene(&vBoxes);
    if (!sError.empty() || !vBoxes.empty()) {
        state.SkipWithError((sError + " " + harness::DescribeBoxes(vBoxes)).c_str());
        GameEnd();
        return;
    }
    HWND hWindow = g_pGame->GetWindow();
    for (auto _ : state) {
        state.PauseTiming();
        FreePictures();
        HDC hDC = GetDC(hWindow);
        state.ResumeTiming();
        LoadPictures(hDC);
        state.PauseTiming();
        ReleaseDC(hWindow, hDC);
        state.ResumeTiming();
    }
    GameEnd();
    harness::PumpMessages();
}

// The first start-up in the process also starts SDL's video (the connection to the display); later ones find
// it running, as a reset platform keeps it.
void BM_StartupFirstInProcess(benchmark::State& state)
{
    RunStartups(state);
}
BENCHMARK(BM_StartupFirstInProcess)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Startup(benchmark::State& state)
{
    RunStartups(state);
}
BENCHMARK(BM_Startup)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_LoadPictures)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (!harness::Prepare(&argc, argv, "bench_startup", true, false))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
