// cycle_test.cpp — the frame cycle: the five phases and their lengths, the growth cadence, the reset that starts
// each cycle from the base, the wipe's squares and its end, give-ups in building and in a wipe, the cones'
// steering and the mouse counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "scene/Dudezez.h"
#include "testing/TestSeams.h"
#include "tests/scene/SceneTestSupport.h"

namespace {

struct PhaseRun {
    Phase phase;
    int iFrames;
};

std::string Describe(const std::vector<PhaseRun>& runs)
{
    std::string s;
    for (const PhaseRun& run : runs)
        s += std::string(PhaseName(run.phase)) + " " + std::to_string(run.iFrames) + ", ";
    return s;
}

class CycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetWorld(4242);
        ASSERT_TRUE(StartSaver());
    }
    void TearDown() override
    {
        GameEnd();
        TestResetPlatform();
    }

    // Runs frames, adding each to the run of the phase it started in.
    void RunFrames(int n, std::vector<PhaseRun>* pRuns)
    {
        for (int i = 0; i < n; i++) {
            Phase phase = CurrentPhase();
            if (pRuns->empty() || pRuns->back().phase != phase)
                pRuns->push_back({phase, 0});
            pRuns->back().iFrames++;
            GameCycle();
        }
    }

    // Straight into the last frame of a building phase.
    void JumpToEndOfBuilding()
    {
        g_bScreenshot = FALSE;
        g_iFade = 0;
        g_iCounter = 2099;
    }

    // Closes every strand and adds one open horizontal strand near the top, whose triangle cannot fit: the
    // next growth step gives up.
    void DoomNextGrowthStep()
    {
        int i = 0;
        for (; g_strStrands[i].iScheme != -1; i++)
            g_strStrands[i].bExtended = 1;
        g_strStrands[i] = {g_iThisTime, 2, 400, 50, 0, nullptr, nullptr, 2};
    }
};

// An undisturbed cycle is one in which no growth step gives up; whether one does depends on the growth variants
// drawn, and about one start in four meets a give-up in its first cycle. A start whose cycle is disturbed is
// left for the next clock, so the test holds whatever sequence the generator gives.
TEST_F(CycleTest, OneUndisturbedCycleRunsItsFivePhasesIn2700Frames)
{
    std::vector<PhaseRun> runs;
    std::vector<std::pair<Phase, int>> growthSteps;
    DWORD dwClock = 4242;
    for (;; dwClock++) {
        ASSERT_LT(dwClock, 4242u + 20) << "twenty starts in a row met a give-up in their first cycle";
        if (dwClock != 4242) {
            GameEnd();
            TestResetPlatform();
            ResetWorld(dwClock);
            ASSERT_TRUE(StartSaver());
        }
        runs.clear();
        growthSteps.clear();
        bool bGaveUp = false;
        for (int i = 0; i < 2700 && !bGaveUp; i++) {
            Phase phase = CurrentPhase();
            if (runs.empty() || runs.back().phase != phase)
                runs.push_back({phase, 0});
            runs.back().iFrames++;
            g_iFindSpotPass = -100; // a growth step sets it to 0 and counts from there
            GameCycle();
            if (g_iFindSpotPass != -100) {
                growthSteps.push_back({phase, g_iCounter});
                bGaveUp = g_iCounter == 2100; // a step that gives up sets the counter to building's end
            }
            if (i == 99) {
                EXPECT_EQ(UsedBalls(), 2) << "the reveal ends with the structure reset";
                EXPECT_EQ(g_iFadeCount, 0);
            }
        }
        if (!bGaveUp)
            break;
    }
    SCOPED_TRACE("clock " + std::to_string(dwClock));
    ASSERT_EQ(runs.size(), 5u) << Describe(runs);
    Phase phases[] = {Phase::Reveal, Phase::Show, Phase::Dissolve, Phase::Building, Phase::Wipe};
    int iLengths[] = {100, 200, 100, 2100, 200};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(runs[i].phase, phases[i]) << Describe(runs);
        EXPECT_EQ(runs[i].iFrames, iLengths[i]) << Describe(runs);
    }
    EXPECT_EQ(CurrentPhase(), Phase::Reveal);
    EXPECT_EQ(g_iFadeCount, 100); // the dissolve's end value, where the next reveal starts
    EXPECT_GE(g_iRandomScreenshot, 0);
    EXPECT_LT(g_iRandomScreenshot, 11);

    // Twenty steps in building at 100 ... 2000, and two unseen ones in the wipe.
    ASSERT_EQ(growthSteps.size(), 22u);
    for (int i = 0; i < 20; i++) {
        EXPECT_EQ(growthSteps[i].first, Phase::Building);
        EXPECT_EQ(growthSteps[i].second, 100 * (i + 1));
    }
    EXPECT_EQ(growthSteps[20].first, Phase::Wipe);
    EXPECT_EQ(growthSteps[20].second, 100);
    EXPECT_EQ(growthSteps[21].first, Phase::Wipe);
    EXPECT_EQ(growthSteps[21].second, 0) << "the wipe ends in the frame of its second growth step";
}

