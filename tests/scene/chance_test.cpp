// chance_test.cpp — what the scene leaves to chance: the next picture, the colour scheme of each building phase,
// the cones' new targets, and what each start draws (its scheme, the cones' velocities, the balls' scales). Each
// test draws enough numbers that a sound scene passes whatever the seed: the bounds lie five standard deviations
// or more from the expected counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "scene/Dudezez.h"
#include "testing/TestSeams.h"
#include "tests/scene/SceneTestSupport.h"

namespace {

class ChanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetWorld(2718);
        ASSERT_TRUE(StartSaver());
    }
    void TearDown() override
    {
        GameEnd();
        TestResetPlatform();
    }
};

// Every wipe row that dies draws the next picture; the draw ranges over all eleven, each about as often.
TEST_F(ChanceTest, NextPictureIsDrawnFromAllEleven)
{
    const int kDraws = 1100; // 100 a picture, standard deviation 9.5
    int iCounts[SCENE_SCREENSHOTS] = {};
    for (int i = 0; i < kDraws; i++) {
        g_iRandomScreenshot = -1;
        SpriteDying(g_pCone[0]); // the dying sprite is not examined
        ASSERT_GE(g_iRandomScreenshot, 0);
        ASSERT_LT(g_iRandomScreenshot, SCENE_SCREENSHOTS);
        iCounts[g_iRandomScreenshot]++;
    }
    for (int i = 0; i < SCENE_SCREENSHOTS; i++) {
        EXPECT_GT(iCounts[i], 50) << "picture " << i;
        EXPECT_LT(iCounts[i], 150) << "picture " << i;
    }
}

// The frame that ends a dissolve draws the scheme of the building phase it begins, from all three.
TEST_F(ChanceTest, EveryDissolveEndDrawsTheNextScheme)
{
    const int kDissolves = 300; // 100 a scheme, standard deviation 8.2
    int iCounts[3] = {};
    for (int i = 0; i < kDissolves; i++) {
        g_bScreenshot = TRUE;
        g_iFade = 2;
        g_iFadeCount = 99;
        g_iThisTime = -1; // no scheme: the end must draw one
        ASSERT_TRUE(RunFrame());
        ASSERT_EQ(CurrentPhase(), Phase::Building);
        ASSERT_GE(g_iThisTime, 0);
        ASSERT_LT(g_iThisTime, 3);
        iCounts[g_iThisTime]++;
    }
    for (int i = 0; i < 3; i++) {
        EXPECT_GT(iCounts[i], 55) << "scheme " << i;
        EXPECT_LT(iCounts[i], 145) << "scheme " << i;
    }
}

// A cone without a target takes one in a frame with a chance of 1 in 50. Each component lies in -5 ... 5 with 0
// twice as likely as each other value (two signs of 0 ... 5), and x and y are drawn apart.
TEST_F(ChanceTest, ConesTakeANewTargetOneFrameInFiftyWithZeroTwiceAsLikely)
{
    const int kFrames = 10000; // 60000 chances: 1200 targets expected, standard deviation 34
    std::vector<POINT> vTargets;
    for (int iFrame = 0; iFrame < kFrames; iFrame++) {
        // A show whose fade count stands at -1 paints nothing: a cheap frame that still steers the cones. The
        // frame step alone, without the loop's turn around it, keeps the ten thousand frames quick.
        g_bScreenshot = TRUE;
        g_iFade = 0;
        g_iFadeCount = -1;
        g_iCounter = 0;
        for (int i = 0; i < SCENE_CONES; i++) {
            g_ptDest[i].x = NO_TARGET;
            g_pCone[i]->SetPosition(384, 284); // still, in the middle: no bounce cancels a new target
            g_pCone[i]->SetVelocity(0, 0);
        }
        GameCycle();
        for (const POINT& pt : g_ptDest)
            if (pt.x != NO_TARGET)
                vTargets.push_back(pt);
    }
    ASSERT_GT(vTargets.size(), 1030u);
    ASSERT_LT(vTargets.size(), 1370u);

    // 2400 components: 0 expected 400 times (deviation 18), each other value 200 times (deviation 14).
    int iCounts[11] = {};
    int iEqual = 0, iOpposite = 0;
    for (const POINT& pt : vTargets) {
        ASSERT_GE(pt.x, -5);
        ASSERT_LE(pt.x, 5);
        ASSERT_GE(pt.y, -5);
        ASSERT_LE(pt.y, 5);
        iCounts[pt.x + 5]++;
        iCounts[pt.y + 5]++;
        iEqual += pt.x == pt.y;
        iOpposite += pt.x == -pt.y;
    }
    double dPerValue = 2.0 * vTargets.size() / 12.0;
    for (int v = -5; v <= 5; v++) {
        double dExpected = v == 0 ? 2 * dPerValue : dPerValue;
        EXPECT_NEAR(iCounts[v + 5], dExpected, v == 0 ? 95 : 70) << "component " << v;
    }

    // Drawn apart, x and y agree with the chance 14 / 144 (about 117 of 1200, deviation 10), and so are opposite.
    double dAgree = vTargets.size() * 14.0 / 144.0;
    EXPECT_NEAR(iEqual, dAgree, 55);
    EXPECT_NEAR(iOpposite, dAgree, 55);
}

