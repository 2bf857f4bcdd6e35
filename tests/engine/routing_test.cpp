// routing_test.cpp — how the engine routes window messages: what ends the saver, what reaches the scene, and
// that nothing reaches it after the exit sequence.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EngineRun.h"
#include "testing/TestSeams.h"
#include "tests/engine/TestScene.h"
#include <windows.h>

namespace {
// SetUp opens the saver once for each test. The tests that loop over cases which may end it call
// Open again for each case, since an ended saver has lost its engine and has a quit message
// waiting.
class Routing : public ::testing::Test {
protected:
    // Kept here, not asked of the engine each time, because tests still dispatch to the window and
    // query it after GetEngine() has become null.
    HWND m_hWindow = nullptr;

    void SetUp() override { Open(); }
    void TearDown() override
    {
        DeleteEngine();
        ResetAll();
        // Comes after ResetAll, which switches the recording of boxes on.
        TestRecordMessageBoxes(false);
    }

    // A fresh platform, scene and shown engine, with the messages of showing taken and the record cleared.
    void Open()
    {
        DeleteEngine();
        ResetAll();
        ASSERT_EQ(EngineStart(GetModuleHandleA(nullptr), SW_SHOWDEFAULT), ES_STARTED);
        m_hWindow = SceneEngine()->GetWindow();
        // The queue is emptied before the record is cleared. The other way round, callbacks caused
        // by showing the window would count towards the test, and an expected iActivate of 1 could
        // come out higher.
        PumpMessages();
        ResetScene();
        // GameEnd must find the quit message not yet posted.
        g_scene.fnEnd = [this]() { m_bQuitBeforeEnd = PumpMessages().iQuits > 0; };
    }

    // Hands the message straight to the window procedure, past the queue and the key translation,
    // so its callbacks are recorded by the time this returns. What the engine posts in response,
    // such as the quit message, waits for PumpMessages.
    LRESULT Dispatch(UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        MSG msg = {};
        msg.hwnd = m_hWindow;
        msg.message = uMsg;
        msg.wParam = wParam;
        msg.lParam = lParam;
        return DispatchMessageA(&msg);
    }

