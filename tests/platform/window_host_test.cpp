// window_host_test.cpp — a host's window named by id or environment, refused where it cannot be used, and
// message boxes as lines on standard error under a host.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/host/HostWindow.h"
#include "platform/sdl/internal/WindowState.h"
#include "tests/platform/window_recorder.h"

namespace {
// Checks how a host's window id is parsed, which source of it wins, and what follows once a host
// is requested: in these tests creation fails with a line on standard error, and message boxes
// turn into such lines. PlatformUseHostWindow records the request, CreateEngineWindow acts on it
// later, and TestResetPlatform drops it. HostTest clears XSCREENSAVER_WINDOW around each test,
// because a value from the shell or an earlier test would count as a request, and it turns off
// message box recording, which would keep the lines from being written.
class HostTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        unsetenv("XSCREENSAVER_WINDOW");
        TestRecordMessageBoxes(false);
    }
    void TearDown() override
    {
        unsetenv("XSCREENSAVER_WINDOW");
        WindowTest::TearDown();
    }
};
} // namespace

TEST(HostWindowIdTest, ParsesHexAndDecimalAndRefusesTheRest)
{
    struct Case {
        const char* szText;
        bool bValid;
        unsigned long ulId;
    };
    // Valid ids run from 1 to 0xffffffff. One more is refused even where unsigned long has 64 bits
    // and could hold it. Signs and leading spaces, which strtoul would accept, are refused too.
    const Case aCases[] = {
        {"0x1a00007", true, 0x1a00007},
        {"0X1A00007", true, 0x1a00007},
        {"27262983", true, 27262983},
        {"0xffffffff", true, 0xffffffffUL},
        {"4294967295", true, 0xffffffffUL},
        {"0x100000000", false, 0},
        {"4294967296", false, 0},
        {"0", false, 0},
        {"0x0", false, 0},
        {"0x", false, 0},
        {"", false, 0},
        {"12ab", false, 0},
        {"abc", false, 0},
        {"-5", false, 0},
        {"+5", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"0x-5", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (const Case& c : aCases) {
        // The preset value shows that a refused text leaves the output untouched.
        unsigned long ulId = 12345;
        EXPECT_EQ(HostParseWindowId(c.szText, &ulId), c.bValid) << '"' << c.szText << '"';
        EXPECT_EQ(ulId, c.bValid ? c.ulId : 12345ul) << '"' << c.szText << '"';
    }
    unsigned long ulId = 0;
    EXPECT_FALSE(HostParseWindowId(nullptr, &ulId));
}

TEST_F(HostTest, CommandLineComesFirstThenTheEnvironment)
{
    // Null stands for a command line without an id, so the environment decides.
    PlatformUseHostWindow(nullptr);
    EXPECT_FALSE(HostIsRequested());
    setenv("XSCREENSAVER_WINDOW", "", 1);
    PlatformUseHostWindow(nullptr);
    EXPECT_FALSE(HostIsRequested()) << "an empty variable names no window";
    setenv("XSCREENSAVER_WINDOW", "0x1234", 1);
    PlatformUseHostWindow(nullptr);
    EXPECT_TRUE(HostIsRequested());

    // The command line's id is the one used, even when malformed: the start then fails on it.
    PlatformUseHostWindow("junk");
    // The environment still holds the valid 0x1234, so an error naming "junk" proves that there is
    // no fallback to it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(CreateEngineWindow(), nullptr);
    std::string sErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sErr, "zerod: host window \"junk\": not a window id (0x... hexadecimal or decimal)\n");
    TestResetPlatform();
    // The variable is still set: a reset drops the request without reading the environment again.
    EXPECT_FALSE(HostIsRequested());
}

TEST_F(HostTest, HostWindowWithoutAnXDisplayIsRefusedBeforeAnyMessage)
{
    // The tests run on SDL's offscreen driver: a host's X window cannot be drawn into there.
    PlatformUseHostWindow("0x1234");
    testing::internal::CaptureStderr();
    EXPECT_EQ(CreateEngineWindow(), nullptr);
    std::string sErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sErr, "zerod: host window \"0x1234\": needs an X display\n");
    EXPECT_TRUE(Recorded().empty()) << "no WM_CREATE for a window that was never made";
    EXPECT_EQ(WindowMain(), nullptr);
}

TEST_F(HostTest, MessageBoxUnderAHostIsOneLineOnStandardErrorAnsweredAtOnce)
{
    struct Case {
        const char* szCaption;
        const char* szText;
        const char* szLine;
    };
    // Each line break character becomes one space, so "\r\n" leaves two, and a break at the very
    // end is dropped. Other control characters are written as \x and two digits, which keeps an
    // escape sequence from acting on the terminal. A backslash followed by n in a path is ordinary
    // text and stays. A null caption reads "Error", as in Windows.
    const Case aCases[] = {
        {"Error", "JPEG :\nCan't open Screenshots\\Island1.jpg\n",
         "Error: JPEG : Can't open Screenshots\\Island1.jpg\n"},
        {"ZIB Screensaver", "one\r\ntwo", "ZIB Screensaver: one  two\n"},
        {"JPEG Fatal Error", "/p/a\\nb.jpg:\nNot a JPEG file", "JPEG Fatal Error: /p/a\\nb.jpg: Not a JPEG file\n"},
        {"Error", "bell\a and \x1b[2J clear", "Error: bell\\x07 and \\x1b[2J clear\n"},
        {"Critical Error", "", "Critical Error: \n"},
        {nullptr, "plain", "Error: plain\n"},
    };
    PlatformUseHostWindow("0x1234");
    for (const Case& c : aCases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBoxA(nullptr, c.szText, c.szCaption, MB_OK | MB_ICONERROR), IDOK);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.szLine);
    }
    // Recording for tests still takes precedence, and records the box.
    TestRecordMessageBoxes(true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_OK), IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(TestTakeMessageBoxes().size(), 1u);
}
