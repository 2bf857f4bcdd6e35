// window_messages_test.cpp — the messages that window calls deliver, and SDL input as window messages.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "testing/TestSeams.h"
#include "tests/platform/window_recorder.h"
#include <windows.h>

namespace {
using Clock = std::chrono::steady_clock;

// Follows messages along their two paths: those that window calls deliver straight to the window
// procedure, seen through Recorded, and those that wait in the queue, taken by TakeQueued or run
// through the procedure by DispatchQueued. The TestPush functions feed input in at the SDL end, so
// translation, merging and limits are exercised on the way to the queue. Signals and waits are
// checked against the same queue, with MillisecondsSince measuring on a steady clock that changes
// of the system time do not disturb. Tests clear the record after creating or showing a window, so
// that only the messages of the call under test remain.
long MillisecondsSince(Clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}
} // namespace

TEST_F(WindowTest, CallsDeliverTheirMessagesBeforeTheyReturn)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    // Creation delivers WM_CREATE alone; size and focus messages come from later calls.
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(Recorded()[0].uMsg, WM_CREATE);
    EXPECT_EQ(Recorded()[0].hWnd, hWnd); // the procedure knows the window before creation returns

    Recorded().clear();
    // The frame takes 6 of the width and, with the caption, 28 of the height, which leaves 1000 x
    // 700. WM_SIZE carries this client size, with the width in the low half of lParam and the
    // height in the high half.
    ASSERT_TRUE(MoveWindow(hWnd, -3, -25, 1006, 728, TRUE));
    ASSERT_EQ(RecordedNumbers(), std::vector<UINT>{WM_SIZE});
    EXPECT_EQ(Recorded()[0].lParam, MAKELPARAM(1000, 700));
    RECT rc;
    ASSERT_TRUE(GetClientRect(hWnd, &rc));
    EXPECT_EQ(rc.right, 1000);
    EXPECT_EQ(rc.bottom, 700);

    Recorded().clear();
    ASSERT_TRUE(MoveWindow(hWnd, 0, 0, 1006, 728, TRUE)); // same size: the move still reports it
    EXPECT_EQ(RecordedNumbers(), std::vector<UINT>{WM_SIZE});

    Recorded().clear();
    // The first showing activates the window, and the focus message reaches the procedure before
    // the call returns.
    ShowWindow(hWnd, SW_SHOWDEFAULT);
    EXPECT_EQ(RecordedNumbers(), std::vector<UINT>{WM_SETFOCUS});
    Recorded().clear();
    ShowWindow(hWnd, SW_SHOW); // already active: no second focus
    EXPECT_TRUE(Recorded().empty());

    // The paint is delivered directly and does not wait in the queue.
    ASSERT_TRUE(UpdateWindow(hWnd));
    EXPECT_EQ(RecordedNumbers(), std::vector<UINT>{WM_PAINT});

    Recorded().clear();
    ASSERT_TRUE(DestroyWindow(hWnd));
    EXPECT_EQ(RecordedNumbers(), std::vector<UINT>{WM_DESTROY});
    EXPECT_FALSE(IsWindow(hWnd));
    // A handle that has been destroyed is refused by each further call.
    EXPECT_FALSE(DestroyWindow(hWnd));
    EXPECT_FALSE(MoveWindow(hWnd, 0, 0, 10, 10, TRUE));
}

