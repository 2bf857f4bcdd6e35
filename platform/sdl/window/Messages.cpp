// Messages.cpp — the thread's message queue: posting, peeking, translating and dispatching, and the quit message.
#include <SDL.h>

#include <deque>

#include "platform/sdl/internal/JoystickPump.h"
#include "platform/sdl/internal/Signals.h"
#include "platform/sdl/internal/WindowState.h"
#include "platform/sdl/internal/XConnection.h"
#include <windows.h>

namespace {
std::deque<MSG> g_dqQueue;
HWND g_hFocus = nullptr;
bool g_bInputTaken = false; // this turn of the loop has taken in SDL's input already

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

MSG MakeMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    MSG msg = {};
    msg.hwnd = hWnd;
    msg.message = uMsg;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    msg.pt = PointerOnScreen();
    return msg;
}

std::deque<MSG>::iterator FindMatch(HWND hWnd, UINT uMin, UINT uMax)
{
    auto it = g_dqQueue.begin();
    while (it != g_dqQueue.end() && !Matches(*it, hWnd, uMin, uMax))
        ++it;
    return it;
}
} // namespace

void MessagesPost(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    g_dqQueue.push_back(MakeMessage(hWnd, uMsg, wParam, lParam));
}

void MessagesPostFirst(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    g_dqQueue.push_front(MakeMessage(hWnd, uMsg, wParam, lParam));
}

void MessagesTakeInput()
{
    if (g_bInputTaken)
        return;
    g_bInputTaken = true;
    // On X11 SDL's pump reads the socket even when nothing came: it is pumped only when something waits; what
    // the server sends later wakes the loop's sleep, which pumps it then.
    if (XConnectionFound() && !XConnectionMayHaveInput())
        return;
    InputPumpEvents();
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
    g_bInputTaken = false;
    SignalsReset();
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
    // A covering window stays on top and keeps the input; a request to end (a signal, the host's window gone)
    // goes ahead of the rest.
    WindowCoverKeep();
    PlatformPumpJoystickCapture();
    InputTakeRequests();
    // New input is taken in once a turn, when what the queue holds is done: a turn ends with an empty answer,
    // so a stream of input never holds off what the caller does then, and the queue never holds more than a
    // turn's worth.
    auto it = FindMatch(hWnd, uFilterMin, uFilterMax);
    if (it == g_dqQueue.end() && !g_bInputTaken) {
        MessagesTakeInput();
        it = FindMatch(hWnd, uFilterMin, uFilterMax);
    }
    if (it == g_dqQueue.end()) {
        g_bInputTaken = false;
        return FALSE;
    }
    if (pMsg)
        *pMsg = *it;
    if (uRemove & PM_REMOVE) {
        bool bQuit = it->message == WM_QUIT;
        g_dqQueue.erase(it);
        // The exit sequence has run: a process that a signal asked to end ends by that signal.
        if (bQuit)
            SignalsEndIfAsked();
    }
    return TRUE;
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
