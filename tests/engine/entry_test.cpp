// entry_test.cpp — WinMain: the command-line modes, start-up failures and the frame loop's timing; and the
// engine's start, message turn and frame that the loop is made of, as another driver calls them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineRun.h"
#include "engine/Entry.h"
#include "testing/TestSeams.h"
#include "tests/engine/TestScene.h"
#include <windows.h>

namespace {
class Entry : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override
    {
        DeleteEngine();
        ResetAll();
        TestRecordMessageBoxes(false);
    }

    static int Run(const char* szCmdLine)
    {
        if (szCmdLine == nullptr)
            return WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOWDEFAULT);
        std::string s(szCmdLine);
        return WinMain(GetModuleHandleA(nullptr), nullptr, s.data(), SW_SHOWDEFAULT);
    }

    // Ends the saver with a key press at the given frame, the way a person would.
    static void EndAtFrame(int iEndFrame)
    {
        g_scene.fnCycle = [iEndFrame](int iFrame) {
            if (iFrame == iEndFrame)
                TestPushKey('A', true);
        };
    }

    // The frame steps in the order they ran, other calls left out.
    static std::vector<std::string> FrameSteps()
    {
        std::vector<std::string> v;
        for (const std::string& s : g_scene.vCalls)
            if (s == "HandleKeys" || s == "HandleJoystick" || s == "GameCycle")
                v.push_back(s);
        return v;
    }
};

TEST_F(Entry, ModeIsChosenByTheSecondCharacterAlone)
{
    enum Mode { Preview, Configure, Show };
    const struct {
        const char* szCmdLine;
        Mode mode;
    } aCases[] = {
        {"/p 1234", Preview}, {"-p", Preview}, {"/c:1234", Configure}, {"/c", Configure}, {"/s", Show},
        {"/S", Show},         {"/P", Show},    {"/C", Show},           {"/a", Show},      {"", Show},
        {"x", Show},          {nullptr, Show}, {"pp", Preview},
    };
    for (const auto& c : aCases) {
        const char* szName = c.szCmdLine ? c.szCmdLine : "(null)";
        ResetAll();
        TestClockEnable(1000);
        EndAtFrame(1);
        int iCode = Run(c.szCmdLine);
        std::vector<TestMessageBox> vBoxes = TestTakeMessageBoxes();
        switch (c.mode) {
        case Preview:
            EXPECT_EQ(iCode, 1) << szName;
            EXPECT_TRUE(g_scene.vCalls.empty()) << szName;
            EXPECT_TRUE(vBoxes.empty()) << szName;
            break;
        case Configure:
            EXPECT_EQ(iCode, 1) << szName;
            EXPECT_TRUE(g_scene.vCalls.empty()) << szName << ": no engine, no scene";
            ASSERT_EQ(vBoxes.size(), 1u) << szName;
            EXPECT_FALSE(vBoxes[0].bHasOwner);
            EXPECT_EQ(vBoxes[0].sText, "This screen saver has no options that you can set. Sorry.");
            EXPECT_EQ(vBoxes[0].sCaption, "ZIB Screen Saver");
            EXPECT_EQ(vBoxes[0].uType, MB_OK | MB_ICONINFORMATION);
            break;
        case Show:
            EXPECT_EQ(iCode, 0) << szName;
            EXPECT_EQ(g_scene.iInitialize, 1) << szName;
            EXPECT_EQ(g_scene.iStart, 1) << szName;
            EXPECT_EQ(g_scene.vFrameTicks.size(), 1u) << szName;
            EXPECT_EQ(g_scene.iEnd, 1) << szName;
            EXPECT_TRUE(vBoxes.empty()) << szName;
            break;
        }
        EXPECT_EQ(GameEngine::GetEngine(), nullptr) << szName;
        DeleteEngine();
    }
}

TEST_F(Entry, FailedStartUpEndsOnceWithCodeOneAndNoWindow)
{
    // The scene refuses outright, or answers TRUE without having made the engine.
    for (bool bAnswer : {false, true}) {
        ResetAll();
        g_scene.fnInitialize = [bAnswer](HINSTANCE) -> BOOL { return bAnswer ? TRUE : FALSE; };
        EXPECT_EQ(Run("/s"), 1);
        EXPECT_EQ(g_scene.iEnd, 1);
        EXPECT_EQ(g_scene.iStart, 0);
        EXPECT_TRUE(TestTakeMessageBoxes().empty());
    }
}

