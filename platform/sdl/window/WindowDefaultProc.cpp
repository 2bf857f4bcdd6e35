// WindowDefaultProc.cpp — the default processing of window messages: closing by Alt+F4, activation.
#include <windows.h>

namespace {
constexpr LPARAM kAltHeldBit = 1 << 29; // a key message's context code: Alt was down
constexpr WPARAM kSysCommandMask = 0xFFF0;
} // namespace

LRESULT DefWindowProcA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && (lParam & kAltHeldBit))
            SendMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & kSysCommandMask) == SC_CLOSE)
            SendMessageA(hWnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_ACTIVATE:
        // An activated window takes the keyboard focus.
        if (LOWORD(wParam) != WA_INACTIVE)
            SendMessageA(hWnd, WM_SETFOCUS, 0, 0);
        return 0;
    default:
        return 0;
    }
}