TEST_F(WindowTest, SetWindowPosHonoursItsFlags)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    RECT rcBefore;
    GetWindowRect(hWnd, &rcBefore);
    Recorded().clear();

    // SWP_NOSIZE makes the zero width and height meaningless, while the zero position still
    // applies. The window was not visible, so hiding it delivers nothing.
    ASSERT_TRUE(SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_HIDEWINDOW));
    RECT rc;
    GetWindowRect(hWnd, &rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right - rc.left, rcBefore.right - rcBefore.left);
    EXPECT_EQ(rc.bottom - rc.top, rcBefore.bottom - rcBefore.top);
    EXPECT_TRUE(Recorded().empty()); // no size change, no WM_SIZE

    // With SWP_NOMOVE the 50 and 60 are ignored: the window stays at 0, so its right edge lies at
    // 200.
    ASSERT_TRUE(SetWindowPos(hWnd, HWND_TOPMOST, 50, 60, 200, 100, SWP_NOMOVE));
    GetWindowRect(hWnd, &rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.right, 200);
    ASSERT_EQ(RecordedNumbers(), std::vector<UINT>{WM_SIZE});
    int iFrame = GetSystemMetrics(SM_CXFIXEDFRAME);
    // Both horizontal frames and the caption come off the height: with frames of 3 and a caption
    // of 22 that is 28, so 200 x 100 outside leaves 194 x 72 inside.
    int iTop = GetSystemMetrics(SM_CYFIXEDFRAME) * 2 + GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(Recorded()[0].lParam, MAKELPARAM(200 - 2 * iFrame, 100 - iTop));

    Recorded().clear();
    // Showing through this flag activates the window just as ShowWindow does.
    ASSERT_TRUE(SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW));
    EXPECT_EQ(RecordedNumbers(), std::vector<UINT>{WM_SETFOCUS});
}

