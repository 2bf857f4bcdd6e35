// growth_test.cpp — the structure's tables and its growth: the base, the first triangles, the overlap and frame
// tests, the rollback, the give-up and the reset.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "scene/Dudezez.h"
#include "tests/scene/SceneTestSupport.h"

namespace {

// A seed whose first rand() values have the given lowest bits, so that a test can pick growth variants.
unsigned SeedWithParities(std::initializer_list<int> parities)
{
    for (unsigned uSeed = 1;; uSeed++) {
        srand(uSeed);
        bool bMatch = true;
        for (int iParity : parities)
            bMatch = bMatch && (rand() & 1) == iParity;
        if (bMatch) {
            srand(uSeed);
            return uSeed;
        }
    }
}

class GrowthTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSceneState();
        g_rcBounds = {0, 0, 800, 600};
        srand(7);
        InitTables();
    }

    void Step()
    {
        g_iFindSpotPass = 0;
        AddBall();
    }

    // A table of one open horizontal base at (x, y) whose triangle's ball lands at (x + 48, y - 108), with the
    // base's own balls far from it.
    void OnlyHorizontalBase(int x, int y)
    {
        ResetSceneState();
        g_bBalls[0] = {1, 100, 300, 1.0f, 1.0f};
        g_bBalls[1] = {1, 700, 300, 1.0f, 1.0f};
        g_strStrands[0] = {1, 2, x, y, 0, &g_bBalls[0], &g_bBalls[1], 2};
    }
};

TEST_F(GrowthTest, InitialisationLaysTheBaseAndFreesTheRest)
{
    EXPECT_EQ(UsedBalls(), 2);
    EXPECT_EQ(UsedStrands(), 1);
    EXPECT_EQ(g_bBalls[0].iScheme, 1);
    EXPECT_EQ(g_bBalls[0].iX, 355);
    EXPECT_EQ(g_bBalls[0].iY, 568);
    EXPECT_EQ(g_bBalls[1].iX, 476);
    EXPECT_EQ(g_bBalls[1].iY, 568);
    const Strand& base = g_strStrands[0];
    EXPECT_EQ(base.iScheme, 1);
    EXPECT_EQ(base.iKind, 2);
    EXPECT_EQ(base.iX, 368);
    EXPECT_EQ(base.iY, 568);
    EXPECT_EQ(base.bExtended, 0);
    EXPECT_EQ(base.pBallA, &g_bBalls[0]);
    EXPECT_EQ(base.pBallB, &g_bBalls[1]);
    EXPECT_EQ(base.iDirection, 2);
    // Every ball starts somewhere in 0.95 ... 1.04 of its breathing, growing.
    for (const Ball& ball : g_bBalls) {
        EXPECT_GE(ball.fScaleY, 0.95f - 1e-6f);
        EXPECT_LE(ball.fScaleY, 1.04f + 1e-6f);
        EXPECT_EQ(ball.fScaleDir, 1.0f);
    }
}

TEST_F(GrowthTest, FirstStepBuildsTheTriangleAboveTheBase)
{
    g_iThisTime = 2;
    Step();
    ASSERT_EQ(UsedStrands(), 3);
    ASSERT_EQ(UsedBalls(), 3);
    EXPECT_EQ(g_strStrands[0].bExtended, 1);

    const Strand& rising = g_strStrands[1];
    EXPECT_EQ(rising.iScheme, 2);
    EXPECT_EQ(rising.iKind, 1);
    EXPECT_EQ(rising.iX, 318);
    EXPECT_EQ(rising.iY, 466);
    EXPECT_EQ(rising.iDirection, 6);
    EXPECT_EQ(rising.bExtended, 0);

    const Strand& falling = g_strStrands[2];
    EXPECT_EQ(falling.iScheme, 2);
    EXPECT_EQ(falling.iKind, 0);
    EXPECT_EQ(falling.iX, 418);
    EXPECT_EQ(falling.iY, 466);
    EXPECT_EQ(falling.iDirection, 4);

    EXPECT_EQ(g_bBalls[2].iScheme, 2);
    EXPECT_EQ(g_bBalls[2].iX, 416);
    EXPECT_EQ(g_bBalls[2].iY, 460);
    EXPECT_EQ(g_iFindSpotPass, 1);
}

TEST_F(GrowthTest, SecondStepLeftOfTheRisingStrandSucceeds)
{
    Step();
    SeedWithParities({0});
    Step();
    EXPECT_EQ(g_strStrands[1].bExtended, 1);
    ASSERT_EQ(UsedStrands(), 5);
    EXPECT_EQ(g_strStrands[3].iKind, 2);
    EXPECT_EQ(g_strStrands[3].iX, 304);
    EXPECT_EQ(g_strStrands[3].iY, 461);
    EXPECT_EQ(g_strStrands[4].iKind, 0);
    EXPECT_EQ(g_strStrands[4].iX, 290);
    EXPECT_EQ(g_strStrands[4].iY, 466);
    ASSERT_EQ(UsedBalls(), 4);
    EXPECT_EQ(g_bBalls[3].iX, 291);
    EXPECT_EQ(g_bBalls[3].iY, 461);
}

