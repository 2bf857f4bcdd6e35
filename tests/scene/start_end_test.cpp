// start_end_test.cpp — the saver's start and end: engine, buffer, display mode, window placement, cones and
// tables after start; a failed display change; freeing everything, twice and without an engine.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Entry.h"
#include "scene/Dudezez.h"
#include "testing/TestSeams.h"
#include "tests/scene/SceneTestSupport.h"
#include <windows.h>

namespace {

class StartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetWorld(31337);
        ASSERT_TRUE(StartSaver());
    }
    void TearDown() override
    {
        GameEnd();
        TestResetPlatform();
    }
};

TEST_F(StartTest, EngineRunsAt70FramesASecondOverTheWholeScreen)
{
    EXPECT_EQ(g_pGame, GameEngine::GetEngine());
    EXPECT_EQ(g_pGame->GetFrameDelay(), 14);
    EXPECT_EQ(g_hInstance, GetModuleHandleA(nullptr));
    EXPECT_EQ(g_iWidth, 800);
    EXPECT_EQ(g_iHeight, 600);
    EXPECT_EQ(g_rcBounds.left, 0);
    EXPECT_EQ(g_rcBounds.top, 0);
    EXPECT_EQ(g_rcBounds.right, 800);
    EXPECT_EQ(g_rcBounds.bottom, 600);
    EXPECT_GE(g_iThisTime, 0);
    EXPECT_LT(g_iThisTime, 3);

    DEVMODEA dm = {};
    dm.dmSize = 148;
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &dm));
    EXPECT_EQ(dm.dmPelsWidth, 800u);
    EXPECT_EQ(dm.dmPelsHeight, 600u);

    // The client area lies exactly on the screen; caption and frame are outside it.
    RECT rcWindow;
    ASSERT_TRUE(GetWindowRect(g_pGame->GetWindow(), &rcWindow));
    int cx = GetSystemMetrics(SM_CXFIXEDFRAME);
    int cy = GetSystemMetrics(SM_CYFIXEDFRAME);
    int c = GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(rcWindow.left, -cx);
    EXPECT_EQ(rcWindow.top, -c - cy);
    EXPECT_EQ(rcWindow.right, 800 + cx);
    EXPECT_EQ(rcWindow.bottom, 600 + cy);
    RECT rcClient;
    ASSERT_TRUE(GetClientRect(g_pGame->GetWindow(), &rcClient));
    EXPECT_EQ(rcClient.right, 800);
    EXPECT_EQ(rcClient.bottom, 600);
}

TEST_F(StartTest, BufferStartsBlackAndTheWindowTookTheFirstPaint)
{
    EXPECT_FALSE(g_bStarting);
    ASSERT_NE(g_hOffscreenDC, nullptr);
    for (int y : {0, 1, 299, 599})
        for (int x : {0, 400, 799})
            EXPECT_EQ(GetPixel(g_hOffscreenDC, x, y), RGB(0, 0, 0)) << x << ", " << y;
}

TEST_F(StartTest, SixConesMoveDiagonallyInTheOrderOfTheirPictures)
{
    const std::vector<Sprite*>& sprites = EngineSprites();
    ASSERT_EQ(sprites.size(), 6u);
    Bitmap* pPictures[] = {g_icRed, g_icGreen, g_icBlue, g_icYellow, g_icPurple, g_icTurq};
    for (int i = 0; i < 6; i++) {
        ASSERT_EQ(sprites[i], g_pCone[i]);
        EXPECT_EQ(SpritePicture(g_pCone[i]), pPictures[i]);
        EXPECT_NE(pPictures[i], nullptr);
        EXPECT_EQ(SpriteBoundsAction(g_pCone[i]), BA_BOUNCE);
        RECT rcBounds = SpriteBounds(g_pCone[i]);
        EXPECT_EQ(rcBounds.right, 800);
        EXPECT_EQ(rcBounds.bottom, 600);
        POINT v = g_pCone[i]->GetVelocity();
        EXPECT_TRUE(v.x == 5 || v.x == -5) << "cone " << i;
        EXPECT_TRUE(v.y == 5 || v.y == -5) << "cone " << i;
        EXPECT_FALSE(g_pCone[i]->IsHidden());
        EXPECT_EQ(g_pCone[i]->GetCounter(), 0);
    }
    // The white, black and green cones are the balls of schemes 0, 1 and 2.
    EXPECT_EQ(SpritePicture(g_pCone[1]), g_icGreen);
    EXPECT_EQ(SpritePicture(g_pCone[2]), g_icBlue);
    EXPECT_EQ(SpritePicture(g_pCone[3]), g_icYellow);
}