TEST_F(WindowTest, CreationNeedsAKnownClassWithAProcedure)
{
    EXPECT_EQ(CreateWindowExA(0, "no such class", "", kEngineStyle, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpszClassName = "No Procedure";
    // Registering accepts a class without a procedure; the refusal comes when a window of it is
    // created.
    ASSERT_NE(RegisterClassExA(&wc), 0);
    EXPECT_EQ(CreateWindowExA(0, "No Procedure", "", kEngineStyle, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = kTestClass;
    // The fixture has registered this name before, and a duplicate answers 0 even though the
    // record is otherwise valid now.
    EXPECT_EQ(RegisterClassExA(&wc), 0); // registered already
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(WindowTest, HeadlessDriverThatNobodyAskedForIsNoDisplay)
{
    GetSystemMetrics(SM_CXSCREEN); // starts video with the offscreen driver that the test run asks for
    const char* szDriver = std::getenv("SDL_VIDEODRIVER");
    ASSERT_NE(szDriver, nullptr);
    // The text is copied because the pointer from getenv may no longer be valid once the variable
    // is removed.
    std::string sDriver = szDriver;
    // Video keeps running on the offscreen driver, but without the variable nobody has asked for
    // it, so creation must fail.
    unsetenv("SDL_VIDEODRIVER");
    ::testing::internal::CaptureStderr();
    HWND hWnd = CreateEngineWindow();
    std::string sErr = ::testing::internal::GetCapturedStderr();
    // Put back before the checks, since later tests in this process need the driver named again.
    setenv("SDL_VIDEODRIVER", sDriver.c_str(), 1);
    EXPECT_EQ(hWnd, nullptr);
    EXPECT_EQ(sErr, "zerod: no display could be opened\n");
    EXPECT_TRUE(Recorded().empty());
}

// One translation from input to messages: push feeds the events in, and the queue must then hold
// exactly vExpected, in that order.
struct TranslationCase {
    const char* szName;
    std::function<void()> push;
    std::vector<std::pair<UINT, WPARAM>> vExpected; // message and wParam
};

// Marks a wParam that the test does not compare. None of the values expected below equals it.
constexpr WPARAM kAnyParam = 0xFFFFFFFF;

TEST_F(WindowTest, PushedEventsBecomeTheirMessages)
{
    const std::vector<TranslationCase> vCases = {
        {"letter",
         [] {
             TestPushKey('A', true);
             TestPushKey('A', false);
         },
         {{WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}}},
        {"escape and digit",
         [] {
             TestPushKey(VK_ESCAPE, true);
             TestPushKey('7', true);
         },
         {{WM_KEYDOWN, VK_ESCAPE}, {WM_KEYDOWN, '7'}}},
        {"alt",
         [] {
             // Alt is a system key by itself, so both its press and its release use the SYS
             // messages.
             TestPushKey(VK_MENU, true);
             TestPushKey(VK_MENU, false);
         },
         {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYUP, VK_MENU}}},
        {"f10",
         [] {
             // F10 counts as a system key even without Alt.
             TestPushKey(VK_F10, true);
             TestPushKey(VK_F10, false);
         },
         {{WM_SYSKEYDOWN, VK_F10}, {WM_SYSKEYUP, VK_F10}}},
        {"alt+x",
         [] {
             // The third argument says that Alt is held, which turns an ordinary letter into a
             // system key.
             TestPushKey('X', true, true);
             TestPushKey('X', false, true);
         },
         {{WM_SYSKEYDOWN, 'X'}, {WM_SYSKEYUP, 'X'}}},
        {"f4 without alt", [] { TestPushKey(VK_F4, true); }, {{WM_KEYDOWN, VK_F4}}},
        {"left",
         [] {
             // Buttons are numbered as in SDL: 1 is left, 2 is middle and 3 is right.
             TestPushMouseButton(1, true);
             TestPushMouseButton(1, false);
         },
         {{WM_LBUTTONDOWN, kAnyParam}, {WM_LBUTTONUP, kAnyParam}}},
        {"middle",
         [] {
             TestPushMouseButton(2, true);
             TestPushMouseButton(2, false);
         },
         {{WM_MBUTTONDOWN, kAnyParam}, {WM_MBUTTONUP, kAnyParam}}},
        {"right",
         [] {
             TestPushMouseButton(3, true);
             TestPushMouseButton(3, false);
         },
         {{WM_RBUTTONDOWN, kAnyParam}, {WM_RBUTTONUP, kAnyParam}}},
        {"wheel",
         [] {
             // One notch is 120 in the high word of wParam. Two notches back are -240, which is
             // 0xFF10 as a word, so the whole value is 0xFF100000; the cast to WORD keeps the sign
             // from spreading further.
             TestPushMouseWheel(1);
             TestPushMouseWheel(-2);
         },
         {{WM_MOUSEWHEEL, 120u << 16}, {WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(-240)) << 16}}},
        {"close", [] { TestPushWindowClose(); }, {{WM_CLOSE, kAnyParam}}},
        {"focus lost then gained",
         [] {
             TestPushFocusLost();
             TestPushFocusGained();
         },
         {{WM_KILLFOCUS, kAnyParam}, {WM_ACTIVATE, WA_ACTIVE}}},
        {"focus gained while focused", [] { TestPushFocusGained(); }, {}},
        {"expose twice",
         [] {
             // Paint requests merge: two exposes before the queue is read give one WM_PAINT.
             TestPushExpose();
             TestPushExpose();
         },
         {{WM_PAINT, kAnyParam}}},
    };
    for (const TranslationCase& c : vCases) {
        SCOPED_TRACE(c.szName);
        // Each case starts with a new platform state and a new window, so focus and held keys do
        // not carry over from the one before. The reset forgets the window class, hence the second
        // SetUp.
        TestResetPlatform();
        SetUp();
        HWND hWnd = CreateEngineWindow();
        ASSERT_NE(hWnd, nullptr);
        ShowWindow(hWnd, SW_SHOW); // the window is active, as after the engine's start
        c.push();
        std::vector<MSG> vTaken = TakeQueued();
        ASSERT_EQ(vTaken.size(), c.vExpected.size());
        for (size_t i = 0; i < vTaken.size(); ++i) {
            EXPECT_EQ(vTaken[i].hwnd, hWnd);
            EXPECT_EQ(vTaken[i].message, c.vExpected[i].first) << "message " << i;
            if (c.vExpected[i].second != kAnyParam) {
                EXPECT_EQ(vTaken[i].wParam, c.vExpected[i].second) << "message " << i;
            }
        }
    }
}

TEST_F(WindowTest, AltF4ClosesAndDestroysThroughDefaultProcessing)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    ShowWindow(hWnd, SW_SHOW);
    Recorded().clear();
    TestPushKey(VK_MENU, true);
    TestPushKey(VK_F4, true, true);
    DispatchQueued();
    // The first WM_SYSKEYDOWN is Alt and the second is F4. Default processing of the second leads
    // to WM_SYSCOMMAND, that to WM_CLOSE, and that to the destruction of the window.
    std::vector<UINT> vExpected = {WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY};
    EXPECT_EQ(RecordedNumbers(), vExpected);
    EXPECT_FALSE(IsWindow(hWnd));
}

TEST_F(WindowTest, FocusRegainedActivatesAndRefocuses)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    ShowWindow(hWnd, SW_SHOW);
    Recorded().clear();
    TestPushFocusLost();
    TestPushFocusGained();
    DispatchQueued();
    // WM_SETFOCUS is not among the queued messages; it arises while WM_ACTIVATE is being
    // dispatched.
    std::vector<UINT> vExpected = {WM_KILLFOCUS, WM_ACTIVATE, WM_SETFOCUS};
    EXPECT_EQ(RecordedNumbers(), vExpected);
}

TEST_F(WindowTest, OnlyARealChangeOfPositionIsAMouseMove)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    ShowWindow(hWnd, SW_SHOW);
    TestPushMouseMotion(10, 10); // SDL's first report: where the pointer already is
    TestPushMouseMotion(10, 10);
    EXPECT_TRUE(TakeQueued().empty());
    // The pointer goes from (10, 10) to (15, 12) once; the repeated report changes nothing and
    // gives no second message.
    TestPushMouseMotion(15, 12);
    TestPushMouseMotion(15, 12);
    std::vector<MSG> vTaken = TakeQueued();
    ASSERT_EQ(vTaken.size(), 1u);
    EXPECT_EQ(vTaken[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(vTaken[0].lParam, MAKELPARAM(15, 12));
}

TEST_F(WindowTest, TranslateGivesCharactersThatEndNothing)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    TestPushKey('Q', true);
    std::vector<MSG> vTaken = TakeQueued();
    ASSERT_EQ(vTaken.size(), 1u);
    // Translation puts a WM_CHAR into the queue, so it takes a second reading to see it. Without
    // Shift, the key 'Q' gives the character 'q'.
    EXPECT_TRUE(TranslateMessage(&vTaken[0]));
    vTaken = TakeQueued();
    ASSERT_EQ(vTaken.size(), 1u);
    EXPECT_EQ(vTaken[0].message, WM_CHAR);
    EXPECT_EQ(vTaken[0].wParam, static_cast<WPARAM>('q'));
}

TEST_F(WindowTest, PeekNeverWaitsAndHonoursItsFilters)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    MSG msg;
    Clock::time_point start = Clock::now();
    for (int i = 0; i < 100; ++i)
        ASSERT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    // A hundred peeks in under 500 ms leave less than 5 ms for each on average, so even a short
    // sleep inside the call would show.
    EXPECT_LT(MillisecondsSince(start), 500);

    ASSERT_TRUE(PostMessageA(hWnd, WM_USER, 1, 2));
    ASSERT_TRUE(PostMessageA(hWnd, WM_USER + 5, 3, 4));
    // Both ends of the range count, and WM_USER + 1 to WM_USER + 4 lies just between the two
    // posted messages.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER + 1, WM_USER + 4, PM_REMOVE));
    // The wider range reaches past the older WM_USER to the later message and leaves the older one
    // queued.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 1, WM_USER + 9, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 5);
    ASSERT_TRUE(PeekMessageA(&msg, hWnd, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_EQ(msg.wParam, 1u);
    EXPECT_EQ(msg.lParam, 2);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)); // still there after the look
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, QuitComesAfterWhatWasPostedBeforeItWithItsCode)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    PostMessageA(hWnd, WM_USER, 0, 0);
    // The quit keeps its place in the queue, between the two posts. Windows itself would hold it
    // back until the other posted messages were gone.
    PostQuitMessage(3);
    PostMessageA(hWnd, WM_USER + 1, 0, 0);
    std::vector<MSG> vTaken = TakeQueued();
    ASSERT_EQ(vTaken.size(), 3u);
    EXPECT_EQ(vTaken[0].message, WM_USER);
    EXPECT_EQ(vTaken[1].message, WM_QUIT);
    EXPECT_EQ(vTaken[1].wParam, 3u);
    EXPECT_EQ(vTaken[2].message, WM_USER + 1);
    EXPECT_EQ(DispatchMessageA(&vTaken[1]), 0); // the quit message belongs to no window
}