TEST_F(Entry, FailedWindowCreationExitsWithZeroWithoutGameEnd)
{
    // The class name is taken already, so the engine cannot register its class.
    g_scene.fnInitialize = [](HINSTANCE hInstance) -> BOOL {
        CreateSceneEngine(hInstance);
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = hInstance;
        wc.lpszClassName = "Zerod Screen Saver";
        return RegisterClassExA(&wc) != 0 ? TRUE : FALSE;
    };
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(g_scene.iStart, 0);
    EXPECT_EQ(g_scene.iEnd, 0);
    EXPECT_NE(GameEngine::GetEngine(), nullptr) << "the engine is left as it was";
}

TEST_F(Entry, FramesStartStrictlyAfterTheTriggerWithoutCatchingUp)
{
    TestClockEnable(1000);
    HWND hWindow = nullptr;
    g_scene.fnCycle = [&](int iFrame) {
        if (iFrame == 1)
            hWindow = GameEngine::GetEngine()->GetWindow();
        if (iFrame == 2)
            PostMessageA(hWindow, WM_SIZE, 0, MAKELPARAM(640, 480)); // must be handled before frame 3
        if (iFrame == 3)
            TestClockAdvance(40); // a frame that takes 40 ms
        if (iFrame == 6)
            TestPushKey(VK_SPACE, true);
    };
    EXPECT_EQ(Run("/s"), 0);
    EXPECT_EQ(g_scene.vFrameTicks, (std::vector<DWORD>{1000, 1015, 1030, 1070, 1085, 1100}));

    std::vector<std::string> vSteps = FrameSteps();
    ASSERT_EQ(vSteps.size(), 18u);
    for (size_t i = 0; i < vSteps.size(); i += 3) {
        EXPECT_EQ(vSteps[i], "HandleKeys");
        EXPECT_EQ(vSteps[i + 1], "HandleJoystick");
        EXPECT_EQ(vSteps[i + 2], "GameCycle");
    }
    EXPECT_EQ(g_scene.vJoy, std::vector<JoyState>(6, JOY_NONE)) << "no joystick: JOY_NONE every frame";

    // The posted message came between the second and the third frame.
    int iCycles = 0;
    bool bSizedAfterSecond = false;
    for (const std::string& s : g_scene.vCalls) {
        if (s == "GameCycle")
            ++iCycles;
        if (s == "SizedWindow")
            bSizedAfterSecond = iCycles == 2;
    }
    EXPECT_TRUE(bSizedAfterSecond);
}

TEST_F(Entry, FramesKeepComingWhereTheTickCounterWraps)
{
    for (DWORD dwStart : {0x7FFFFFFFu - 40, 0xFFFFFFFFu - 40}) {
        ResetAll();
        TestClockEnable(dwStart);
        EndAtFrame(8);
        EXPECT_EQ(Run("/s"), 0);
        ASSERT_EQ(g_scene.vFrameTicks.size(), 8u) << std::hex << dwStart;
        for (size_t i = 1; i < g_scene.vFrameTicks.size(); ++i)
            EXPECT_EQ(g_scene.vFrameTicks[i] - g_scene.vFrameTicks[i - 1], 15u)
                << std::hex << dwStart << " frame " << i;
    }
}

TEST_F(Entry, NoFramesWhileAsleepButPaintsStillArrive)
{
    // The first paint puts the engine back to sleep, as if the focus had not come when the window was shown.
    // The loop then idles with an empty queue until a repaint arrives from outside, 40 ms later; that paint
    // gives the focus. No frame may run before it.
    TestClockEnable(1000);
    std::atomic<bool> bExposed(false);
    std::thread thExpose;
    g_scene.fnPaint = [&](int iPaint) {
        GameEngine* pEngine = GameEngine::GetEngine();
        if (iPaint == 1) {
            pEngine->SetSleep(TRUE);
            thExpose = std::thread([&bExposed] {
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
                bExposed = true;
                TestPushExpose();
            });
        } else if (bExposed) {
            PostMessageA(pEngine->GetWindow(), WM_SETFOCUS, 0, 0);
        }
    };
    EndAtFrame(1);
    EXPECT_EQ(Run("/s"), 0);
    if (thExpose.joinable())
        thExpose.join();

    // Up to the first frame: two paints or more, and the second activation just before the frame.
    int iPaints = 0, iActivations = 0;
    std::string sBeforeFirstFrame;
    for (const std::string& s : g_scene.vCalls) {
        if (s == "GameCycle")
            break;
        if (s == "GamePaint")
            ++iPaints;
        if (s == "GameActivate")
            ++iActivations;
        if (s == "GamePaint" || s == "GameActivate")
            sBeforeFirstFrame = s;
    }
    EXPECT_GE(iPaints, 2);
    EXPECT_EQ(iActivations, 2);
    EXPECT_EQ(sBeforeFirstFrame, "GameActivate");
    EXPECT_EQ(g_scene.vFrameTicks.size(), 1u);
}