// What the saver opens with, read from the program: the reveal of picture 6, five cones without a target and
// the sixth with (0, 0), no mouse movement counted. A second start in the same process opens the same way.
TEST_F(StartTest, EveryStartOpensWithTheRevealOfPictureSix)
{
    for (int iStart = 1; iStart <= 2; iStart++) {
        EXPECT_EQ(g_iCounter, 0) << "start " << iStart;
        EXPECT_EQ(g_iRandomScreenshot, 6) << "start " << iStart;
        EXPECT_TRUE(g_bScreenshot) << "start " << iStart;
        EXPECT_EQ(g_iFade, 1) << "start " << iStart;
        EXPECT_EQ(g_iFadeCount, 100) << "start " << iStart;
        EXPECT_EQ(g_iFindSpotPass, 0) << "start " << iStart;
        EXPECT_EQ(g_iMouseMoves, 0) << "start " << iStart;
        for (int i = 0; i < 6; i++) {
            POINT ptExpected = i < 5 ? POINT{-10, -10} : POINT{0, 0};
            EXPECT_EQ(g_ptDest[i].x, ptExpected.x) << "start " << iStart << ", cone " << i;
            EXPECT_EQ(g_ptDest[i].y, ptExpected.y) << "start " << iStart << ", cone " << i;
        }
        if (iStart == 2)
            break;

        // Into the building phase, with targets drawn and moves counted; then the end, and a start on the
        // platform alone brought back: the scene must bring itself back.
        for (int i = 0; i < 450; i++)
            ASSERT_TRUE(RunFrame()) << "frame " << i + 1;
        ASSERT_EQ(CurrentPhase(), Phase::Building);
        for (int i = 0; i < 5; i++)
            MouseMove(0, 0);
        GameEnd();
        TestResetPlatform();
        TestRecordMessageBoxes(true);
        TestClockEnable(4711);
        ASSERT_TRUE(StartSaver());
    }
}

TEST_F(StartTest, TablesHoldTheBaseStructure)
{
    EXPECT_EQ(g_bBalls[0].iX, 355);
    EXPECT_EQ(g_bBalls[1].iX, 476);
    EXPECT_EQ(g_bBalls[1].iY, 568);
    EXPECT_EQ(g_bBalls[2].iScheme, -1);
    EXPECT_EQ(g_strStrands[0].iX, 368);
    EXPECT_EQ(g_strStrands[1].iScheme, -1);
}

