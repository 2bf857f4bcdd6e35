// Messages.cpp — the thread's message queue: posting, peeking, translating and dispatching, and the quit message.
#include <SDL.h>

#include <deque>

#include <windows.h>
#include "platform/sdl/internal/JoystickPump.h"
#include "platform/sdl/internal/WindowState.h"

namespace {
std::deque<MSG> g_dqQueue;
HWND g_hFocus = nullptr;

bool Matches(const MSG& msg, HWND hWnd, UINT uMin, UINT uMax)
{
    // WM_QUIT belongs to the thread, not to a window: a window filter does not hide it.
    if (hWnd && msg.hwnd != hWnd && msg.message != WM_QUIT)
        return false;
    if (uMin == 0 && uMax == 0)
        return true;
    return msg.message >= uMin && msg.message <= uMax;
}

POINT PointerOnScreen()
{
    POINT pt = {0, 0};
    if (WindowRecord* pW = WindowMain())
        pt = {pW->rcClient.left + pW->iPointerX, pW->rcClient.top + pW->iPointerY};
    return pt;
}

bool IsPrintable(WPARAM vk)
{
    return (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') || vk == VK_SPACE;
}
} // namespace

void MessagesPost(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    MSG msg = {};
    msg.hwnd = hWnd;
    msg.message = uMsg;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    msg.pt = PointerOnScreen();
    g_dqQueue.push_back(msg);
}

void MessagesPostPaintOnce(HWND hWnd)
{
    for (const MSG& msg : g_dqQueue)
        if (msg.hwnd == hWnd && msg.message == WM_PAINT)
            return;
    MessagesPost(hWnd, WM_PAINT, 0, 0);
}

void MessagesDropPaint(HWND hWnd)
{
    for (auto it = g_dqQueue.begin(); it != g_dqQueue.end();)
        it = (it->hwnd == hWnd && it->message == WM_PAINT) ? g_dqQueue.erase(it) : it + 1;
}

void MessagesDropWindow(HWND hWnd)
{
    for (auto it = g_dqQueue.begin(); it != g_dqQueue.end();)
        it = (it->hwnd == hWnd) ? g_dqQueue.erase(it) : it + 1;
}

bool MessagesHasAny()
{
    return !g_dqQueue.empty();
}

void MessagesReset()
{
    g_dqQueue.clear();
    g_hFocus = nullptr;
}

HWND MessagesFocus()
{
    return g_hFocus;
}
void MessagesSetFocus(HWND hWnd)
{
    g_hFocus = hWnd;
}

BOOL PeekMessageA(MSG* pMsg, HWND hWnd, UINT uFilterMin, UINT uFilterMax, UINT uRemove)
{
    // A turn of the loop begins: show what the last one drew, then take in what happened meanwhile.
    DisplayPresentChanged();
    PlatformPumpJoystickCapture();
    InputPumpEvents();
    for (auto it = g_dqQueue.begin(); it != g_dqQueue.end(); ++it) {
        if (!Matches(*it, hWnd, uFilterMin, uFilterMax))
            continue;
        if (pMsg)
            *pMsg = *it;
        if (uRemove & PM_REMOVE)
            g_dqQueue.erase(it);
        return TRUE;
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG* pMsg)
{
    if (!pMsg)
        return FALSE;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        if (IsPrintable(pMsg->wParam)) {
            WPARAM wChar = (pMsg->wParam >= 'A' && pMsg->wParam <= 'Z') ? pMsg->wParam - 'A' + 'a' : pMsg->wParam;
            MessagesPost(pMsg->hwnd, pMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, wChar, pMsg->lParam);
        }
        return TRUE;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT DispatchMessageA(const MSG* pMsg)
{
    if (!pMsg)
        return 0;
    return SendMessageA(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
}

BOOL PostMessageA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd && !WindowFind(hWnd))
        return FALSE;
    MessagesPost(hWnd, uMsg, wParam, lParam);
    return TRUE;
}

LRESULT SendMessageA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* pW = WindowFind(hWnd);
    if (!pW || !pW->pfnProc)
        return 0;
    return pW->pfnProc(hWnd, uMsg, wParam, lParam);
}

void PostQuitMessage(int iExitCode)
{
    // One quit message at a time; a second request only changes its code.
    for (MSG& msg : g_dqQueue)
        if (msg.message == WM_QUIT && msg.hwnd == nullptr) {
            msg.wParam = static_cast<WPARAM>(iExitCode);
            return;
        }
    MessagesPost(nullptr, WM_QUIT, static_cast<WPARAM>(iExitCode), 0);
}
