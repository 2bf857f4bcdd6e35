// window_display_test.cpp — window geometry, the program's screen and its changes, and presenting what was drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "testing/TestSeams.h"
#include "tests/platform/window_recorder.h"
#include <windows.h>

namespace {
// Paints into an engine window, changes the display mode and resizes, then checks the geometry,
// the pixels and the number of presents. Fill draws through a device context into the window's
// backing surface, where GetPixel reads it back, while TestPresentedPixel reads what the last
// present put on the screen, so the two can differ until a turn ends. The tests share the state of
// the platform layer through the WindowTest fixture, and a change of display mode alters what
// GetSystemMetrics and the desktop rectangle report. A window must be shown before a turn presents
// it.
void Fill(HWND hWnd, int iLeft, int iTop, int iRight, int iBottom, COLORREF cr)
{
    HDC hDC = GetDC(hWnd);
    HBRUSH hBrush = CreateSolidBrush(cr);
    RECT rc = {iLeft, iTop, iRight, iBottom};
    FillRect(hDC, &rc, hBrush);
    DeleteObject(hBrush);
    ReleaseDC(hWnd, hDC);
}
} // namespace

TEST_F(WindowTest, EngineWindowHasAFramedCaptionedClientAreaCentred)
{
    int iFrameX = GetSystemMetrics(SM_CXFIXEDFRAME), iFrameY = GetSystemMetrics(SM_CYFIXEDFRAME);
    int iCaption = GetSystemMetrics(SM_CYCAPTION);
    ASSERT_GT(iFrameX, 0); // a frame of zero would hide every error in the rectangles below
    ASSERT_GT(iCaption, iFrameY);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(-1), 0);

    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    RECT rcClient, rcWindow, rcDesk;
    ASSERT_TRUE(GetClientRect(hWnd, &rcClient));
    ASSERT_TRUE(GetWindowRect(hWnd, &rcWindow));
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &rcDesk));
    // The desktop rectangle and the screen metrics have to agree, because the centring check below
    // takes its width from the rectangle.
    EXPECT_EQ(rcDesk.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rcDesk.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(rcClient.left, 0);
    EXPECT_EQ(rcClient.top, 0);
    EXPECT_EQ(rcClient.right, 800);
    EXPECT_EQ(rcClient.bottom, 600);
    EXPECT_EQ(rcWindow.right - rcWindow.left, 800 + 2 * iFrameX);
    EXPECT_EQ(rcWindow.bottom - rcWindow.top, 600 + 2 * iFrameY + iCaption);
    // The outer width is centred, not the client width: with a frame of 3 and a screen 1920 wide,
    // (1920 - 806) / 2 puts the left edge at 557.
    EXPECT_EQ(rcWindow.left, (rcDesk.right - (800 + 2 * iFrameX)) / 2);

    // The backing surface has the client size and starts black.
    HDC hDC = GetDC(hWnd);
    EXPECT_EQ(GetPixel(hDC, 0, 0), 0u);
    EXPECT_EQ(GetPixel(hDC, 799, 599), 0u);
    // Column 800 is the first one outside, and row 599 is still inside, so the refusal comes from
    // x alone.
    EXPECT_EQ(GetPixel(hDC, 800, 599), CLR_INVALID);
    ReleaseDC(hWnd, hDC);
}

TEST_F(WindowTest, WindowSmallerThanItsFrameHasAnEmptyClientArea)
{
    // Two pixels of width are less than the two side frames, so a plain subtraction would go
    // negative: with a frame of 3, 2 - 6 gives -4. The client size has to stop at 0.
    HWND hWnd = CreateWindowExA(0, kTestClass, "", kEngineStyle, 10, 10, 2, 4, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    RECT rc;
    ASSERT_TRUE(GetClientRect(hWnd, &rc));
    EXPECT_EQ(rc.right, 0);
    EXPECT_EQ(rc.bottom, 0);
    Recorded().clear();
    // A size of zero still reports WM_SIZE, and its lParam of 0 means both packed halves are 0. An
    // unclamped negative width would show up there as a large 16-bit number.
    MoveWindow(hWnd, 0, 0, 0, 0, TRUE);
    ASSERT_EQ(RecordedNumbers(), std::vector<UINT>{WM_SIZE});
    EXPECT_EQ(Recorded()[0].lParam, 0);
}

TEST_F(WindowTest, BackingSurfaceKeepsItsContentAcrossResizes)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    Fill(hWnd, 0, 0, 800, 600, RGB(10, 20, 30));
    RECT rc;
    GetWindowRect(hWnd, &rc);
    // Only the outer width grows, so the client area goes from 800 to 900 columns and columns 800
    // to 899 are new.
    MoveWindow(hWnd, rc.left, rc.top, rc.right - rc.left + 100, rc.bottom - rc.top, TRUE);
    HDC hDC = GetDC(hWnd);
    EXPECT_EQ(GetPixel(hDC, 799, 10), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(hDC, 850, 10), 0u); // the new part is black
    ReleaseDC(hWnd, hDC);
}