TEST_F(StartTest, EndFreesEverythingOnceEvenWhenCalledTwice)
{
    GameEnd();
    EXPECT_EQ(g_pGame, nullptr);
    EXPECT_EQ(g_hOffscreenDC, nullptr);
    EXPECT_EQ(g_hOffscreenBitmap, nullptr);
    EXPECT_EQ(g_icRed, nullptr);
    EXPECT_EQ(g_icBlackPupils, nullptr);
    EXPECT_EQ(g_icBlack[9], nullptr);
    EXPECT_EQ(g_ic1Black[0], nullptr);
    EXPECT_EQ(g_pScreenshots[10], nullptr);
    EXPECT_EQ(g_pStrands[2][2], nullptr);
    for (Sprite* pCone : g_pCone)
        EXPECT_EQ(pCone, nullptr);
    GameEnd(); // the sanitizers catch anything freed twice
    EXPECT_EQ(g_pGame, nullptr);

    // The targets were taken back from Sprite: a bounce after the end leaves them alone.
    for (POINT& pt : g_ptDest)
        pt = {3, 3};
    RECT rcBounds = {0, 0, 800, 600};
    Sprite bouncer(static_cast<HICON>(nullptr), 32, 32, rcBounds, BA_BOUNCE);
    bouncer.SetPosition(0, 300);
    bouncer.SetVelocity(-5, 0);
    bouncer.Update();
    ASSERT_EQ(bouncer.GetVelocity().x, 5) << "it bounced";
    for (const POINT& pt : g_ptDest)
        EXPECT_EQ(pt.x, 3);
}

TEST(StartEndTest, EndWithoutAnEngineFreesNothing)
{
    ResetSceneState();
    g_pGame = nullptr;
    GameEnd();
    EXPECT_EQ(g_pGame, nullptr);
    EXPECT_EQ(g_hOffscreenDC, nullptr);
}

TEST(StartEndTest, SizedWindowReadsBothHalvesUnsigned)
{
    struct Case {
        long lParam;
        int iWidth, iHeight;
    } cases[] = {
        {800 | (600L << 16), 800, 600},
        {0xFFFFFFFFL, 65535, 65535},
        {-1L, 65535, 65535},
        {0x00010002L, 2, 1},
    };
    for (const Case& c : cases) {
        SizedWindow(c.lParam);
        EXPECT_EQ(g_iWidth, c.iWidth);
        EXPECT_EQ(g_iHeight, c.iHeight);
    }
}

// At exit, in the child: the display boxes shown (missing pictures may add boxes of their own) and whether
// GameEnd ran.
void ReportAtExit()
{
    std::vector<TestMessageBox> boxes;
    for (const TestMessageBox& box : TestTakeMessageBoxes())
        if (box.sText.find("JPEG") != 0)
            boxes.push_back(box);
    std::fprintf(stderr, "boxes=%zu\n", boxes.size());
    for (const TestMessageBox& box : boxes)
        std::fprintf(stderr, "owner=%d type=%u caption=[%s] text=[%s]\n", box.bHasOwner ? 1 : 0, box.uType,
                     box.sCaption.c_str(), box.sText.c_str());
    std::fprintf(stderr, "gameend=%s\n", g_pGame != nullptr && g_hOffscreenDC != nullptr ? "no" : "yes");
}

void RunSaverWithFailingDisplay(bool bFailRead)
{
    ResetWorld(1000);
    if (bFailRead)
        TestFailEnumDisplaySettings(true);
    else
        TestFailDisplayChange(true);
    std::atexit(ReportAtExit);
    char szArgs[] = "/s";
    int iCode = WinMain(GetModuleHandleA(nullptr), nullptr, szArgs, SW_SHOWDEFAULT);
    std::fprintf(stderr, "returned %d\n", iCode);
    std::_Exit(3);
}

const char* kDisplayBox =
    "boxes=1\nowner=1 type=0 caption=\\[ZIB Screensaver\\] text=\\[Problem setting screen resolution to 800 x 600\\. "
    "Bailing out\\.\\.\\. Make sure you have a monitor that supports 800x600 screen resolution\\]\ngameend=no";

TEST(StartEndDeathTest, FailedDisplayChangeShowsOneBoxAndExitsWithOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunSaverWithFailingDisplay(false), ::testing::ExitedWithCode(1), kDisplayBox);
}

TEST(StartEndDeathTest, FailedReadOfTheDisplaySettingsCountsAsAFailedChange)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunSaverWithFailingDisplay(true), ::testing::ExitedWithCode(1), kDisplayBox);
}

} // namespace
