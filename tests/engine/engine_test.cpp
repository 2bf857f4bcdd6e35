// engine_test.cpp — the engine object: its start values, names cut to their fields, the frame rate, the window
// it creates and the error box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "testing/TestSeams.h"
#include "tests/engine/TestScene.h"
#include <windows.h>

namespace {
class EngineObject : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override
    {
        // The engine goes first, while the platform layer it was built on is still as the test
        // left it.
        DeleteEngine();
        ResetAll();
        // Has to come after ResetAll, which turns recording on; this puts the real message box
        // back into the seam.
        TestRecordMessageBoxes(false);
    }
};

TEST_F(EngineObject, StartsAsleepWithFiftyMillisecondsAndIsGoneWhenDeleted)
{
    TestEngine* pEngine = new TestEngine(nullptr, "Class", "Title", 1, 2, 3, 320, 200);
    EXPECT_EQ(GameEngine::GetEngine(), pEngine);
    EXPECT_TRUE(pEngine->GetSleep());
    EXPECT_EQ(pEngine->GetFrameDelay(), 50);
    EXPECT_EQ(pEngine->GetWindow(), nullptr);
    EXPECT_EQ(pEngine->GetIcon(), 1);
    EXPECT_EQ(pEngine->GetSmallIcon(), 2);
    EXPECT_EQ(pEngine->GetWidth(), 320);
    EXPECT_EQ(pEngine->GetHeight(), 200);
    // This is the capacity of the sprite list and not its size: room for 100 sprites is reserved
    // before there are any.
    EXPECT_EQ(pEngine->Room(), 100u);
    delete pEngine;
    EXPECT_EQ(GameEngine::GetEngine(), nullptr);
}

TEST_F(EngineObject, NamesAreCutToThirtyOneCharacters)
{
    // The table below points into this string, so it has to outlive the loop.
    const std::string s40(40, 'x');
    const struct {
        const char* szName;
        std::string sExpected;
    } aCases[] = {
        {s40.c_str(), std::string(31, 'x')},
        {"0123456789012345678901234567890", "0123456789012345678901234567890"},  // 31: fits
        {"01234567890123456789012345678901", "0123456789012345678901234567890"}, // 32: cut
        {"", ""},
        {nullptr, ""},
    };
    // Each name is tried in both fields while the other holds a short fixed one, so a long name
    // that spilled into its neighbour would be noticed. The first engine is deleted before the
    // second is made, so there is only one at a time.
    for (const auto& c : aCases) {
        TestEngine* pEngine = new TestEngine(nullptr, c.szName, "Title", 0, 0, 0, 800, 600);
        EXPECT_EQ(std::string(pEngine->WindowClass()), c.sExpected);
        EXPECT_STREQ(pEngine->Title(), "Title");
        delete pEngine;
        pEngine = new TestEngine(nullptr, "Class", c.szName, 0, 0, 0, 800, 600);
        EXPECT_STREQ(pEngine->WindowClass(), "Class");
        EXPECT_EQ(std::string(pEngine->Title()), c.sExpected);
        delete pEngine;
    }
}

TEST_F(EngineObject, FrameRateBecomesWholeMillisecondsPerFrame)
{
    // This engine lives on the stack and is gone before TearDown, so DeleteEngine finds none and
    // does not try to delete it.
    TestEngine engine(nullptr, "Class", "Title", 0, 0, 0, 800, 600);
    // The delay is 1000 divided by the rate with the fraction dropped: 1000 / 70 gives 14 and 1000
    // / 60 gives 16. Any rate above 1000 ends at 0, as 1001 shows.
    const struct {
        int iRate, iDelay;
    } aCases[] = {{70, 14}, {60, 16}, {30, 33}, {20, 50}, {1000, 1}, {1001, 0}, {1, 1000}};
    for (const auto& c : aCases) {
        engine.SetFrameRate(c.iRate);
        EXPECT_EQ(engine.GetFrameDelay(), c.iDelay) << c.iRate;
    }
}