    // Written by the fnEnd hook while GameEnd runs, so it means something only once iEnd is 1.
    // Open does not clear it.
    bool m_bQuitBeforeEnd = false;
};

struct Delivered {
    const char* szName;
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
    // What the scene returns for a mouse move. It is a BOOL so that a row can answer 2, which
    // shows that an answer other than TRUE ends the saver too.
    BOOL bMouseAnswer;
    bool bEnds;
};

TEST_F(Routing, WhichMessagesEndTheSaver)
{
    const Delivered aCases[] = {
        {"key down", WM_KEYDOWN, 'A', 0, FALSE, true},
        {"key up", WM_KEYUP, VK_ESCAPE, 0, FALSE, true},
        {"left down", WM_LBUTTONDOWN, 1, 0, FALSE, true},
        {"left up", WM_LBUTTONUP, 0, 0, FALSE, true},
        {"right down", WM_RBUTTONDOWN, 2, 0, FALSE, true},
        {"right up", WM_RBUTTONUP, 0, 0, FALSE, true},
        {"destroy", WM_DESTROY, 0, 0, FALSE, true},
        {"move answered nonzero", WM_MOUSEMOVE, 0, MAKELPARAM(123, 45), 2, true},
        {"move answered zero", WM_MOUSEMOVE, 0, MAKELPARAM(123, 45), FALSE, false},
        {"middle down", WM_MBUTTONDOWN, 0x10, 0, FALSE, false},
        {"middle up", WM_MBUTTONUP, 0, 0, FALSE, false},
        {"wheel", WM_MOUSEWHEEL, 120u << 16, 0, FALSE, false},
        {"char", WM_CHAR, 'a', 0, FALSE, false},
        {"alt down", WM_SYSKEYDOWN, VK_MENU, 1 << 29, FALSE, false},
        {"alt up", WM_SYSKEYUP, VK_MENU, 0, FALSE, false},
        {"F10", WM_SYSKEYDOWN, VK_F10, 0, FALSE, false},
        {"focus lost", WM_KILLFOCUS, 0, 0, FALSE, false},
    };
    for (const Delivered& c : aCases) {
        Open();
        g_scene.bMouseMoveAnswer = c.bMouseAnswer;
        // The result is 0 for every row, whether or not the message ends the saver.
        EXPECT_EQ(Dispatch(c.uMsg, c.wParam, c.lParam), 0) << c.szName;
        Drained dr = PumpMessages();
        if (c.bEnds) {
            EXPECT_EQ(g_scene.iEnd, 1) << c.szName;
            EXPECT_FALSE(m_bQuitBeforeEnd) << c.szName << ": GameEnd comes before the quit message";
            EXPECT_EQ(dr.iQuits, 1) << c.szName;
            EXPECT_EQ(dr.iQuitCode, 0) << c.szName;
            EXPECT_EQ(GameEngine::GetEngine(), nullptr) << c.szName;
        } else {
            EXPECT_EQ(g_scene.iEnd, 0) << c.szName;
            EXPECT_EQ(dr.iQuits, 0) << c.szName;
            EXPECT_NE(GameEngine::GetEngine(), nullptr) << c.szName;
        }
        // The row sends 123, 45 and the scene must see exactly one move, at 0, 0. The extra
        // parentheses keep the commas inside the braces from splitting the macro's arguments.
        if (c.uMsg == WM_MOUSEMOVE) {
            EXPECT_EQ(g_scene.vMouse, (std::vector<std::pair<int, int>>{{0, 0}})) << "the position is not passed";
        }
        // Holds for the button and focus rows as well: a left click ends the saver without a
        // button callback, and losing the focus does not deactivate the scene.
        EXPECT_EQ(g_scene.iMouseButtons, 0) << c.szName;
        EXPECT_EQ(g_scene.iDeactivate, 0) << c.szName;
    }
}

// Here the platform turns raw input into messages, so Alt and F10 arrive as it really delivers
// them, and Alt+F4 goes all the way to closing the window.
TEST_F(Routing, InputThroughTheRealTranslation)
{
    const struct {
        const char* szName;
        std::function<void()> fnPush;
        BOOL bMouseAnswer;
        bool bEnds;
        // True where the input closes the window and its destruction ends the saver. After a key,
        // a click or a move the saver ends with the window still there.
        bool bWindowDestroyed;
    } aCases[] = {
        {"letter", [] { TestPushKey('A', true); }, FALSE, true, false},
        {"escape released", [] { TestPushKey(VK_ESCAPE, false); }, FALSE, true, false},
        {"left button", [] { TestPushMouseButton(1, true); }, FALSE, true, false},
        {"right button", [] { TestPushMouseButton(3, false); }, FALSE, true, false},
        {"middle button", [] { TestPushMouseButton(2, true), TestPushMouseButton(2, false); }, FALSE, false, false},
        {"wheel", [] { TestPushMouseWheel(2); }, FALSE, false, false},
        {"alt", [] { TestPushKey(VK_MENU, true), TestPushKey(VK_MENU, false); }, FALSE, false, false},
        {"F10", [] { TestPushKey(VK_F10, true), TestPushKey(VK_F10, false); }, FALSE, false, false},
        {"alt+F4", [] { TestPushKey(VK_F4, true, true); }, FALSE, true, true},
        {"close button", [] { TestPushWindowClose(); }, FALSE, true, true},
        {"moves answered zero", [] { TestPushMouseMotion(300, 200), TestPushMouseMotion(310, 210); }, FALSE, false,
         false},
        {"move answered nonzero", [] { TestPushMouseMotion(300, 200), TestPushMouseMotion(310, 210); }, TRUE, true,
         false},
    };
    for (const auto& c : aCases) {
        Open();
        g_scene.bMouseMoveAnswer = c.bMouseAnswer;
        c.fnPush();
        // The hook's own pump would have swallowed a quit posted before GameEnd, so a count of 1
        // here also shows that the quit came after it.
        Drained dr = PumpMessages();
        EXPECT_EQ(g_scene.iEnd, c.bEnds ? 1 : 0) << c.szName;
        EXPECT_EQ(dr.iQuits, c.bEnds ? 1 : 0) << c.szName;
        EXPECT_EQ(IsWindow(m_hWindow) == FALSE, c.bWindowDestroyed) << c.szName;
        for (const std::pair<int, int>& pt : g_scene.vMouse)
            EXPECT_EQ(pt, (std::pair<int, int>(0, 0))) << c.szName;
        // Picks the two mouse-move rows by name, so a renamed row must keep "move" in it. Without
        // this check the loop above would pass on an empty list.
        if (std::string(c.szName).find("move") != std::string::npos) {
            EXPECT_FALSE(g_scene.vMouse.empty()) << c.szName;
        }
    }
}

TEST_F(Routing, SizePassesTheRawParameterAndReturnsTheDefaultResult)
{
    // The last value is 0x80000001, with the top bit of the low 32 set. The expected value takes
    // the same cast to long.
    for (LPARAM lParam : {MAKELPARAM(1024, 768), MAKELPARAM(0xFFFF, 0xFFFF), MAKELPARAM(1, 0x8000)}) {
        g_scene.vSized.clear();
        // Called directly, this skips the engine's window procedure and gives the result to
        // compare with.
        LRESULT lrDefault = DefWindowProcA(m_hWindow, WM_SIZE, 0, lParam);
        EXPECT_EQ(Dispatch(WM_SIZE, 0, lParam), lrDefault);
        EXPECT_EQ(g_scene.vSized, std::vector<long>{static_cast<long>(lParam)});
    }
}

TEST_F(Routing, UnnamedMessagesTakeDefaultProcessing)
{
    for (UINT uMsg : {WM_USER + 7, WM_ERASEBKGND, WM_SETCURSOR, WM_SHOWWINDOW, WM_MOVE}) {
        LRESULT lrDefault = DefWindowProcA(m_hWindow, uMsg, 1, 2);
        EXPECT_EQ(Dispatch(uMsg, 1, 2), lrDefault) << std::hex << uMsg;
    }
    EXPECT_TRUE(g_scene.vCalls.empty());

    // The default processing of an activation gives the focus, and with it GameActivate.
    Dispatch(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(g_scene.iActivate, 1);

    // The default processing of WM_CLOSE destroys the window: WM_DESTROY then ends the saver.
    Dispatch(WM_CLOSE, 0, 0);
    // Destroying the window sends WM_DESTROY at once, so the end is recorded before anything is
    // pumped. Only the quit message is still queued.
    EXPECT_FALSE(IsWindow(m_hWindow));
    EXPECT_EQ(g_scene.iEnd, 1);
    EXPECT_EQ(PumpMessages().iQuits, 1);
}

// The focus activates the scene first and wakes the engine after: GameActivate still finds it asleep.
TEST_F(Routing, EveryFocusActivatesTheSceneThenWakesTheEngine)
{
    GameEngine::GetEngine()->SetSleep(TRUE);
    SendMessageA(m_hWindow, WM_SETFOCUS, 0, 0);
    EXPECT_FALSE(GameEngine::GetEngine()->GetSleep());
    // The engine is already awake, yet the scene is activated again and this time sees FALSE.
    SendMessageA(m_hWindow, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(g_scene.iActivate, 2);
    EXPECT_EQ(g_scene.vSleepAtActivate, (std::vector<BOOL>{TRUE, FALSE}));
    EXPECT_FALSE(GameEngine::GetEngine()->GetSleep());
}

TEST_F(Routing, PaintCallsGamePaintOnce)
{
    EXPECT_EQ(Dispatch(WM_PAINT, 0, 0), 0);
    EXPECT_EQ(g_scene.iPaint, 1);
}

TEST_F(Routing, AfterTheExitSequenceNothingReachesTheScene)
{
    // The scene deletes the engine as it should, or (at fault) keeps it: either way the sequence runs once.
    for (bool bDeletes : {true, false}) {
        Open();
        // When the scene keeps the engine, the silence afterwards cannot come from the engine
        // being gone.
        g_scene.bEndDeletesEngine = bDeletes;
        // A move that still reached the scene would ask for a second ending.
        g_scene.bMouseMoveAnswer = TRUE;
        Dispatch(WM_KEYDOWN, 'A', 0);
        ASSERT_EQ(g_scene.iEnd, 1);
        size_t uCalls = g_scene.vCalls.size();

        // Several of these, such as WM_KEYUP and WM_DESTROY, would end a running saver. Now each
        // must give just the default result.
        const UINT aAfter[] = {WM_KEYUP, WM_MOUSEMOVE,   WM_PAINT,   WM_SETFOCUS,
                               WM_SIZE,  WM_LBUTTONDOWN, WM_DESTROY, WM_CREATE};
        for (UINT uMsg : aAfter)
            EXPECT_EQ(Dispatch(uMsg, 0, 0), DefWindowProcA(m_hWindow, uMsg, 0, 0)) << std::hex << uMsg;
        // Through the real translation too: the key's release and more movement.
        TestPushKey('A', false);
        TestPushMouseMotion(10, 10);
        TestPushMouseMotion(20, 20);
        Drained dr = PumpMessages();

        EXPECT_EQ(g_scene.vCalls.size(), uCalls) << (bDeletes ? "deleted" : "kept") << ": no callback after the end";
        EXPECT_EQ(g_scene.iEnd, 1);
        // Nothing has been pumped since the key ended the saver, so its quit is counted here, and
        // a second ending would make it 2.
        EXPECT_EQ(dr.iQuits, 1);
        EXPECT_EQ(dr.iQuitCode, 0);
        DeleteEngine();
    }
}
} // namespace