TEST_F(GrowthTest, SecondStepCollisionClosesTheRisingStrandAndRetriesOnTheFallingOne)
{
    Step();
    // Right of the rising strand: the ball would land at (476, 565), 3 pixels from ball 1. Then right of the
    // falling strand: it lands at (542, 461).
    SeedWithParities({1, 0});
    Step();
    EXPECT_EQ(g_iFindSpotPass, 2);
    EXPECT_EQ(g_strStrands[1].bExtended, 1); // closed for good by the collision
    EXPECT_EQ(g_strStrands[2].bExtended, 1);
    ASSERT_EQ(UsedStrands(), 5);
    EXPECT_EQ(g_strStrands[3].iKind, 2);
    EXPECT_EQ(g_strStrands[3].iX, 432);
    EXPECT_EQ(g_strStrands[3].iY, 461);
    EXPECT_EQ(g_strStrands[3].iDirection, 2);
    EXPECT_EQ(g_strStrands[4].iKind, 1);
    EXPECT_EQ(g_strStrands[4].iX, 446);
    EXPECT_EQ(g_strStrands[4].iY, 466);
    EXPECT_EQ(g_strStrands[4].iDirection, 3);
    ASSERT_EQ(UsedBalls(), 4);
    EXPECT_EQ(g_bBalls[3].iX, 542);
    EXPECT_EQ(g_bBalls[3].iY, 461);
}

TEST_F(GrowthTest, BothSidesCollidingLeaveNothingAddedAndNoGiveUp)
{
    Step();
    // Right of the rising strand collides with ball 1, left of the falling one with ball 0 (355, 565).
    SeedWithParities({1, 1});
    g_iCounter = 300;
    Step();
    EXPECT_EQ(UsedStrands(), 3);
    EXPECT_EQ(UsedBalls(), 3);
    EXPECT_EQ(g_strStrands[1].bExtended, 1);
    EXPECT_EQ(g_strStrands[2].bExtended, 1);
    EXPECT_EQ(g_iCounter, 300);
    // The freed records keep what they held; only their scheme marks them free.
    EXPECT_EQ(g_bBalls[3].iScheme, -1);
    EXPECT_EQ(g_bBalls[3].iX, 355);
    EXPECT_EQ(g_bBalls[3].iY, 565);
}

TEST(BallCloseTo, ThresholdIsStrictlyEightPixels)
{
    struct Case {
        int dx, dy;
        bool bClose;
    } cases[] = {
        {8, 0, false}, {0, -8, false}, {7, 3, true},  {-7, 3, true},       {7, 4, false},
        {0, 0, true},  {5, 6, true},   {6, 6, false}, {INT_MAX, 0, false},
    };
    for (const Case& c : cases) {
        Ball a = {1, 0, 0, 1.0f, 1.0f};
        Ball b = {2, c.dx, c.dy, 0.5f, -1.0f};
        if (c.dx == INT_MAX)
            a.iX = INT_MIN; // a difference that does not fit 32 bits
        EXPECT_EQ(a.CloseTo(b) != 0, c.bClose) << c.dx << ", " << c.dy;
    }
}

TEST_F(GrowthTest, FrameEdgesAreInside)
{
    struct Case {
        int x, y;
        bool bInside;
    } cases[] = {
        {800, 300, true}, {801, 300, false}, {0, 300, true}, {-1, 300, false},
        {400, 600, true}, {400, 601, false}, {400, 0, true}, {400, -1, false},
    };
    for (const Case& c : cases) {
        OnlyHorizontalBase(c.x - 48, c.y + 108);
        g_iCounter = 500;
        Step();
        if (c.bInside) {
            EXPECT_EQ(UsedBalls(), 3) << c.x << ", " << c.y;
            EXPECT_EQ(g_bBalls[2].iX, c.x);
            EXPECT_EQ(g_bBalls[2].iY, c.y);
            EXPECT_EQ(g_iCounter, 500);
        } else {
            // A horizontal base fails the same way every time: the step gives up after 21 attempts.
            EXPECT_EQ(UsedBalls(), 2) << c.x << ", " << c.y;
            EXPECT_EQ(UsedStrands(), 1);
            EXPECT_EQ(g_strStrands[0].bExtended, 0);
            EXPECT_EQ(g_iCounter, 2100);
            EXPECT_EQ(g_iFindSpotPass, 22);
        }
    }
}

