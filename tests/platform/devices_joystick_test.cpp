// devices_joystick_test.cpp — the joystick services over a virtual stick: positions, buttons, capabilities,
// unplugging, bad arguments and the capture's messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/internal/JoystickPump.h"
#include "testing/TestSeams.h"
#include "tests/platform/window_recorder.h"
#include <mmsystem.h>

namespace {
class Joystick : public ::testing::Test {
protected:
    void TearDown() override { TestDetachVirtualJoystick(); }

    // A virtual stick as joystick 0; fails the test when this machine has a real stick in front of it.
    static void AttachAsFirst()
    {
        ASSERT_EQ(TestAttachVirtualJoystick(), JOYSTICKID1) << "a real joystick is attached: it takes number 0";
    }
};

TEST_F(Joystick, NoStickIsUnpluggedAndBadArgumentsAreRefused)
{
    EXPECT_NE(joyGetNumDevs(), 0u);
    JOYINFO ji = {1, 2, 3, 4};
    EXPECT_EQ(joyGetPos(JOYSTICKID1, &ji), JOYERR_UNPLUGGED);
    EXPECT_EQ(ji.wXpos, 1u); // left as it was
    EXPECT_EQ(joyGetPos(JOYSTICKID1, nullptr), JOYERR_PARMS);
    EXPECT_EQ(joyGetPos(joyGetNumDevs(), &ji), JOYERR_PARMS);
    EXPECT_EQ(joyGetPos(0xFFFFFFFFu, &ji), JOYERR_PARMS);

    JOYCAPSA jc;
    EXPECT_EQ(joyGetDevCapsA(JOYSTICKID1, &jc, sizeof jc), JOYERR_UNPLUGGED);
    EXPECT_EQ(joyGetDevCapsA(JOYSTICKID1, &jc, sizeof jc - 1), JOYERR_PARMS);
    EXPECT_EQ(joyGetDevCapsA(JOYSTICKID1, nullptr, sizeof jc), JOYERR_PARMS);
    EXPECT_EQ(joyGetDevCapsA(99, &jc, sizeof jc), JOYERR_PARMS);
}

TEST_F(Joystick, PositionsSpanTheWholeUnsignedRangeAndButtonsAreBits)
{
    AttachAsFirst();
    struct Case {
        UINT x, y, uButtons;
    };
    const Case aCases[] = {
        {32768, 32768, 0},       // the centre, where SDL's axes rest
        {0, 65535, JOY_BUTTON1}, // both ends
        {65535, 0, JOY_BUTTON2}, //
        {8000, 32768, 0x3},      // both buttons
        {16383, 49151, 0x8},     // the fourth button as the fourth bit
        {1, 65534, 0},           //
    };
    for (const Case& c : aCases) {
        TestSetVirtualJoystick(c.x, c.y, c.uButtons);
        JOYINFO ji = {};
        ASSERT_EQ(joyGetPos(JOYSTICKID1, &ji), JOYERR_NOERROR);
        EXPECT_EQ(ji.wXpos, c.x);
        EXPECT_EQ(ji.wYpos, c.y);
        EXPECT_EQ(ji.wZpos, 32768u) << "a stick without a third axis reads its centre";
        EXPECT_EQ(ji.wButtons, c.uButtons);
    }
}

TEST_F(Joystick, CapabilitiesGiveTheFullRangeNameAndCounts)
{
    AttachAsFirst();
    JOYCAPSA jc;
    std::memset(&jc, 0xAB, sizeof jc);
    ASSERT_EQ(joyGetDevCapsA(JOYSTICKID1, &jc, sizeof jc), JOYERR_NOERROR);
    EXPECT_EQ(jc.wXmin, 0u);
    EXPECT_EQ(jc.wXmax, 65535u);
    EXPECT_EQ(jc.wYmin, 0u);
    EXPECT_EQ(jc.wYmax, 65535u);
    EXPECT_EQ(jc.wZmin, 0u);
    EXPECT_EQ(jc.wZmax, 65535u);
    EXPECT_EQ(jc.wNumButtons, 4u);
    EXPECT_EQ(jc.wNumAxes, 2u);
    EXPECT_LT(std::strlen(jc.szPname), sizeof jc.szPname); // terminated inside its field
    EXPECT_GT(std::strlen(jc.szPname), 0u);
    EXPECT_EQ(jc.szRegKey[0], '\0'); // the whole record is written, none of the fill is left
}

TEST_F(Joystick, UnpluggedBetweenPollsAndBackAgain)
{
    AttachAsFirst();
    TestSetVirtualJoystick(100, 200, JOY_BUTTON1);
    JOYINFO ji = {};
    ASSERT_EQ(joyGetPos(JOYSTICKID1, &ji), JOYERR_NOERROR);
    TestDetachVirtualJoystick();
    EXPECT_EQ(joyGetPos(JOYSTICKID1, &ji), JOYERR_UNPLUGGED);
    JOYCAPSA jc;
    EXPECT_EQ(joyGetDevCapsA(JOYSTICKID1, &jc, sizeof jc), JOYERR_UNPLUGGED);

    // A new stick plugged in is read fresh, not through what was kept of the old one.
    AttachAsFirst();
    TestSetVirtualJoystick(60000, 5, 0);
    ASSERT_EQ(joyGetPos(JOYSTICKID1, &ji), JOYERR_NOERROR);
    EXPECT_EQ(ji.wXpos, 60000u);
    EXPECT_EQ(ji.wYpos, 5u);
    EXPECT_EQ(ji.wButtons, 0u);
}

class JoystickCapture : public WindowTest {
protected:
    void TearDown() override
    {
        joyReleaseCapture(JOYSTICKID1);
        TestDetachVirtualJoystick();
        WindowTest::TearDown();
    }

