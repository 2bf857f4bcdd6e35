// equivalence_test.cpp — whole cycles of the saver drawn with damage tracking and without it give the same
// window and the same screen, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "scene/Dudezez.h"
#include "testing/TestDamage.h"
#include "testing/TestSeams.h"
#include "tests/scene/SceneTestSupport.h"
#include <windows.h>

namespace {

// One cycle of 2700 frames, and the first frames of the next reveal.
constexpr int kFrames = 2760;

struct SaverRun {
    std::vector<uint64_t> vWindow;    // the window's client area after each frame
    std::vector<uint64_t> vScreen;    // the screen after the present of each frame
    std::vector<std::string> vPhases; // the phase each frame ran in
    unsigned uPresents = 0;
};

// The saver from its start, seeded by the clock, for kFrames turns of the loop: every message (among them the
// present of the frame before), then the frame.
SaverRun RunSaver(DWORD dwClock, bool bTracking)
{
    SaverRun run;
    ResetWorld(dwClock);
    const bool bBefore = TestSetDamageTracking(bTracking);
    EXPECT_TRUE(StartSaver());
    HWND hWnd = GameEngine::GetEngine()->GetWindow();
    const unsigned uPresentsBefore = TestPresentCount();
    unsigned uPresentsSeen = uPresentsBefore;
    for (int i = 0; i < kFrames; i++) {
        const std::string sPhase = PhaseName(CurrentPhase());
        if (!RunFrame())
            break;
        run.vPhases.push_back(sPhase);
        run.vWindow.push_back(TestWindowFingerprint(hWnd));
        // The screen as the messages before this frame presented it; only a present changes it, so a turn without
        // one shows what the last one did.
        const unsigned uPresents = TestPresentCount();
        const bool bPresented = uPresents != uPresentsSeen || run.vScreen.empty();
        run.vScreen.push_back(bPresented ? TestPresentedFingerprint() : run.vScreen.back());
        uPresentsSeen = uPresents;
    }
    run.uPresents = TestPresentCount() - uPresentsBefore;
    GameEnd();
    TestSetDamageTracking(bBefore);
    TestResetPlatform();
    return run;
}

// The first frame at which two runs differ, or -1.
int FirstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        if (a[i] != b[i])
            return static_cast<int>(i);
    return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
}

class Equivalence : public ::testing::TestWithParam<DWORD> {};

TEST_P(Equivalence, TrackedFramesEqualUntrackedOnesPixelForPixel)
{
    const SaverRun untracked = RunSaver(GetParam(), false);
    const SaverRun tracked = RunSaver(GetParam(), true);
    ASSERT_EQ(untracked.vWindow.size(), static_cast<size_t>(kFrames));
    ASSERT_EQ(tracked.vPhases, untracked.vPhases) << "the runs took different courses";
    // The fingerprints read pixels: a window or screen that cannot be read gives 0, and would compare equal.
    EXPECT_EQ(std::count(tracked.vWindow.begin(), tracked.vWindow.end(), 0u), 0);
    EXPECT_EQ(std::count(tracked.vScreen.begin(), tracked.vScreen.end(), 0u), 0);

    const int iWindow = FirstDifference(tracked.vWindow, untracked.vWindow);
    EXPECT_EQ(iWindow, -1) << "the window differs first after frame " << iWindow << " ("
                           << (iWindow >= 0 ? tracked.vPhases[iWindow] : "") << ")";
    const int iScreen = FirstDifference(tracked.vScreen, untracked.vScreen);
    EXPECT_EQ(iScreen, -1) << "the screen differs first before frame " << iScreen << " ("
                           << (iScreen >= 0 ? tracked.vPhases[iScreen] : "") << ")";
    // Every phase ran, and the tracked run left out the presents of frames that changed nothing.
    for (const char* szPhase : {"reveal", "show", "dissolve", "building", "wipe"})
        EXPECT_NE(std::find(untracked.vPhases.begin(), untracked.vPhases.end(), szPhase), untracked.vPhases.end())
            << szPhase;
    EXPECT_LT(tracked.uPresents, untracked.uPresents);
}

// Clocks whose seeds give different colour schemes, cone paths and growth.
INSTANTIATE_TEST_SUITE_P(Seeds, Equivalence, ::testing::Values(1000u, 424242u, 90210u));

} // namespace