TEST_F(GrowthTest, EachEarlierBallIsTestedForOverlapFirstAndFrameSecond)
{
    // Ball 0 overlaps the new ball's place just above the top: a collision, which closes the base for good.
    OnlyHorizontalBase(352, 107); // the new ball lands at (400, -1)
    g_bBalls[0] = {1, 400, 3, 1.0f, 1.0f};
    Step();
    EXPECT_EQ(g_iFindSpotPass, 2); // the retry finds no open strand
    EXPECT_EQ(g_strStrands[0].bExtended, 1);
    EXPECT_EQ(g_iCounter, 0);
    EXPECT_EQ(UsedBalls(), 2);

    // Ball 1 overlaps, but ball 0 comes first and does not: the frame test fails there, the base is offered
    // again, and the step gives up.
    OnlyHorizontalBase(352, 107);
    g_bBalls[1] = {1, 400, 3, 1.0f, 1.0f};
    Step();
    EXPECT_EQ(g_iFindSpotPass, 22);
    EXPECT_EQ(g_strStrands[0].bExtended, 0);
    EXPECT_EQ(g_iCounter, 2100);
}

TEST_F(GrowthTest, NoOpenStrandAddsNothingAndDoesNotGiveUp)
{
    Step();
    for (Strand& strand : g_strStrands)
        if (strand.iScheme != -1)
            strand.bExtended = 1;
    g_iCounter = 700;
    Step();
    EXPECT_EQ(UsedStrands(), 3);
    EXPECT_EQ(UsedBalls(), 3);
    EXPECT_EQ(g_iCounter, 700);
    EXPECT_EQ(g_iFindSpotPass, 1);
}

TEST_F(GrowthTest, PassLimitGivesUpOnTheTwentySecondCall)
{
    OnlyHorizontalBase(400, 600); // a triangle that fits
    g_iFindSpotPass = 20;         // the 21st attempt still runs
    g_iCounter = 900;
    AddBall();
    EXPECT_EQ(g_iFindSpotPass, 21);
    EXPECT_EQ(UsedBalls(), 3);
    EXPECT_EQ(g_iCounter, 900);

    OnlyHorizontalBase(400, 600);
    g_iFindSpotPass = 21; // the 22nd call gives up and touches nothing else
    AddBall();
    EXPECT_EQ(g_iFindSpotPass, 22);
    EXPECT_EQ(g_iCounter, 2100);
    EXPECT_EQ(UsedBalls(), 2);
    EXPECT_EQ(g_strStrands[0].bExtended, 0);
}

TEST_F(GrowthTest, FullTablesTakeNoTriangle)
{
    // Strands up to index 98 in use: the second new strand would fall behind the table's end.
    for (int i = 1; i < SCENE_TABLE_SIZE - 1; i++)
        g_strStrands[i] = {1, 2, 10, 10, 1, nullptr, nullptr, 2};
    Step();
    EXPECT_EQ(g_strStrands[SCENE_TABLE_SIZE - 1].iScheme, -1);
    EXPECT_EQ(g_strStrands[0].bExtended, 0);
    EXPECT_EQ(UsedBalls(), 2);

    // Every ball record in use.
    InitTables();
    for (int i = 2; i < SCENE_TABLE_SIZE; i++)
        g_bBalls[i] = {1, 5 * i, 10, 1.0f, 1.0f};
    Step();
    EXPECT_EQ(UsedStrands(), 1);
    EXPECT_EQ(g_strStrands[0].bExtended, 0);
    EXPECT_EQ(g_iCounter, 0);
}

TEST_F(GrowthTest, ResetKeepsOnlyTheBaseWhateverTheSchemeAndKeepsBreathing)
{
    g_iThisTime = 2;
    for (int i = 0; i < 6; i++)
        Step();
    ASSERT_GT(UsedBalls(), 3);
    g_bBalls[2].fScaleY = 1.17f;
    g_bBalls[2].fScaleDir = -1.0f;
    g_strStrands[3].pBallA = &g_bBalls[7];

    ResetStructure();
    EXPECT_EQ(UsedBalls(), 2);
    EXPECT_EQ(UsedStrands(), 1);
    EXPECT_EQ(g_strStrands[0].iScheme, 1);
    EXPECT_EQ(g_strStrands[0].bExtended, 0);
    EXPECT_EQ(g_strStrands[0].iX, 368);
    EXPECT_EQ(g_bBalls[0].iScheme, 1);
    EXPECT_EQ(g_bBalls[1].iScheme, 1);
    for (int i = 1; i < SCENE_TABLE_SIZE; i++) {
        EXPECT_EQ(g_strStrands[i].iKind, -1);
        EXPECT_EQ(g_strStrands[i].iX, -1);
        EXPECT_EQ(g_strStrands[i].bExtended, 0);
    }
    EXPECT_EQ(g_strStrands[3].pBallA, &g_bBalls[7]);
    EXPECT_EQ(g_bBalls[2].iX, -1);
    EXPECT_EQ(g_bBalls[2].fScaleY, 1.17f);
    EXPECT_EQ(g_bBalls[2].fScaleDir, -1.0f);

    // The next step builds the first triangle again, into the used record with its breathing.
    g_iThisTime = 0;
    Step();
    EXPECT_EQ(g_bBalls[2].iX, 416);
    EXPECT_EQ(g_bBalls[2].iScheme, 0);
    EXPECT_EQ(g_bBalls[2].fScaleY, 1.17f);
}

} // namespace