    // The joystick messages queued for the window, in order.
    static std::vector<MSG> JoyMessages()
    {
        std::vector<MSG> v;
        for (const MSG& m : TakeQueued())
            if (m.message == MM_JOY1MOVE || m.message == MM_JOY1BUTTONDOWN || m.message == MM_JOY1BUTTONUP)
                v.push_back(m);
        return v;
    }

    // One poll after the period has passed on the test clock.
    static void PollLater()
    {
        TestClockAdvance(20);
        JOYINFO ji;
        joyGetPos(JOYSTICKID1, &ji);
    }
};

TEST_F(JoystickCapture, PostsMovesOnlyWhenThePositionChangesAndButtonsAsTheyChange)
{
    TestClockEnable(1000);
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(joySetCapture(hWnd, JOYSTICKID1, 0, TRUE), JOYERR_UNPLUGGED);
    ASSERT_EQ(TestAttachVirtualJoystick(), JOYSTICKID1);
    ASSERT_EQ(joySetCapture(hWnd, JOYSTICKID1, 0, TRUE), JOYERR_NOERROR);
    EXPECT_EQ(joySetCapture(hWnd, JOYSTICKID1, 0, TRUE), JOYERR_NOCANDO);
    TakeQueued();

    PollLater(); // nothing moved since the capture began
    EXPECT_TRUE(JoyMessages().empty());

    TestSetVirtualJoystick(1000, 2000, 0);
    PollLater();
    std::vector<MSG> v = JoyMessages();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].hwnd, hWnd);
    EXPECT_EQ(v[0].message, MM_JOY1MOVE);
    EXPECT_EQ(v[0].wParam, 0u);
    EXPECT_EQ(v[0].lParam, MAKELPARAM(1000, 2000));

    // A button alone: no move, a press with its change bit.
    TestSetVirtualJoystick(1000, 2000, JOY_BUTTON2);
    TestClockAdvance(5); // within the shortest period: nothing is read yet
    JOYINFO ji;
    joyGetPos(JOYSTICKID1, &ji);
    EXPECT_TRUE(JoyMessages().empty());
    PollLater();
    v = JoyMessages();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].message, MM_JOY1BUTTONDOWN);
    EXPECT_EQ(v[0].wParam, 0x200u | JOY_BUTTON2);
    EXPECT_EQ(v[0].lParam, MAKELPARAM(1000, 2000));

    TestSetVirtualJoystick(1000, 2000, 0);
    PollLater();
    v = JoyMessages();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].message, MM_JOY1BUTTONUP);
    EXPECT_EQ(v[0].wParam, 0x200u);

    // The window layer's hook pumps the capture without a joyGetPos.
    TestSetVirtualJoystick(3, 4, 0);
    TestClockAdvance(20);
    PlatformPumpJoystickCapture();
    v = JoyMessages();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].lParam, MAKELPARAM(3, 4));

    EXPECT_EQ(joyReleaseCapture(JOYSTICKID1), JOYERR_NOERROR);
    TestSetVirtualJoystick(50000, 50000, JOY_BUTTON1);
    PollLater();
    EXPECT_TRUE(JoyMessages().empty());
}

TEST_F(JoystickCapture, WithoutChangedOnlyEveryPeriodPostsAMoveAndADestroyedWindowEndsIt)
{
    TestClockEnable(1000);
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    ASSERT_EQ(TestAttachVirtualJoystick(), JOYSTICKID1);
    EXPECT_EQ(joySetCapture(nullptr, JOYSTICKID1, 0, FALSE), JOYERR_PARMS);
    EXPECT_EQ(joySetCapture(hWnd, 2, 0, FALSE), JOYERR_PARMS);
    ASSERT_EQ(joySetCapture(hWnd, JOYSTICKID1, 50, FALSE), JOYERR_NOERROR);
    TakeQueued();
    for (int i = 0; i < 4; ++i)
        PollLater(); // 80 ms: one period of 50 has passed
    std::vector<MSG> v = JoyMessages();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].message, MM_JOY1MOVE);
    EXPECT_EQ(v[0].lParam, MAKELPARAM(32768, 32768));

    DestroyWindow(hWnd);
    TakeQueued();
    TestClockAdvance(100);
    PollLater();
    EXPECT_TRUE(JoyMessages().empty());
    HWND hOther = CreateEngineWindow();
    EXPECT_EQ(joySetCapture(hOther, JOYSTICKID1, 0, TRUE), JOYERR_NOERROR) << "the dead window's capture is gone";
}
} // namespace
