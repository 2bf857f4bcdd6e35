// Window.cpp — windows: creation, showing, painting at once, destruction, and the backing surface they draw in.
#include <SDL.h>

#include <cstdio>
#include <map>
#include <memory>

#include "platform/common/PlatformEntry.h"
#include "platform/sdl/internal/PlatformShared.h"
#include "platform/sdl/internal/WindowState.h"
#include <windows.h>

namespace {
// A record still held when the program ends gives back its surface; its SDL window is SDL's to close.
struct RecordDeleter {
    void operator()(WindowRecord* pRecord) const
    {
        if (pRecord->pBacking)
            SDL_FreeSurface(pRecord->pBacking);
        DisplayForgetPresented(*pRecord);
        delete pRecord;
    }
};
using RecordPtr = std::unique_ptr<WindowRecord, RecordDeleter>;

// Handles are never reused, so a stale handle can only miss, never reach a newer window.
std::map<uintptr_t, RecordPtr> g_mapWindows;
uintptr_t g_uNextHandle = 0x10000;
uintptr_t g_uMainHandle = 0;
const uintptr_t kDesktopHandle = 0x100;
// The start: no window made yet, and whether the layer refused the first one.
bool g_bWindowMade = false;
bool g_bStartRefused = false;
bool g_bOrdinary = false;

HWND Refuse()
{
    WindowNoteRefused();
    return nullptr;
}

void FreeSdlParts(WindowRecord& w)
{
    WindowUncoverOutputs(w);
    if (w.pSdlWindow)
        SDL_DestroyWindow(w.pSdlWindow);
    w.pSdlWindow = nullptr;
    w.uSdlId = 0;
    if (w.pBacking)
        SDL_FreeSurface(w.pBacking);
    w.pBacking = nullptr;
    DisplayForgetPresented(w);
}

void SetSdlIcon(WindowRecord& w, const WindowClassRecord& wc)
{
    HICON hIcon = wc.hIconSm ? wc.hIconSm : wc.hIcon;
    if (!hIcon)
        return;
    SDL_Surface* pIcon = PlatformIconSurface(hIcon);
    if (pIcon)
        SDL_SetWindowIcon(w.pSdlWindow, pIcon);
}

bool MakeSdlWindow(WindowRecord& w, LPCSTR szTitle)
{
    Uint32 uFlags = SDL_WINDOW_HIDDEN;
    if ((w.dwStyle & WS_CAPTION) != WS_CAPTION)
        uFlags |= SDL_WINDOW_BORDERLESS;
    int iW = SDL_max(1, w.rcClient.right - w.rcClient.left);
    int iH = SDL_max(1, w.rcClient.bottom - w.rcClient.top);
    w.pSdlWindow = SDL_CreateWindow(szTitle ? szTitle : "", w.rcClient.left, w.rcClient.top, iW, iH, uFlags);
    if (!w.pSdlWindow)
        return false;
    w.uSdlId = SDL_GetWindowID(w.pSdlWindow);
    if (DisplayIsChanged())
        WindowSyncSdlGeometry(w); // the program's screen is already shown full-screen
    return WindowResizeBacking(w);
}
} // namespace

WindowRecord* WindowFind(HWND hWnd)
{
    auto it = g_mapWindows.find(reinterpret_cast<uintptr_t>(hWnd));
    return it == g_mapWindows.end() ? nullptr : it->second.get();
}

WindowRecord* WindowFindBySdlId(unsigned uSdlId)
{
    if (uSdlId == 0)
        return nullptr;
    for (auto& entry : g_mapWindows) {
        if (entry.second->uSdlId == uSdlId)
            return entry.second.get();
        for (const OutputWindow& output : entry.second->vOutputWindows)
            if (output.uSdlId == uSdlId)
                return entry.second.get();
    }
    return nullptr;
}

WindowRecord* WindowMain()
{
    if (WindowRecord* pMain = WindowFind(reinterpret_cast<HWND>(g_uMainHandle)))
        return pMain;
    return g_mapWindows.empty() ? nullptr : g_mapWindows.rbegin()->second.get();
}

void WindowForEachRecord(void (*pfn)(WindowRecord&, void*), void* pContext)
{
    for (auto& entry : g_mapWindows)
        pfn(*entry.second, pContext);
}

HWND WindowDesktopHandle()
{
    return reinterpret_cast<HWND>(kDesktopHandle);
}