TEST_F(CycleTest, WipeSendsNineteenRowsThatDieTogetherAtTheir201stUpdate)
{
    JumpToEndOfBuilding();
    GameCycle();
    for (Sprite* pCone : g_pCone)
        EXPECT_TRUE(pCone->IsHidden());
    EXPECT_EQ(g_iCounter, 0);
    const std::vector<Sprite*>& sprites = EngineSprites();
    ASSERT_EQ(sprites.size(), 25u);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(sprites[i], g_pCone[i]);
    for (int row = 0; row < 19; row++) {
        Sprite* pSprite = sprites[6 + row];
        RECT rc = pSprite->GetPosition();
        bool bEven = row % 2 == 0;
        // One update has moved them 4 pixels already.
        EXPECT_EQ(rc.left, bEven ? 764 : 4) << "row " << row;
        EXPECT_EQ(rc.top, 32 * row);
        EXPECT_EQ(rc.right - rc.left, 32);
        EXPECT_EQ(rc.bottom - rc.top, 32);
        EXPECT_EQ(pSprite->GetVelocity().x, bEven ? -4 : 4);
        EXPECT_EQ(pSprite->GetVelocity().y, 0);
        EXPECT_EQ(pSprite->GetZOrder(), 1);
        EXPECT_EQ(SpritePicture(pSprite), nullptr);
        EXPECT_EQ(SpriteBoundsAction(pSprite), BA_DIE);
        RECT rcBounds = SpriteBounds(pSprite);
        EXPECT_EQ(rcBounds.right, 800);
        EXPECT_EQ(rcBounds.bottom, 600);
    }

    for (int i = 0; i < 199; i++)
        GameCycle();
    EXPECT_EQ(EngineSprites().size(), 25u);
    EXPECT_EQ(g_iCounter, 199);
    EXPECT_EQ(CurrentPhase(), Phase::Wipe);

    GameCycle();
    EXPECT_EQ(EngineSprites().size(), 6u);
    for (Sprite* pCone : g_pCone)
        EXPECT_FALSE(pCone->IsHidden());
    EXPECT_EQ(CurrentPhase(), Phase::Reveal);
    EXPECT_EQ(g_iCounter, 0);
    EXPECT_EQ(g_iFadeCount, 100);
}

TEST_F(CycleTest, GiveUpDuringBuildingStartsTheWipeOnTheNextFrame)
{
    g_bScreenshot = FALSE;
    g_iFade = 0;
    g_iCounter = 99;
    DoomNextGrowthStep();
    GameCycle();
    EXPECT_EQ(g_iCounter, 2100);
    EXPECT_EQ(CurrentPhase(), Phase::Building);
    GameCycle();
    EXPECT_EQ(CurrentPhase(), Phase::Wipe);
    EXPECT_EQ(g_iCounter, 0);
    EXPECT_EQ(EngineSprites().size(), 25u);
}

