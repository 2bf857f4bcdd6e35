// window_recorder.h — a test window class whose procedure records every message, and the fixture around it with
// what the window tests share: the saver's own set-up of its window, and a turn of its loop.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "testing/TestSeams.h"
#include <windows.h>

struct RecordedMessage {
    HWND hWnd;
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<RecordedMessage>& Recorded()
{
    static std::vector<RecordedMessage> vRecorded;
    return vRecorded;
}

inline LRESULT RecordingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    Recorded().push_back({hWnd, uMsg, wParam, lParam});
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

constexpr const char* kTestClass = "Zerod Test Window";
constexpr DWORD kEngineStyle = 0x80C80080;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestResetPlatform();
        TestClockDisable();
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = kTestClass;
        ASSERT_NE(RegisterClassExA(&wc), 0);
        Recorded().clear();
    }
    void TearDown() override
    {
        TestResetPlatform();
        TestClockDisable();
        Recorded().clear();
    }

    // The window as the engine makes it: an 800 x 600 client area in a framed, captioned window, centred.
    static HWND CreateEngineWindow()
    {
        int iW = 800 + 2 * GetSystemMetrics(SM_CXFIXEDFRAME);
        int iH = 600 + 2 * GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION);
        int x = (GetSystemMetrics(SM_CXSCREEN) - iW) / 2;
        int y = (GetSystemMetrics(SM_CYSCREEN) - iH) / 2;
        return CreateWindowExA(0, kTestClass, "test", kEngineStyle, x, y, iW, iH, nullptr, nullptr, nullptr, nullptr);
    }

    static std::vector<UINT> RecordedNumbers()
    {
        std::vector<UINT> v;
        for (const RecordedMessage& m : Recorded())
            v.push_back(m.uMsg);
        return v;
    }

    // What GameStart does: the program's screen at 800 x 600, the client area laid over all of it, top-most.
    static void SwitchTo800x600AndCover(HWND hWnd)
    {
        DEVMODEA dm = {};
        dm.dmSize = 148;
        ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &dm));
        dm.dmPelsWidth = 800;
        dm.dmPelsHeight = 600;
        ASSERT_EQ(ChangeDisplaySettingsA(&dm, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
        RECT rcDesk;
        GetWindowRect(GetDesktopWindow(), &rcDesk);
        int cx = GetSystemMetrics(SM_CXFIXEDFRAME), cy = GetSystemMetrics(SM_CYFIXEDFRAME);
        int c = GetSystemMetrics(SM_CYCAPTION);
        SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_HIDEWINDOW);
        SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE);
        MoveWindow(hWnd, rcDesk.left - cx, rcDesk.top - c - cy, rcDesk.right + 2 * cx, rcDesk.bottom + c + 2 * cy,
                   TRUE);
    }

    // A turn of the frame loop: every queued message, then the present.
    static void OneTurn()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ;
        GdiFlush();
    }

    // Takes every queued message without dispatching it.
    static std::vector<MSG> TakeQueued()
    {
        std::vector<MSG> v;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            v.push_back(msg);
        return v;
    }

    // One pass of the program's loop over whatever is queued.
    static void DispatchQueued()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
};
