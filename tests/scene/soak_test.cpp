// soak_test.cpp — forty cycles of the saver, headless on the test clock: no fault, and no memory that grows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "scene/Dudezez.h"
#include "testing/TestSeams.h"
#include "tests/scene/SceneTestSupport.h"
#include <windows.h>

namespace {

// Resident memory of this process in KiB, from /proc/self/status.
long ResidentKiB()
{
    FILE* pFile = std::fopen("/proc/self/status", "r");
    if (pFile == nullptr)
        return -1;
    char szLine[256];
    long lKiB = -1;
    while (std::fgets(szLine, sizeof szLine, pFile))
        if (std::strncmp(szLine, "VmRSS:", 6) == 0)
            lKiB = std::atol(szLine + 6);
    std::fclose(pFile);
    return lKiB;
}

TEST(SceneSoak, FortyCyclesKeepTheirMemory)
{
    ResetWorld(123456);
    ASSERT_TRUE(StartSaver());

    // Forty cycles and at least the frames of forty undisturbed ones: growth that gives up shortens a cycle.
    const int kCycles = 40;
    const long kFrames = 40L * 2700;
    int iReveals = 0; // reveals begun after the first one: each ends a cycle
    long lFrames = 0;
    long lAfterFirst = -1;
    Phase previous = CurrentPhase();
    while ((iReveals < kCycles || lFrames < kFrames) && lFrames < 3 * kFrames) {
        ASSERT_TRUE(RunFrame()) << "frame " << lFrames + 1;
        lFrames++;
        Phase phase = CurrentPhase();
        if (phase == Phase::Reveal && previous != Phase::Reveal) {
            iReveals++;
            if (iReveals == 1)
                lAfterFirst = ResidentKiB();
        }
        previous = phase;
    }
    long lAtEnd = ResidentKiB();
    std::printf("cycles %d, frames %ld, resident after the first cycle %ld KiB, at the end %ld KiB\n", iReveals,
                lFrames, lAfterFirst, lAtEnd);
    EXPECT_GE(iReveals, kCycles);
    EXPECT_GE(lFrames, kFrames);
    ASSERT_GT(lAfterFirst, 0);
    EXPECT_LE(lAtEnd - lAfterFirst, 1024) << "resident memory grew over the run";

    GameEnd();
    TestResetPlatform();
}

} // namespace