TEST_F(CycleTest, GiveUpDuringAWipeGivesADoubleWipeAndARevealFromZero)
{
    std::vector<PhaseRun> runs;
    JumpToEndOfBuilding();
    RunFrames(100, &runs); // the wipe starts in frame 1; its counter reads 99
    ASSERT_EQ(g_iCounter, 99);
    DoomNextGrowthStep();
    RunFrames(1, &runs); // frame 101, counter 100: the step gives up
    EXPECT_EQ(g_iCounter, 2100);
    RunFrames(1, &runs); // frame 102: the second wipe, over cones already hidden
    EXPECT_EQ(g_iCounter, 0);
    EXPECT_EQ(EngineSprites().size(), 6u + 19u + 19u);

    RunFrames(99, &runs); // frame 201: the first wipe's rows die
    EXPECT_EQ(EngineSprites().size(), 25u);
    EXPECT_EQ(CurrentPhase(), Phase::Reveal);
    EXPECT_EQ(g_iFadeCount, 100);

    RunFrames(101, &runs); // frames 202-301 reveal, 302 show: the second wipe's rows die
    EXPECT_EQ(EngineSprites().size(), 6u);
    EXPECT_EQ(CurrentPhase(), Phase::Reveal);
    EXPECT_EQ(g_iFadeCount, 0);

    RunFrames(1, &runs); // frame 303: a reveal that ends at once, at -1, with a second reset
    EXPECT_EQ(CurrentPhase(), Phase::Show);
    EXPECT_EQ(g_iFadeCount, -1);
    EXPECT_EQ(UsedBalls(), 2);

    RunFrames(200 + 101 + 1, &runs);
    std::vector<PhaseRun> expected = {{Phase::Building, 1},   {Phase::Wipe, 200},  {Phase::Reveal, 100},
                                      {Phase::Show, 1},       {Phase::Reveal, 1},  {Phase::Show, 200},
                                      {Phase::Dissolve, 101}, {Phase::Building, 1}};
    ASSERT_EQ(runs.size(), expected.size()) << Describe(runs);
    for (size_t i = 0; i < expected.size(); i++) {
        EXPECT_EQ(runs[i].phase, expected[i].phase) << Describe(runs);
        EXPECT_EQ(runs[i].iFrames, expected[i].iFrames) << Describe(runs);
    }
    EXPECT_EQ(g_iFadeCount, 100);
}

// The target (0, 0) is the sixth cone's own from the program's start; nothing here sets it.
TEST_F(CycleTest, SixthConeSlowsToAStandstillInFiveFrames)
{
    for (Sprite* pCone : g_pCone)
        pCone->SetPosition(384, 284); // far from every edge: no bounce cancels the target
    for (int iFrame = 1; iFrame <= 5; iFrame++) {
        GameCycle();
        POINT v = g_pCone[5]->GetVelocity();
        EXPECT_EQ(std::abs(v.x), 5 - iFrame) << "frame " << iFrame;
        EXPECT_EQ(std::abs(v.y), 5 - iFrame) << "frame " << iFrame;
    }
}

// The reset at the end of every reveal brings the structure back to its base, so each cycle grows afresh. The
// first cycle's reset finds the base alone already; the second one's has a grown structure to clear.
TEST_F(CycleTest, SecondCycleGrowsFromTheBaseAgain)
{
    auto runUntil = [](Phase phase, int iLimit) {
        for (int i = 0; i < iLimit && CurrentPhase() != phase; i++)
            if (!RunFrame())
                return false;
        return CurrentPhase() == phase;
    };
    ASSERT_TRUE(runUntil(Phase::Building, 401));
    for (int i = 0; i < 300; i++)
        ASSERT_TRUE(RunFrame());
    ASSERT_EQ(CurrentPhase(), Phase::Building); // three steps from the base cannot give up
    g_iCounter = 2099;                          // the rest of the building phase
    ASSERT_TRUE(runUntil(Phase::Wipe, 2));
    ASSERT_TRUE(runUntil(Phase::Reveal, 201));
    int iGrown = UsedBalls();
    ASSERT_GT(iGrown, 2) << "the first step, above the base, always succeeds";
    for (int i = 0; i < 99; i++)
        ASSERT_TRUE(RunFrame());
    ASSERT_EQ(CurrentPhase(), Phase::Reveal);
    EXPECT_EQ(UsedBalls(), iGrown) << "the structure stays until the reveal ends";

    ASSERT_TRUE(RunFrame()); // the reveal's last frame
    ASSERT_EQ(CurrentPhase(), Phase::Show);
    EXPECT_EQ(UsedBalls(), 2);
    EXPECT_EQ(UsedStrands(), 1);
    EXPECT_EQ(g_strStrands[0].bExtended, 0) << "the base is open again";
    EXPECT_EQ(g_strStrands[0].iX, 368);
    EXPECT_EQ(g_bBalls[0].iX, 355);
    EXPECT_EQ(g_bBalls[1].iX, 476);

    // The second building phase's first step builds the triangle above the base, as the first one's did.
    ASSERT_TRUE(runUntil(Phase::Building, 301));
    for (int i = 0; i < 100 && g_iCounter < 100; i++)
        ASSERT_TRUE(RunFrame());
    ASSERT_EQ(g_iCounter, 100);
    EXPECT_EQ(UsedStrands(), 3);
    EXPECT_EQ(UsedBalls(), 3);
    EXPECT_EQ(g_strStrands[1].iKind, 1);
    EXPECT_EQ(g_strStrands[1].iX, 318);
    EXPECT_EQ(g_strStrands[1].iY, 466);
    EXPECT_EQ(g_bBalls[2].iX, 416);
    EXPECT_EQ(g_bBalls[2].iY, 460);
    EXPECT_EQ(g_bBalls[2].iScheme, g_iThisTime);
}