TEST_F(WindowTest, DestroyedWindowLosesItsQueuedMessages)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    PostMessageA(hWnd, WM_USER, 0, 0);
    DestroyWindow(hWnd);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    // Posting to a destroyed window fails, so nothing new can enter the queue for it.
    EXPECT_FALSE(PostMessageA(hWnd, WM_USER, 0, 0));
    Recorded().clear();
    // A message built by hand with the old handle stands for one taken before the window went
    // away: dispatching it answers 0 and does not reach the procedure.
    msg = {hWnd, WM_USER, 0, 0, 0, {0, 0}};
    EXPECT_EQ(DispatchMessageA(&msg), 0);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(WindowTest, ResetDestroysWindowsSilentlyAndForgetsClasses)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    // A pending quit belongs to no window, so destroying the windows alone would not remove it;
    // the reset has to empty the queue as well.
    PostQuitMessage(0);
    Recorded().clear();
    TestResetPlatform();
    EXPECT_TRUE(Recorded().empty());
    EXPECT_FALSE(IsWindow(hWnd));
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(CreateEngineWindow(), nullptr); // the class is gone too
}

TEST_F(WindowTest, TerminationSignalClosesTheWindow)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    // raise returns after the handler has run on this thread, so the request is already there when
    // the queue is read.
    std::raise(SIGTERM);
    std::vector<MSG> vTaken = TakeQueued();
    ASSERT_EQ(vTaken.size(), 1u);
    EXPECT_EQ(vTaken[0].message, WM_CLOSE);
    EXPECT_EQ(vTaken[0].hwnd, hWnd);
}

