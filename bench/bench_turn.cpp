// bench_turn.cpp — the frame loop's own cost apart from the scene's drawing: a turn in which no frame is due
// (messages, the frame rule, the present with nothing to show), and a whole turn of the show phase, whose frame
// draws the same picture again. On the X display when DISPLAY is set, else on SDL's offscreen driver. The sleep
// between turns is left out (bench/measured_run.sh counts its system calls); bench/callgrind_turn.sh counts the
// instructions of one turn under callgrind.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/SceneHarness.h"
#include <windows.h>

namespace {

// A turn of WinMain's loop before the frame is due: every message, the frame rule answering how long to wait,
// and the present.
__attribute__((noinline)) void TurnNothingDue()
{
    int iExitCode = 0;
    EngineMessages(&iExitCode);
    benchmark::DoNotOptimize(EngineFrame());
    EnginePresent();
}

// A turn of the show phase with its frame: the picture drawn again, compared and found unchanged, nothing sent.
__attribute__((noinline)) void TurnShowFrame()
{
    if (g_iCounter > 190)
        g_iCounter = 0;
    TestClockAdvance(static_cast<DWORD>(g_pGame->GetFrameDelay()) + 1);
    int iExitCode = 0;
    EngineMessages(&iExitCode);
    benchmark::DoNotOptimize(EngineFrame());
    EnginePresent();
}

void BM_TurnNothingDue(benchmark::State& state)
{
    for (auto _ : state)
        TurnNothingDue();
}
BENCHMARK(BM_TurnNothingDue);

void BM_TurnShowFrame(benchmark::State& state)
{
    for (auto _ : state)
        TurnShowFrame();
}
BENCHMARK(BM_TurnShowFrame);

// For callgrind (bench/callgrind_turn.sh): exactly iTurns turns of each kind, in functions of their own.
__attribute__((noinline)) void CountedTurnsNothingDue(int iTurns)
{
    for (int i = 0; i < iTurns; ++i)
        TurnNothingDue();
}
__attribute__((noinline)) void CountedTurnsShowFrame(int iTurns)
{
    for (int i = 0; i < iTurns; ++i)
        TurnShowFrame();
}

} // namespace

int main(int argc, char** argv)
{
    if (!harness::Prepare(&argc, argv, "bench_turn", true, true))
        return 1;
    // Into the show: the picture revealed, then shown.
    for (int i = 0; i < 120; ++i)
        if (!harness::RunFrame() || !harness::PumpMessages()) {
            std::fprintf(stderr, "bench_turn: the scene stopped before the show\n");
            return 1;
        }
    EnginePresent();
    // ZEROD_TURNS=N: N turns of each kind and no benchmark, for an instruction count.
    if (const char* szTurns = std::getenv("ZEROD_TURNS")) {
        const int iTurns = std::atoi(szTurns);
        CountedTurnsNothingDue(iTurns);
        CountedTurnsShowFrame(iTurns);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    GameEnd();
    benchmark::Shutdown();
    return 0;
}
