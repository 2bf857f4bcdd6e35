// bench_frames.cpp — the cost of one GameCycle frame in each phase of the scene, beside a plain copy of an
// 800 x 600 frame. The present is not part of a frame here: bench_present times it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/SceneHarness.h"

namespace {

constexpr int kMaxBalls = 24, kMaxStrands = 45; // after the 22 growth steps that the cadence allows
constexpr int kGrowthSteps = 22;
constexpr int kWipeRow = 32;

// The wipe's squares, found once the wipe is running, and where each began.
std::vector<Sprite*> g_vWipe;
std::vector<POINT> g_vWipeStart;

// The structure's seed, once found: growing from it with kGrowthSteps steps gives the largest structure.
unsigned g_uStructureSeed = 0;
int g_iStructureBalls = 0, g_iStructureStrands = 0;

// Grows the base structure with the given seed, one step after another as the cadence would; stops at a step
// that gives up. Leaves the tables holding the result.
void GrowFromSeed(unsigned uSeed)
{
    srand(uSeed);
    ResetStructure();
    for (int i = 0; i < kGrowthSteps; i++) {
        g_iCounter = 1;
        g_iFindSpotPass = 0;
        AddBall();
        if (g_iCounter == SCENE_BUILDING_FRAMES)
            break;
    }
}

// Finds a seed that grows the structure to the largest size the cadence allows, or the largest one found.
void FindStructureSeed()
{
    if (g_uStructureSeed != 0)
        return;
    g_iThisTime = 0;
    for (unsigned uSeed = 1; uSeed <= 20000; uSeed++) {
        GrowFromSeed(uSeed);
        const int iBalls = harness::CountUsed(g_bBalls), iStrands = harness::CountUsed(g_strStrands);
        if (iBalls > g_iStructureBalls || (iBalls == g_iStructureBalls && iStrands > g_iStructureStrands)) {
            g_uStructureSeed = uSeed;
            g_iStructureBalls = iBalls;
            g_iStructureStrands = iStrands;
        }
        if (iBalls >= kMaxBalls && iStrands >= kMaxStrands)
            break;
    }
}

// Lets the wipe's squares die (they leave the screen in one update), so that other phases draw no squares.
// Their deaths start a reveal; the caller sets its own phase afterwards.
void EndWipe()
{
    if (g_vWipe.empty())
        return;
    for (Sprite* pSprite : g_vWipe)
        pSprite->SetPosition(100000, 100000);
    g_pGame->UpdateSprites();
    g_vWipe.clear();
    g_vWipeStart.clear();
}

void SetPicturePhase(int iFade, int iFadeCount)
{
    EndWipe();
    harness::SetConesHidden(FALSE);
    g_bScreenshot = TRUE;
    g_iFade = iFade;
    g_iFadeCount = iFadeCount;
    g_iCounter = 0;
    g_iRandomScreenshot = 0; // the first JPEG picture
}

void SetBuildingPhase()
{
    EndWipe();
    harness::SetConesHidden(FALSE);
    g_bScreenshot = FALSE;
    g_iFade = 0;
    g_iFadeCount = 100;
    g_iThisTime = 0;
    FindStructureSeed();
    GrowFromSeed(g_uStructureSeed);
    g_iCounter = 1;
}

// Starts a wipe as the last frame of building does, then finds its squares by where they stand.
bool SetWipePhase()
{
    if (!g_vWipe.empty()) {
        harness::SetConesHidden(TRUE);
        return true;
    }
    SetBuildingPhase();
    g_iCounter = SCENE_BUILDING_FRAMES - 1;
    GameCycle(); // starts the wipe; the squares take their first step
    RECT rcDesktop;
    GetWindowRect(GetDesktopWindow(), &rcDesktop);
    for (int i = 0; kWipeRow * i < rcDesktop.bottom - rcDesktop.top; i++) {
        const bool bFromRight = i % 2 == 0;
        POINT ptStart = {bFromRight ? rcDesktop.right - kWipeRow : rcDesktop.left, kWipeRow * i};
        Sprite* pSprite = g_pGame->IsPointInSprite(ptStart.x + (bFromRight ? 0 : 8), ptStart.y + kWipeRow / 2);
        if (pSprite == nullptr)
            return false;
        g_vWipe.push_back(pSprite);
        g_vWipeStart.push_back(ptStart);
    }
    return true;
}

using harness::BM_Memcpy;
BENCHMARK(BM_Memcpy);

// Reveal: one 6-row band per frame. The count stays inside the reveal, so the structure reset never runs.
void BM_FrameReveal(benchmark::State& state)
{
    SetPicturePhase(1, 100);
    for (auto _ : state) {
        if (g_iFadeCount < 2)
            g_iFadeCount = 100;
        GameCycle();
    }
}
BENCHMARK(BM_FrameReveal);

// Show: the whole picture every frame.
void BM_FrameShow(benchmark::State& state)
{
    SetPicturePhase(0, 0);
    for (auto _ : state) {
        if (g_iCounter > 190)
            g_iCounter = 0;
        GameCycle();
    }
}
BENCHMARK(BM_FrameShow);

// Dissolve after its first frame: one layer of 475 translucent tiles per frame.
void BM_FrameDissolve(benchmark::State& state)
{
    SetPicturePhase(2, 1);
    for (auto _ : state) {
        if (g_iFadeCount > 97)
            g_iFadeCount = 1;
        GameCycle();
    }
}
BENCHMARK(BM_FrameDissolve);

// Building with the largest structure: strands, breathing balls, the cones and their eyes. The counter stays
// below the growth cadence, so no growth step runs in the timed frames.
void BM_FrameBuilding(benchmark::State& state)
{
    SetBuildingPhase();
    state.counters["balls"] = harness::CountUsed(g_bBalls);
    state.counters["strands"] = harness::CountUsed(g_strStrands);
    for (auto _ : state) {
        if (g_iCounter > 97)
            g_iCounter = 1;
        GameCycle();
    }
}
BENCHMARK(BM_FrameBuilding);

// Wipe: 19 rows of squares over the last building picture. Every 97 frames the squares go back to their
// start, before they cross the screen and before the growth cadence.
void BM_FrameWipe(benchmark::State& state)
{
    if (!SetWipePhase()) {
        state.SkipWithError("the wipe's squares were not found");
        return;
    }
    g_iCounter = 1;
    state.counters["squares"] = static_cast<double>(g_vWipe.size());
    for (auto _ : state) {
        if (g_iCounter > 97) {
            g_iCounter = 1;
            for (size_t i = 0; i < g_vWipe.size(); i++)
                g_vWipe[i]->SetPosition(g_vWipeStart[i]);
        }
        GameCycle();
    }
}
BENCHMARK(BM_FrameWipe);

} // namespace

int main(int argc, char** argv)
{
    if (!harness::Prepare(&argc, argv, "bench_frames", false, true))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (g_iStructureBalls > 0)
        std::fprintf(stderr, "bench_frames: building structure from seed %u: %d balls, %d strands\n", g_uStructureSeed,
                     g_iStructureBalls, g_iStructureStrands);
    GameEnd();
    benchmark::Shutdown();
    return 0;
}