// The wipe's squares are the half shade (alpha 127 of 255): laid over white, each leaves 128.
TEST_F(CycleTest, WipeSquaresAreTheHalfShade)
{
    JumpToEndOfBuilding();
    ASSERT_TRUE(RunFrame());
    ASSERT_EQ(CurrentPhase(), Phase::Wipe);
    const std::vector<Sprite*>& sprites = EngineSprites();
    ASSERT_EQ(sprites.size(), 25u);
    HDC hDC = NewFrameDC();
    for (size_t i = 6; i < sprites.size(); i++) {
        PatBlt(hDC, 0, 0, 800, 600, WHITENESS);
        sprites[i]->Draw(hDC);
        RECT rc = sprites[i]->GetPosition();
        // The last row hangs 8 pixels below the frame: its points stay on the frame.
        for (POINT pt : {POINT{rc.left, rc.top}, POINT{rc.left + 16, rc.top + 16}, POINT{rc.right - 1, rc.top + 23}}) {
            COLORREF cr = GetPixel(hDC, pt.x, pt.y);
            EXPECT_NEAR(GetRValue(cr), 128, 1) << "row " << i - 6;
            EXPECT_EQ(GetRValue(cr), GetGValue(cr)) << "row " << i - 6;
            EXPECT_EQ(GetRValue(cr), GetBValue(cr)) << "row " << i - 6;
        }
        EXPECT_EQ(GetPixel(hDC, rc.right, rc.top), RGB(255, 255, 255)) << "row " << i - 6;
    }
    DeleteFrameDC(hDC);
}

// The wipe ends in the frame whose copy has just gone to the window; the end then clears the window to black,
// which stays until the next frame's copy.
TEST_F(CycleTest, WipeEndLeavesTheWindowBlackUntilTheNextFrame)
{
    auto windowPixels = [] {
        std::vector<unsigned char> vRgba;
        int iWidth = 0, iHeight = 0;
        EXPECT_TRUE(TestCaptureWindowRgba(g_pGame->GetWindow(), vRgba, iWidth, iHeight));
        EXPECT_EQ(iWidth, 800);
        EXPECT_EQ(iHeight, 600);
        return vRgba;
    };
    auto nonBlack = [](const std::vector<unsigned char>& vRgba) {
        size_t n = 0;
        for (size_t i = 0; i + 3 < vRgba.size(); i += 4)
            n += vRgba[i] != 0 || vRgba[i + 1] != 0 || vRgba[i + 2] != 0;
        return n;
    };

    JumpToEndOfBuilding();
    for (int i = 0; i < 200; i++)
        ASSERT_TRUE(RunFrame());
    ASSERT_EQ(CurrentPhase(), Phase::Wipe);
    ASSERT_EQ(EngineSprites().size(), 25u);

    // A white buffer: what the last wipe frame copies to the window is then white almost everywhere.
    PatBlt(g_hOffscreenDC, 0, 0, 800, 600, WHITENESS);
    ASSERT_TRUE(RunFrame());
    ASSERT_EQ(CurrentPhase(), Phase::Reveal);
    ASSERT_EQ(EngineSprites().size(), 6u);
    EXPECT_EQ(nonBlack(windowPixels()), 0u) << "pixels of the window left uncleared";
    EXPECT_EQ(GetPixel(g_hOffscreenDC, 400, 300), RGB(255, 255, 255)) << "the buffer keeps its picture";

    ASSERT_TRUE(RunFrame()); // the reveal's first band, and the copy of the whole buffer
    std::vector<unsigned char> vWindow = windowPixels();
    EXPECT_GT(nonBlack(vWindow), 400000u);
    size_t uAt = (300 * 800 + 400) * 4;
    EXPECT_EQ(RGB(vWindow[uAt], vWindow[uAt + 1], vWindow[uAt + 2]), GetPixel(g_hOffscreenDC, 400, 300));
}