TEST_F(WindowTest, SignalsCloseAheadOfAFullQueue)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    ShowWindow(hWnd, SW_SHOW);
    // Two backlogs are built, one of posted messages and one of SDL input, and the close has to
    // come before both.
    for (int i = 0; i < 3000; ++i)
        PostMessageA(hWnd, WM_USER, 0, 0);
    // Even counts press and odd ones release, so the events form 1500 complete clicks.
    for (int i = 0; i < 3000; ++i)
        TestPushMouseButton(2, i % 2 == 0);
    std::raise(SIGHUP);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    EXPECT_EQ(msg.hwnd, hWnd);
}

TEST_F(WindowTest, ASignalOnAnotherThreadEndsAnEndlessWait)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    // A signal that lands on another thread does not interrupt SDL's sleep on this one. (Should the wait miss it,
    // the signal's own grace ends this test's process after a second.)
    std::thread signaller([] {
        // The delay gives the main thread time to enter its wait, so that the signal arrives
        // during the sleep and not before it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::raise(SIGTERM);
    });
    Clock::time_point start = Clock::now();
    DWORD dwResult = MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
    long lWaited = MillisecondsSince(start);
    // Joined before the first ASSERT: a failing one returns from the test, and destroying a thread
    // that is still joinable would end the process.
    signaller.join();
    MSG msg = {};
    BOOL bTaken = PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(dwResult, WAIT_OBJECT_0);
    // The limit lies below the one-second grace, so a wait that was ended late does not pass.
    EXPECT_LT(lWaited, 900);
    ASSERT_TRUE(bTaken);
    EXPECT_EQ(msg.message, WM_CLOSE);
}

TEST_F(WindowTest, AFloodOfInputIsTakenATurnAtATime)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    ShowWindow(hWnd, SW_SHOW);
    // Empties the queue, so that the count below holds the clicks alone.
    TakeQueued();
    constexpr int kClicks = 5000;
    for (int i = 0; i < kClicks; ++i) { // the right button: clicks that end the saver, none of which is dropped
        TestPushMouseButton(3, true);
        TestPushMouseButton(3, false);
    }
    // Every turn ends with an empty answer after a bounded share, and the turns together take the whole flood.
    int iTurns = 0, iTaken = 0;
    for (;;) {
        size_t uTurn = TakeQueued().size();
        if (uTurn == 0)
            break;
        EXPECT_LE(uTurn, 1024u) << "turn " << iTurns;
        iTaken += static_cast<int>(uTurn);
        ++iTurns;
    }
    EXPECT_EQ(iTaken, 2 * kClicks);
    // 10000 messages at no more than 1024 a turn need at least 10 turns, since nine would carry
    // only 9216.
    EXPECT_GE(iTurns, 10);
}