// The generator's draws, replayed from the clock in the order the scene makes them: at start the scheme, each
// cone's place (x, then y) as the sprites are made, then each cone's velocity (x, then y: +5 for an even draw),
// then each ball's scale; in each frame of the picture phases, for each cone in turn, one draw for a new target
// (after its steering, also when that has just reached the target), and when it gives one, x and y with a sign
// draw and a size draw each. The same clock must give the very same cones, not mirrored or swapped ones.
TEST(ChanceStartTest, TheDrawsAtStartAndInEachFrameReplayFromTheClock)
{
    const int kFrames = 280; // the reveal and the show, which draw nothing but the targets
    struct ConeState {
        POINT ptVelocity, ptDest;
    };
    for (DWORD dwClock : {1000u, 1007u, 31337u}) {
        SCOPED_TRACE("clock " + std::to_string(dwClock));
        // The saver's own run: its start, then frames with the cones kept in the middle, so that no bounce
        // cancels a target.
        ResetWorld(dwClock);
        ASSERT_TRUE(StartSaver());
        const int iScheme = g_iThisTime;
        std::vector<POINT> vPlaces, vVelocities;
        for (Sprite* pCone : g_pCone) {
            vPlaces.push_back({pCone->GetPosition().left, pCone->GetPosition().top});
            vVelocities.push_back(pCone->GetVelocity());
        }
        std::vector<float> vScales;
        for (const Ball& ball : g_bBalls)
            vScales.push_back(ball.fScaleY);
        ConeState start[SCENE_CONES];
        for (int i = 0; i < SCENE_CONES; i++)
            start[i] = {g_pCone[i]->GetVelocity(), g_ptDest[i]};
        std::vector<std::vector<ConeState>> vFrames;
        for (int iFrame = 0; iFrame < kFrames; iFrame++) {
            for (Sprite* pCone : g_pCone)
                pCone->SetPosition(384, 284);
            GameCycle();
            vFrames.emplace_back();
            for (int i = 0; i < SCENE_CONES; i++)
                vFrames.back().push_back({g_pCone[i]->GetVelocity(), g_ptDest[i]});
        }
        GameEnd();
        TestResetPlatform();

        // The same draws replayed.
        srand(dwClock);
        EXPECT_EQ(iScheme, rand() % 3);
        for (const POINT& pt : vPlaces) {
            const int x = rand() % 800;
            const int y = rand() % 600;
            EXPECT_EQ(pt.x, x);
            EXPECT_EQ(pt.y, y);
        }
        for (const POINT& pt : vVelocities) {
            const int x = (rand() & 1) == 0 ? 5 : -5;
            const int y = (rand() & 1) == 0 ? 5 : -5;
            EXPECT_EQ(pt.x, x);
            EXPECT_EQ(pt.y, y);
        }
        for (float fScale : vScales)
            ASSERT_EQ(fScale, static_cast<float>(1.0 + ((rand() % 10) - 5.0) / 100.0));

        auto fnComponent = [] {
            const bool bEven = (rand() & 1) == 0;
            return bEven ? rand() % 6 : -(rand() % 6);
        };
        auto fnToward = [](LONG v, LONG t) { return v < t ? v + 1 : (v > t ? v - 1 : v); };
        ConeState cones[SCENE_CONES];
        std::copy(start, start + SCENE_CONES, cones);
        int iTargets = 0;
        for (int iFrame = 0; iFrame < kFrames; iFrame++)
            for (int i = 0; i < SCENE_CONES; i++) {
                ConeState& c = cones[i];
                if (c.ptDest.x != -10) {
                    c.ptVelocity = {fnToward(c.ptVelocity.x, c.ptDest.x), fnToward(c.ptVelocity.y, c.ptDest.y)};
                    if (c.ptVelocity.x == c.ptDest.x && c.ptVelocity.y == c.ptDest.y)
                        c.ptDest.x = -10;
                }
                if (rand() % 50 == 0 && c.ptDest.x == -10) {
                    c.ptDest.x = fnComponent();
                    c.ptDest.y = fnComponent();
                    iTargets++;
                }
                const ConeState& got = vFrames[iFrame][i];
                ASSERT_EQ(got.ptVelocity.x, c.ptVelocity.x) << "frame " << iFrame << ", cone " << i;
                ASSERT_EQ(got.ptVelocity.y, c.ptVelocity.y) << "frame " << iFrame << ", cone " << i;
                ASSERT_EQ(got.ptDest.x, c.ptDest.x) << "frame " << iFrame << ", cone " << i;
                ASSERT_EQ(got.ptDest.y, c.ptDest.y) << "frame " << iFrame << ", cone " << i;
            }
        EXPECT_GT(iTargets, 5); // the replay compared targets drawn, not only their absence
    }
}

// The balls start at scales 0.95, 0.96, ..., 1.04, each about as often, growing. The tables of the start and of
// four further initialisations: 500 draws, 50 a value (deviation 6.7).
TEST_F(ChanceTest, BallsStartSpreadOverTenScales)
{
    int iCounts[10] = {};
    for (int iTables = 0; iTables < 5; iTables++) {
        if (iTables > 0)
            InitTables();
        for (const Ball& ball : g_bBalls) {
            int iStep = static_cast<int>(std::lround(ball.fScaleY * 100.0)) - 95;
            ASSERT_GE(iStep, 0) << ball.fScaleY;
            ASSERT_LT(iStep, 10) << ball.fScaleY;
            EXPECT_EQ(ball.fScaleY, static_cast<float>(1.0 + (iStep - 5.0) / 100.0)) << "not one of the ten scales";
            EXPECT_EQ(ball.fScaleDir, 1.0f);
            iCounts[iStep]++;
        }
    }
    for (int i = 0; i < 10; i++) {
        EXPECT_GT(iCounts[i], 16) << "scale " << 0.95 + i / 100.0;
        EXPECT_LT(iCounts[i], 84) << "scale " << 0.95 + i / 100.0;
    }
}

} // namespace