TEST_F(Entry, QuitMessageCodeIsTheExitCode)
{
    for (int iCode : {0, 7}) {
        ResetAll();
        TestClockEnable(1000);
        g_scene.fnCycle = [iCode](int iFrame) {
            if (iFrame == 2)
                PostQuitMessage(iCode);
        };
        EXPECT_EQ(Run("/s"), iCode);
        EXPECT_EQ(g_scene.vFrameTicks.size(), 2u);
        EXPECT_EQ(g_scene.iEnd, 0) << "a bare quit message runs no exit sequence";
        DeleteEngine();
    }
}

TEST_F(Entry, SceneWithEmptyBodiesOpensItsWindowRunsFramesAndEndsOnTheFirstKey)
{
    // Nothing but the engine's own behaviour: the scene's bodies record and do nothing.
    TestClockEnable(5000);
    bool bWindowUp = false;
    g_scene.fnCycle = [&](int iFrame) {
        bWindowUp = IsWindow(GameEngine::GetEngine()->GetWindow()) != FALSE;
        if (iFrame == 3)
            TestPushKey('Q', true);
    };
    EXPECT_EQ(Run(""), 0);
    EXPECT_TRUE(bWindowUp);
    EXPECT_EQ(g_scene.vFrameTicks.size(), 3u) << "the key ends the saver before the next frame";
    EXPECT_EQ(g_scene.iEnd, 1);
    EXPECT_EQ(g_scene.iDeactivate, 0);
    EXPECT_EQ(g_scene.iMouseButtons, 0);
    EXPECT_EQ(GameEngine::GetEngine(), nullptr);
}

// Driven from outside WinMain: how long the frame asks its caller to wait while nothing is due.
TEST_F(Entry, FrameTellsHowLongToWaitUntilItIsDue)
{
    TestClockEnable(1000);
    EXPECT_EQ(EngineFrame(), INFINITE) << "no engine yet";
    ASSERT_EQ(EngineStart(GetModuleHandleA(nullptr), SW_SHOWDEFAULT), ES_STARTED);
    ASSERT_FALSE(SceneEngine()->GetSleep()) << "showing the window gave it the focus";

    SceneEngine()->SetSleep(TRUE);
    EXPECT_EQ(EngineFrame(), INFINITE) << "asleep: only a message can wake it";
    SceneEngine()->SetSleep(FALSE);
    EXPECT_EQ(EngineFrame(), 0u) << "the first frame runs at once";

    // The scene's delay of 14 ms: the frame at 1000 set the trigger to 1014, so the next one is due at 1015.
    const struct {
        DWORD dwNow, dwWait;
    } aCases[] = {{1000, 15}, {1010, 5}, {1014, 1}};
    for (const auto& c : aCases) {
        TestClockSet(c.dwNow);
        EXPECT_EQ(EngineFrame(), c.dwWait) << "at " << c.dwNow;
    }
    EXPECT_EQ(g_scene.vFrameTicks, std::vector<DWORD>{1000}) << "no frame ran before it was due";
    TestClockSet(1015);
    EXPECT_EQ(EngineFrame(), 0u);
    EXPECT_EQ(g_scene.vFrameTicks, (std::vector<DWORD>{1000, 1015}));
}

TEST_F(Entry, SecondStartInOneProcessRunsItsFirstFrameAtOnce)
{
    // The first run ends late on its clock, at a key press that the message turn handles.
    TestClockEnable(50000);
    ASSERT_EQ(EngineStart(GetModuleHandleA(nullptr), SW_SHOWDEFAULT), ES_STARTED);
    ASSERT_EQ(EngineFrame(), 0u);
    TestPushKey('A', true);
    int iExitCode = -1;
    EXPECT_FALSE(EngineMessages(&iExitCode)) << "the quit message ends the turn";
    EXPECT_EQ(iExitCode, 0);
    EXPECT_EQ(g_scene.iEnd, 1);
    EXPECT_EQ(EngineFrame(), INFINITE) << "an ended saver runs no frame";

    // A new start with the clock far behind the first run's trigger.
    ResetAll();
    TestClockEnable(1000);
    ASSERT_EQ(EngineStart(GetModuleHandleA(nullptr), SW_SHOWDEFAULT), ES_STARTED);
    ASSERT_TRUE(EngineMessages(&iExitCode));
    EXPECT_EQ(EngineFrame(), 0u);
    EXPECT_EQ(g_scene.vFrameTicks, std::vector<DWORD>{1000});
}
} // namespace
