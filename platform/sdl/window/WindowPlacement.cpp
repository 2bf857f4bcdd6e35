// WindowPlacement.cpp — window rectangles in screen coordinates, moves and resizes, and the desktop window.
#include <SDL.h>

#include "platform/sdl/internal/WindowState.h"
#include <windows.h>

namespace {
const HWND kHwndNoTopmost = reinterpret_cast<HWND>(static_cast<intptr_t>(-2));

// Moves and sizes the window to an outer rectangle; WM_SIZE tells the procedure the client size.
void Place(WindowRecord& w, int x, int y, int cx, int cy, bool bMove, bool bSize)
{
    RECT rc = w.rcWindow;
    if (bMove) {
        rc.right += x - rc.left;
        rc.bottom += y - rc.top;
        rc.left = x;
        rc.top = y;
    }
    if (bSize) {
        rc.right = rc.left + SDL_max(0, cx);
        rc.bottom = rc.top + SDL_max(0, cy);
    }
    w.rcWindow = rc;
    WindowClientFromOuter(w.dwStyle, w.rcWindow, &w.rcClient);
    if (bSize)
        WindowResizeBacking(w);
    WindowSyncSdlGeometry(w);
    w.bChanged = true;
    w.bPresentAll = true;
    if (bSize) {
        int iW = w.rcClient.right - w.rcClient.left;
        int iH = w.rcClient.bottom - w.rcClient.top;
        SendMessageA(w.hWnd, WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(iW), static_cast<WORD>(iH)));
    }
}
} // namespace

void WindowClientFromOuter(DWORD dwStyle, const RECT& rcOuter, RECT* pClient)
{
    *pClient = rcOuter;
    if ((dwStyle & WS_CAPTION) == WS_CAPTION) {
        int iFrameX = GetSystemMetrics(SM_CXFIXEDFRAME);
        int iFrameY = GetSystemMetrics(SM_CYFIXEDFRAME);
        pClient->left += iFrameX;
        pClient->right -= iFrameX;
        pClient->top += iFrameY + GetSystemMetrics(SM_CYCAPTION);
        pClient->bottom -= iFrameY;
    }
    // A window smaller than its frame has an empty client area, never a negative one.
    pClient->right = SDL_max(pClient->left, pClient->right);
    pClient->bottom = SDL_max(pClient->top, pClient->bottom);
}

bool WindowResizeBacking(WindowRecord& w)
{
    int iW = w.rcClient.right - w.rcClient.left;
    int iH = w.rcClient.bottom - w.rcClient.top;
    if (w.pBacking && w.pBacking->w == iW && w.pBacking->h == iH)
        return true;
    SDL_Surface* pNew = SDL_CreateRGBSurfaceWithFormat(0, iW, iH, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!pNew)
        return false;
    SDL_FillRect(pNew, nullptr, 0);
    if (w.pBacking) {
        SDL_SetSurfaceBlendMode(w.pBacking, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(w.pBacking, nullptr, pNew, nullptr);
        SDL_FreeSurface(w.pBacking);
    }
    w.pBacking = pNew;
    return true;
}

void WindowSyncSdlGeometry(WindowRecord& w)
{
    if (!w.pSdlWindow || w.bHost)
        return; // a host's window keeps the place and size the host gives it
    if (DisplayIsChanged() && !WindowIsOrdinary()) {
        WindowCover(w);
        return;
    }
    WindowUncover(w);
    if (DisplayIsChanged()) {
        // An ordinary window shows the whole program's screen at its size, where the desktop placed it.
        SDL_SetWindowSize(w.pSdlWindow, SDL_max(1, DisplayScreenWidth()), SDL_max(1, DisplayScreenHeight()));
        return;
    }
    SDL_SetWindowPosition(w.pSdlWindow, w.rcClient.left, w.rcClient.top);
    SDL_SetWindowSize(w.pSdlWindow, SDL_max(1, w.rcClient.right - w.rcClient.left),
                      SDL_max(1, w.rcClient.bottom - w.rcClient.top));
}

HWND GetDesktopWindow()
{
    return WindowDesktopHandle();
}

namespace {
// The desktop window is the program's screen, outer and client rectangle alike. FALSE for any other window.
bool DesktopRect(HWND hWnd, RECT* pRect)
{
    if (hWnd != WindowDesktopHandle())
        return false;
    *pRect = {0, 0, DisplayScreenWidth(), DisplayScreenHeight()};
    return true;
}
} // namespace

BOOL GetWindowRect(HWND hWnd, RECT* pRect)
{
    if (!pRect)
        return FALSE;
    if (DesktopRect(hWnd, pRect))
        return TRUE;
    WindowRecord* pW = WindowFind(hWnd);
    if (!pW)
        return FALSE;
    *pRect = pW->rcWindow;
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, RECT* pRect)
{
    if (!pRect)
        return FALSE;
    if (DesktopRect(hWnd, pRect))
        return TRUE;
    WindowRecord* pW = WindowFind(hWnd);
    if (!pW)
        return FALSE;
    *pRect = {0, 0, pW->rcClient.right - pW->rcClient.left, pW->rcClient.bottom - pW->rcClient.top};
    return TRUE;
}

BOOL SetWindowPos(HWND hWnd, HWND hInsertAfter, int x, int y, int cx, int cy, UINT uFlags)
{
    WindowRecord* pW = WindowFind(hWnd);
    if (!pW)
        return FALSE;
    // A covering window is above every other already; an ordinary window stays among the others.
    bool bStacks = !pW->bHost && !pW->bCovering && !WindowIsOrdinary();
    if (!(uFlags & SWP_NOZORDER) && !pW->bHost) {
        if (hInsertAfter == HWND_TOPMOST && !pW->bTopmost) {
            pW->bTopmost = true;
            if (bStacks)
                SDL_SetWindowAlwaysOnTop(pW->pSdlWindow, SDL_TRUE);
        } else if (hInsertAfter == kHwndNoTopmost && pW->bTopmost) {
            pW->bTopmost = false;
            if (bStacks)
                SDL_SetWindowAlwaysOnTop(pW->pSdlWindow, SDL_FALSE);
        } else if (hInsertAfter == HWND_TOP && bStacks) {
            SDL_RaiseWindow(pW->pSdlWindow);
        }
    }
    if (uFlags & SWP_HIDEWINDOW)
        ShowWindow(hWnd, SW_HIDE);
    pW = WindowFind(hWnd);
    if (!pW)
        return FALSE;
    bool bMove = !(uFlags & SWP_NOMOVE);
    bool bSize = !(uFlags & SWP_NOSIZE);
    if (bMove || bSize)
        Place(*pW, x, y, cx, cy, bMove, bSize);
    if ((uFlags & SWP_SHOWWINDOW) && !(uFlags & SWP_HIDEWINDOW) && WindowFind(hWnd))
        ShowWindow(hWnd, SW_SHOW);
    return WindowFind(hWnd) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hWnd, int x, int y, int cx, int cy, BOOL bRepaint)
{
    WindowRecord* pW = WindowFind(hWnd);
    if (!pW)
        return FALSE;
    Place(*pW, x, y, cx, cy, true, true);
    pW = WindowFind(hWnd);
    if (pW && bRepaint && pW->bVisible)
        MessagesPostPaintOnce(hWnd);
    return pW ? TRUE : FALSE;
}