HWND CreateWindowExA(DWORD, LPCSTR szClass, LPCSTR szTitle, DWORD dwStyle, int x, int y, int cx, int cy, HWND, HMENU,
                     HINSTANCE, LPVOID)
{
    WindowClassRecord* pClass = WindowClassFind(szClass);
    if (!pClass || !pClass->pfnProc)
        return nullptr;
    if (!DisplayStartVideo() || !DisplayIsReal()) {
        std::fprintf(stderr, "zerod: %s\n", DisplayFailure());
        return Refuse();
    }

    RecordPtr pRecord(new WindowRecord);
    WindowRecord& w = *pRecord;
    w.hWnd = reinterpret_cast<HWND>(g_uNextHandle);
    g_uNextHandle += 0x10;
    w.pfnProc = pClass->pfnProc;
    w.dwStyle = dwStyle;
    w.rcWindow = {x, y, x + SDL_max(0, cx), y + SDL_max(0, cy)};
    WindowClientFromOuter(dwStyle, w.rcWindow, &w.rcClient);
    // Under a host the window is the host's: it gets no title, icon or cursor of ours.
    bool bMade = HostIsRequested() ? HostMakeSdlWindow(w) : MakeSdlWindow(w, szTitle);
    if (!bMade) {
        FreeSdlParts(w);
        return Refuse();
    }
    if (!w.bHost) {
        SetSdlIcon(w, *pClass);
        WindowApplyClassCursor(*pClass);
    }

    HWND hWnd = w.hWnd;
    g_bWindowMade = true;
    g_mapWindows[reinterpret_cast<uintptr_t>(hWnd)] = std::move(pRecord);
    g_uMainHandle = reinterpret_cast<uintptr_t>(hWnd);

    // The window exists for its procedure while WM_CREATE runs; -1 refuses the creation.
    if (SendMessageA(hWnd, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(hWnd);
        return nullptr;
    }
    if (!WindowFind(hWnd))
        return nullptr; // destroyed by its own WM_CREATE
    if (dwStyle & WS_VISIBLE)
        ShowWindow(hWnd, SW_SHOW);
    return hWnd;
}

BOOL ShowWindow(HWND hWnd, int iShowCommand)
{
    WindowRecord* pW = WindowFind(hWnd);
    if (!pW)
        return FALSE;
    BOOL bWasVisible = pW->bVisible ? TRUE : FALSE;
    // A host's window is mapped, stacked and focused by the host alone: showing only starts presenting.
    if (iShowCommand == SW_HIDE) {
        pW->bVisible = false;
        if (!pW->bHost)
            SDL_HideWindow(pW->pSdlWindow);
        WindowShowOutputs(*pW, false);
        return bWasVisible;
    }
    pW->bVisible = true;
    pW->bChanged = true;
    pW->bPresentAll = true;
    if (!pW->bHost) {
        SDL_ShowWindow(pW->pSdlWindow);
        SDL_RaiseWindow(pW->pSdlWindow);
    }
    // Showing a top-level window activates it, with or without a window manager.
    if (MessagesFocus() != hWnd) {
        if (!pW->bHost)
            SDL_SetWindowInputFocus(pW->pSdlWindow);
        MessagesSetFocus(hWnd);
        SendMessageA(hWnd, WM_SETFOCUS, 0, 0);
    }
    if ((pW = WindowFind(hWnd)) != nullptr && pW->bCovering)
        WindowCoverShown(*pW);
    return bWasVisible;
}

BOOL UpdateWindow(HWND hWnd)
{
    if (!WindowFind(hWnd))
        return FALSE;
    MessagesDropPaint(hWnd); // this paint serves any that was waiting
    SendMessageA(hWnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL DestroyWindow(HWND hWnd)
{
    WindowRecord* pW = WindowFind(hWnd);
    if (!pW || pW->bDestroying)
        return FALSE;
    pW->bDestroying = true;
    SendMessageA(hWnd, WM_DESTROY, 0, 0);
    pW = WindowFind(hWnd);
    if (pW)
        FreeSdlParts(*pW);
    g_mapWindows.erase(reinterpret_cast<uintptr_t>(hWnd));
    MessagesDropWindow(hWnd);
    if (MessagesFocus() == hWnd)
        MessagesSetFocus(nullptr);
    return TRUE;
}

BOOL IsWindow(HWND hWnd)
{
    return (WindowFind(hWnd) || hWnd == WindowDesktopHandle()) ? TRUE : FALSE;
}

BOOL SetWindowTextA(HWND hWnd, LPCSTR szText)
{
    WindowRecord* pW = WindowFind(hWnd);
    if (!pW)
        return FALSE;
    if (!pW->bHost)
        SDL_SetWindowTitle(pW->pSdlWindow, szText ? szText : "");
    return TRUE;
}

SDL_Surface* PlatformWindowSurface(HWND hWnd)
{
    WindowRecord* pW = WindowFind(hWnd);
    return pW ? pW->pBacking : nullptr;
}

void PlatformWindowSurfaceChanged(HWND hWnd)
{
    if (WindowRecord* pW = WindowFind(hWnd))
        pW->bChanged = true;
}

void WindowResetAll()
{
    for (auto& entry : g_mapWindows)
        FreeSdlParts(*entry.second);
    g_mapWindows.clear();
    g_uMainHandle = 0;
    g_bWindowMade = false;
    g_bStartRefused = false;
    g_bOrdinary = false;
}

void PlatformUseOrdinaryWindow(bool bOrdinary)
{
    g_bOrdinary = bOrdinary;
}

bool WindowIsOrdinary()
{
    return g_bOrdinary;
}

void WindowNoteRefused()
{
    if (!g_bWindowMade)
        g_bStartRefused = true;
}

bool PlatformStartRefused()
{
    return g_bStartRefused;
}