TEST_F(WindowTest, DisplayChangeGivesTheProgramItsScreenAndBack)
{
    // The real size is read before any change, since the desktop rectangle follows the program's
    // mode afterwards.
    RECT rcReal;
    GetWindowRect(GetDesktopWindow(), &rcReal);
    ASSERT_GT(rcReal.right, 0);
    DEVMODEA dm = {};
    dm.dmSize = 148;
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &dm));
    EXPECT_EQ(dm.dmPelsWidth, static_cast<DWORD>(rcReal.right));
    EXPECT_EQ(dm.dmPelsHeight, static_cast<DWORD>(rcReal.bottom));
    EXPECT_EQ(dm.dmBitsPerPel, 32u);
    EXPECT_GT(dm.dmDisplayFrequency, 0u);
    // dmFields tells a caller which members are filled. Comparing under the mask lets other bits
    // be set as well.
    DWORD dwFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    EXPECT_EQ(dm.dmFields & dwFields, dwFields);

    // The record comes from the enumeration, so its dmFields already names width and height and
    // only the two values need changing.
    dm.dmPelsWidth = 640;
    dm.dmPelsHeight = 480;
    ASSERT_EQ(ChangeDisplaySettingsA(&dm, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
    RECT rc;
    GetWindowRect(GetDesktopWindow(), &rc);
    EXPECT_EQ(rc.right, 640);
    EXPECT_EQ(rc.bottom, 480);
    // A fresh record makes sure that the 640 comes from the call and is not left over from dm.
    DEVMODEA dmNow = {};
    dmNow.dmSize = 148;
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &dmNow));
    EXPECT_EQ(dmNow.dmPelsWidth, 640u);

    dm.dmPelsWidth = 0;
    EXPECT_NE(ChangeDisplaySettingsA(&dm, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640); // a refused mode changes nothing

    // A null record asks for the default mode, which here gives the real screen back.
    ASSERT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), rcReal.right);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), rcReal.bottom);
}

TEST_F(WindowTest, EnumWritesNothingPastTheRecordSize)
{
    struct SizeCase {
        WORD wSize;
        BOOL bResult;
        bool bBits, bWidth, bFrequency;
    };
    const SizeCase aCases[] = {
        {156, TRUE, true, true, true},
        {148, TRUE, true, true, true},
        {110, TRUE, true, false, false},  // ends inside dmPelsWidth
        {42, FALSE, false, false, false}, // not even the whole of dmFields
    };
    for (const SizeCase& c : aCases) {
        SCOPED_TRACE(c.wSize);
        DEVMODEA dm;
        // The pattern makes each written byte visible, and a 32-bit member that nobody touched
        // reads 0xABABABAB. dmSize must be set after this, or the fill would overwrite it.
        std::memset(&dm, 0xAB, sizeof dm);
        dm.dmSize = c.wSize;
        EXPECT_EQ(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &dm), c.bResult);
        const BYTE* pBytes = reinterpret_cast<const BYTE*>(&dm);
        // The scan begins where the declared record ends: with a size of 110, bytes 110 and up
        // must still hold the pattern. The other bound keeps dmSize, which the test itself wrote,
        // out of the scan.
        for (size_t i = std::max<size_t>(c.wSize, offsetof(DEVMODEA, dmDriverExtra)); i < sizeof dm; ++i)
            ASSERT_EQ(pBytes[i], 0xAB) << "byte " << i;
        EXPECT_EQ(dm.dmBitsPerPel == 32u, c.bBits);
        EXPECT_EQ(dm.dmPelsWidth == static_cast<DWORD>(GetSystemMetrics(SM_CXSCREEN)), c.bWidth);
        // The actual frequency depends on the machine, so the check is just whether the pattern is
        // gone.
        EXPECT_EQ(dm.dmDisplayFrequency != 0xABABABABu, c.bFrequency);
    }
}

