// MonitorCovers.cpp — the saver's window found as it is shown, and black covers for the other monitors.
#include "platform/win32/MonitorCovers.h"

#include <vector>

#include <windows.h>

namespace {
const char kCoverClass[] = "Zerod Monitor Cover";

HHOOK g_hHook = nullptr;
HWND g_hSaver = nullptr;
std::vector<HWND> g_vCovers;

// The saver's window sees a cover's input as its own: keys and buttons as they are, the pointer in its own
// client coordinates. Posted, so that it is handled in the saver's own turn of the message loop.
void HandOn(HWND hCover, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (g_hSaver == nullptr || !IsWindow(g_hSaver))
        return;
    if (msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_RBUTTONDOWN ||
        msg == WM_RBUTTONUP) {
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        MapWindowPoints(hCover, g_hSaver, &pt, 1);
        lParam = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
    }
    PostMessageA(g_hSaver, msg, wParam, lParam);
}

LRESULT CALLBACK CoverProc(HWND hWindow, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETCURSOR:
        SetCursor(nullptr);
        return TRUE;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        HandOn(hWindow, msg, wParam, lParam);
        return 0;
    default:
        return DefWindowProcA(hWindow, msg, wParam, lParam);
    }
}

bool RegisterCoverClass()
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = CoverProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kCoverClass;
    return RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

BOOL CALLBACK CoverMonitor(HMONITOR hMonitor, HDC, LPRECT, LPARAM)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    if (!GetMonitorInfoA(hMonitor, &mi))
        return TRUE;
    // The saver's own window covers the primary monitor.
    if ((mi.dwFlags & MONITORINFOF_PRIMARY) != 0)
        return TRUE;
    const RECT& rc = mi.rcMonitor;
    HWND hCover =
        CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kCoverClass, "", WS_POPUP, rc.left, rc.top,
                        rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (hCover != nullptr) {
        g_vCovers.push_back(hCover);
        ShowWindow(hCover, SW_SHOWNOACTIVATE);
    }
    return TRUE;
}

void CoverOtherMonitors()
{
    if (!RegisterCoverClass())
        return;
    EnumDisplayMonitors(nullptr, nullptr, CoverMonitor, 0);
}

bool IsCover(HWND hWindow)
{
    for (HWND hCover : g_vCovers)
        if (hCover == hWindow)
            return true;
    return false;
}

// Sees every message sent to a window of this thread once its window procedure has handled it. The saver's
// window is the first top-level window shown as a top-most one: the scene lays it over the screen so before the
// engine shows it, and neither a message box nor a cover is one.
LRESULT CALLBACK WatchProc(int iCode, WPARAM wParam, LPARAM lParam)
{
    if (iCode == HC_ACTION && g_hSaver == nullptr) {
        const CWPRETSTRUCT* pMessage = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (pMessage->message == WM_WINDOWPOSCHANGED) {
            const WINDOWPOS* pPos = reinterpret_cast<const WINDOWPOS*>(pMessage->lParam);
            HWND hWindow = pMessage->hwnd;
            if ((pPos->flags & SWP_SHOWWINDOW) != 0 && GetParent(hWindow) == nullptr && !IsCover(hWindow) &&
                (GetWindowLongA(hWindow, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) {
                g_hSaver = hWindow;
                CoverOtherMonitors();
            }
        }
    }
    return CallNextHookEx(g_hHook, iCode, wParam, lParam);
}
} // namespace

void WatchForSaverWindow()
{
    g_hHook = SetWindowsHookExA(WH_CALLWNDPROCRET, WatchProc, nullptr, GetCurrentThreadId());
}

void CloseSaverWindows()
{
    if (g_hHook != nullptr)
        UnhookWindowsHookEx(g_hHook);
    g_hHook = nullptr;
    for (HWND hCover : g_vCovers)
        DestroyWindow(hCover);
    g_vCovers.clear();
    // The engine is gone once WinMain has returned: its window procedure hands everything to the default one.
    if (g_hSaver != nullptr && IsWindow(g_hSaver))
        DestroyWindow(g_hSaver);
    g_hSaver = nullptr;
}