// GameStart handed the cones' targets to Sprite: one cone's bounce cancels all six, and only their x. The
// targets lie far from every velocity, so that no steering could have reached one by then.
TEST_F(CycleTest, OneConeBouncingCancelsEveryConesTarget)
{
    for (Sprite* pCone : g_pCone) {
        pCone->SetPosition(384, 284);
        pCone->SetVelocity(5, 5);
    }
    for (POINT& pt : g_ptDest)
        pt = {-5, -5};
    GameCycle();
    for (int i = 0; i < 6; i++)
        ASSERT_EQ(g_ptDest[i].x, -5) << "no bounce yet, cone " << i;

    g_pCone[4]->SetPosition(0, 284);
    g_pCone[4]->SetVelocity(-5, 0);
    GameCycle();
    EXPECT_GT(g_pCone[4]->GetVelocity().x, 0) << "the cone bounced off the left edge";
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(g_ptDest[i].x, -10) << "cone " << i;
        EXPECT_EQ(g_ptDest[i].y, -5) << "cone " << i;
    }
}

// Each frame moves each component one step toward the target; a component that has arrived stays, and the
// target is given up only once both have arrived.
TEST_F(CycleTest, SteeringReachesATargetOverSeveralFramesOneAxisFirst)
{
    g_pCone[2]->SetVelocity(-5, 4);
    g_ptDest[2] = {3, 2};
    for (int iFrame = 1; iFrame <= 8; iFrame++) {
        for (Sprite* pCone : g_pCone)
            pCone->SetPosition(384, 284); // in the middle: no bounce cancels the target
        GameCycle();
        const POINT ptWant = {std::min(-5 + iFrame, 3), std::max(4 - iFrame, 2)};
        EXPECT_EQ(g_pCone[2]->GetVelocity().x, ptWant.x) << "frame " << iFrame;
        EXPECT_EQ(g_pCone[2]->GetVelocity().y, ptWant.y) << "frame " << iFrame;
        if (iFrame < 8) {
            EXPECT_EQ(g_ptDest[2].x, 3) << "frame " << iFrame;
            EXPECT_EQ(g_ptDest[2].y, 2) << "frame " << iFrame;
        }
    }
    EXPECT_EQ(g_ptDest[2].x, -10);
}

// Targets drawn over many frames lie in -5 ... 5 on both axes, and all eleven values come up.
TEST_F(CycleTest, SteeringDrawsTargetsInRange)
{
    bool bSeen[11] = {};
    for (int i = 0; i < 4000; i++) {
        for (Sprite* pCone : g_pCone)
            pCone->SetPosition(384, 284);
        GameCycle();
        for (const POINT& pt : g_ptDest) {
            if (pt.x == -10)
                continue;
            ASSERT_GE(pt.x, -5);
            ASSERT_LE(pt.x, 5);
            ASSERT_GE(pt.y, -5);
            ASSERT_LE(pt.y, 5);
            bSeen[pt.x + 5] = true;
        }
    }
    for (int i = 0; i < 11; i++)
        EXPECT_TRUE(bSeen[i]) << "target x " << i - 5;
}

// The count runs over the whole saver's life; a new start counts from zero again.
TEST(MouseMoveTest, TwentiethMoveEndsTheSaverAndANewStartCountsAfresh)
{
    for (int iStart = 1; iStart <= 2; iStart++) {
        ResetSceneState();
        for (int i = 1; i <= 19; i++)
            ASSERT_FALSE(MouseMove(123 * i, 7)) << "start " << iStart << ", move " << i;
        EXPECT_TRUE(MouseMove(0, 0)) << "start " << iStart;
        EXPECT_TRUE(MouseMove(5, 5)) << "start " << iStart;
    }
}

TEST(SpriteCollisionTest, TouchingSpritesPassThrough)
{
    RECT rcBounds = {0, 0, 800, 600};
    Sprite a(static_cast<HICON>(nullptr), 32, 32, rcBounds, BA_DIE);
    Sprite b(static_cast<HICON>(nullptr), 32, 32, rcBounds, BA_DIE);
    a.SetPosition(100, 100);
    b.SetPosition(110, 110);
    ASSERT_TRUE(a.TestCollision(&b));
    EXPECT_EQ(SpriteCollision(&a, &b), FALSE);
}

} // namespace