TEST_F(EngineObject, WindowHasTheClientSizeCentredAndStartsTheScene)
{
    TestEngine* pEngine = CreateSceneEngine(GetModuleHandleA(nullptr));
    ASSERT_TRUE(pEngine->Initialize(SW_SHOWDEFAULT));
    HWND hWindow = pEngine->GetWindow();
    ASSERT_NE(hWindow, nullptr);

    RECT rcClient, rcWindow;
    ASSERT_TRUE(GetClientRect(hWindow, &rcClient));
    ASSERT_TRUE(GetWindowRect(hWindow, &rcWindow));
    EXPECT_EQ(rcClient.right - rcClient.left, 800);
    EXPECT_EQ(rcClient.bottom - rcClient.top, 600);
    // The fixed frame counts on both sides, while the caption adds its height only once.
    int iOuterWidth = 800 + 2 * GetSystemMetrics(SM_CXFIXEDFRAME);
    int iOuterHeight = 600 + 2 * GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(rcWindow.right - rcWindow.left, iOuterWidth);
    EXPECT_EQ(rcWindow.bottom - rcWindow.top, iOuterHeight);
    EXPECT_EQ(rcWindow.left, (GetSystemMetrics(SM_CXSCREEN) - iOuterWidth) / 2);
    EXPECT_EQ(rcWindow.top, (GetSystemMetrics(SM_CYSCREEN) - iOuterHeight) / 2);

    // GameStart ran inside creation with the handle already stored; showing woke the engine; one paint.
    EXPECT_EQ(g_scene.iStart, 1);
    EXPECT_EQ(g_scene.hStartWindow, hWindow);
    EXPECT_EQ(g_scene.hWindowAtStart, hWindow);
    // Guards the three indexes below; further callbacks may follow them, so the exact number is
    // left open.
    ASSERT_GE(g_scene.vCalls.size(), 3u);
    EXPECT_EQ(g_scene.vCalls[0], "GameStart");
    EXPECT_EQ(g_scene.vCalls[1], "GameActivate");
    EXPECT_EQ(g_scene.vCalls[2], "GamePaint");
    EXPECT_FALSE(pEngine->GetSleep());
    EXPECT_EQ(g_scene.iEnd, 0);
}

TEST_F(EngineObject, ErrorQuitShowsTheBoxThenPostsQuitWithoutEnding)
{
    TestEngine* pEngine = CreateSceneEngine(GetModuleHandleA(nullptr));
    ASSERT_TRUE(pEngine->Initialize(SW_SHOWDEFAULT));
    // Empties the queue first, so that a quit message found later can only come from ErrorQuit or
    // what it set off.
    PumpMessages();
    pEngine->ErrorQuit("Something broke");
    // ResetAll left recording on, so the box was answered at once and the test did not wait for a
    // user.
    std::vector<TestMessageBox> vBoxes = TestTakeMessageBoxes();
    ASSERT_EQ(vBoxes.size(), 1u);
    EXPECT_TRUE(vBoxes[0].bHasOwner);
    EXPECT_EQ(vBoxes[0].sText, "Something broke");
    EXPECT_EQ(vBoxes[0].sCaption, "Critical Error");
    EXPECT_EQ(vBoxes[0].uType, MB_OK | MB_ICONERROR);
    Drained dr = PumpMessages();
    EXPECT_EQ(dr.iQuits, 1);
    // Drained starts with -1 here, so 0 was really read from the quit message.
    EXPECT_EQ(dr.iQuitCode, 0);
    EXPECT_EQ(g_scene.iEnd, 0);
    // ErrorQuit leaves the engine alive and GameEnd uncalled; in this test it is TearDown that
    // deletes the engine.
    EXPECT_EQ(GameEngine::GetEngine(), pEngine);
}
} // namespace