TEST_F(WindowTest, FailingSeamsFailTheCallsAndChangeNothing)
{
    int iWidth = GetSystemMetrics(SM_CXSCREEN);
    DEVMODEA dm = {};
    dm.dmSize = 148;
    // This record was not filled by an enumeration, so it has to name its valid members itself.
    dm.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    dm.dmPelsWidth = 800;
    dm.dmPelsHeight = 600;
    TestFailDisplayChange(true);
    // The failure comes from below the call, so the new size may be taken over only after the
    // display has accepted it.
    EXPECT_NE(ChangeDisplaySettingsA(&dm, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), iWidth);
    TestFailDisplayChange(false);

    TestFailEnumDisplaySettings(true);
    DEVMODEA dmRead = {};
    dmRead.dmSize = 148;
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &dmRead));
    EXPECT_EQ(dmRead.dmPelsWidth, 0u);
    // The failure switch is still on here; the reset has to clear it for the two calls below to
    // succeed.
    TestResetPlatform(); // the program starts with both calls working
    EXPECT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &dmRead));
    EXPECT_EQ(ChangeDisplaySettingsA(&dm, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
}

// One run of the present sequence: in a window on the unchanged screen, or covering the screen
// after a mode change. Both must have an 800 x 600 client area, so the same coordinates serve for
// both.
struct PresentCase {
    const char* szName;
    bool bChangeDisplay;
};

TEST_F(WindowTest, ChangesArePresentedOncePerTurnAndShowWhatWasDrawn)
{
    const PresentCase aCases[] = {{"windowed", false}, {"full screen at 800 x 600", true}};
    for (const PresentCase& c : aCases) {
        SCOPED_TRACE(c.szName);
        TestResetPlatform();
        // The reset also forgets the window class, so the fixture has to be set up again before a
        // window can be created.
        SetUp();
        HWND hWnd = CreateEngineWindow();
        ASSERT_NE(hWnd, nullptr);
        if (c.bChangeDisplay)
            SwitchTo800x600AndCover(hWnd);
        RECT rcClient;
        GetClientRect(hWnd, &rcClient);
        ASSERT_EQ(rcClient.right, 800);
        ASSERT_EQ(rcClient.bottom, 600);

        // Drawn while the window is hidden: the surface must keep it until the first present after
        // showing.
        Fill(hWnd, 0, 0, 400, 300, RGB(255, 0, 0));
        OneTurn();
        EXPECT_EQ(TestPresentCount(), 0u); // hidden windows show nothing
        ShowWindow(hWnd, SW_SHOW);
        OneTurn(); // showing presents, and the window system may ask for more when the window appears
        // The number of presents caused by showing is not fixed, so the later checks count from
        // this value.
        unsigned uShown = TestPresentCount();
        EXPECT_GE(uShown, 1u);
        EXPECT_EQ(TestPresentedPixel(200, 150), RGB(255, 0, 0));

        Fill(hWnd, 400, 300, 800, 600, RGB(0, 0, 255));
        EXPECT_EQ(TestPresentCount(), uShown); // drawing alone presents nothing
        EXPECT_EQ(TestPresentedPixel(600, 450), RGB(0, 0, 0));
        MSG msg;
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_TIMEOUT);
        EXPECT_EQ(TestPresentCount(), uShown); // reading and waiting for messages presents nothing
        // Flushing is what presents the pending drawing, once for all of it.
        EXPECT_TRUE(GdiFlush());
        EXPECT_EQ(TestPresentCount(), uShown + 1);
        EXPECT_EQ(TestPresentedPixel(200, 150), RGB(255, 0, 0));
        EXPECT_EQ(TestPresentedPixel(0, 0), RGB(255, 0, 0));
        EXPECT_EQ(TestPresentedPixel(600, 450), RGB(0, 0, 255));
        EXPECT_EQ(TestPresentedPixel(799, 599), RGB(0, 0, 255));
        // This point lies in neither rectangle, so it must still be black.
        EXPECT_EQ(TestPresentedPixel(600, 100), RGB(0, 0, 0));
        EXPECT_TRUE(GdiFlush());
        EXPECT_EQ(TestPresentCount(), uShown + 1); // nothing new, no present

        // Two drawings in one turn make one present, and only at the turn's present.
        Fill(hWnd, 0, 0, 800, 600, RGB(0, 255, 0));
        Fill(hWnd, 0, 0, 100, 100, RGB(255, 255, 255));
        // The green is already on the surface, but the screen still shows the blue of the previous
        // present.
        EXPECT_EQ(TestPresentedPixel(600, 450), RGB(0, 0, 255));
        OneTurn();
        EXPECT_EQ(TestPresentCount(), uShown + 2);
        EXPECT_EQ(TestPresentedPixel(600, 450), RGB(0, 255, 0));
        EXPECT_EQ(TestPresentedPixel(50, 50), RGB(255, 255, 255));
        OneTurn();
        EXPECT_EQ(TestPresentCount(), uShown + 2);
    }
}