TEST_F(WindowTest, AFloodOfInputThatEndsNothingLeavesRoomForAKey)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    ShowWindow(hWnd, SW_SHOW);
    TakeQueued();
    // More middle-button clicks than SDL's queue holds (65,535 events), and then a key, as after a stall.
    constexpr int kClicks = 40000;
    // This makes 80000 events, more than the queue can hold. If the clicks were left to fill it,
    // there would be no room for the key pushed after them.
    for (int i = 0; i < kClicks; ++i) {
        TestPushMouseButton(2, true);
        TestPushMouseButton(2, false);
    }
    TestPushKey('A', true);
    int iMiddle = 0, iKeys = 0;
    // Each reading is one bounded turn, so the loop goes on until a turn comes back empty.
    for (std::vector<MSG> vTurn = TakeQueued(); !vTurn.empty(); vTurn = TakeQueued())
        for (const MSG& msg : vTurn) {
            iMiddle += msg.message == WM_MBUTTONDOWN || msg.message == WM_MBUTTONUP;
            iKeys += msg.message == WM_KEYDOWN;
        }
    EXPECT_EQ(iKeys, 1);
    // The flood is thinned, not thrown away altogether: the bounds accept 1024 to 8192 of the
    // 80000 button messages.
    EXPECT_GE(iMiddle, 1024);
    EXPECT_LE(iMiddle, 8192); // what was kept of the flood
}

// The block runs in a child process, so the signal does not end the test run. Its exit(0) is
// reached only if the second signal did not kill it, and then the check for SIGTERM fails.
TEST(SignalsDeathTest, ASecondSignalEndsAtOnce)
{
    // Nothing takes the first request here: the second ends the process by its signal without waiting for it.
    EXPECT_EXIT(
        {
            std::raise(SIGTERM);
            std::raise(SIGTERM);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

TEST_F(WindowTest, WaitOnTheTestClockAdvancesItInsteadOfSleeping)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    TestClockEnable(1000);
    Clock::time_point start = Clock::now();
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 14, QS_ALLINPUT), WAIT_TIMEOUT);
    // The clock starts at 1000 and moves by the full timeout: 1000 + 14 is 1014, and the next wait
    // adds 10000 to make 11014.
    EXPECT_EQ(GetTickCount(), 1014u);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_ALLINPUT), WAIT_TIMEOUT);
    EXPECT_EQ(GetTickCount(), 11014u);
    // More than ten seconds have passed on the test clock, so staying under one real second proves
    // that no wait slept.
    EXPECT_LT(MillisecondsSince(start), 1000);
    PostMessageA(hWnd, WM_USER, 0, 0);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 14, QS_ALLINPUT), WAIT_OBJECT_0);
    // A message was ready, so the wait ended at once and the clock did not move.
    EXPECT_EQ(GetTickCount(), 11014u);
}

TEST_F(WindowTest, WaitSleepsUntilTimeoutOrInput)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    Clock::time_point start = Clock::now();
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 40, QS_ALLINPUT), WAIT_TIMEOUT);
    // Five milliseconds of slack allow for the rounding of timers and of the measurement.
    EXPECT_GE(MillisecondsSince(start), 35);

    TestPushMouseMotion(5, 5); // tells SDL where the pointer is: no message, the wait goes on
    start = Clock::now();
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 40, QS_ALLINPUT), WAIT_TIMEOUT);
    EXPECT_GE(MillisecondsSince(start), 35);

    TestPushKey('K', true);
    start = Clock::now();
    // The key is pushed before the wait begins, so the wait must notice input that is already
    // there and not only what arrives later.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_ALLINPUT), WAIT_OBJECT_0);
    EXPECT_LT(MillisecondsSince(start), 1000);
    MSG msg;
    // The wait reports the input without taking it, so the key message is still there to be read.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
}
