// WindowClass.cpp — registered window classes, and the class cursor shown (or the pointer hidden) over windows.
#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/sdl/internal/PlatformShared.h"
#include "platform/sdl/internal/WindowState.h"
#include <windows.h>

namespace {
std::vector<std::unique_ptr<WindowClassRecord>> g_vClasses;
WORD g_wNextAtom = 0xC000;
SDL_Cursor* g_pShownCursor = nullptr;

bool AllTransparent(SDL_Surface* pSurface)
{
    SDL_Surface* pArgb = SDL_ConvertSurfaceFormat(pSurface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!pArgb)
        return false;
    bool bClear = true;
    SDL_LockSurface(pArgb);
    for (int y = 0; y < pArgb->h && bClear; ++y) {
        const Uint32* pRow =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pArgb->pixels) + y * pArgb->pitch);
        for (int x = 0; x < pArgb->w; ++x)
            if ((pRow[x] >> 24) != 0) {
                bClear = false;
                break;
            }
    }
    SDL_UnlockSurface(pArgb);
    SDL_FreeSurface(pArgb);
    return bClear;
}

// Decides once per class what its cursor looks like on this display.
void MakeCursor(WindowClassRecord& wc)
{
    wc.bCursorMade = true;
    if (!wc.hCursor)
        return; // no class cursor: the system's own arrow
    SDL_Surface* pPixels = PlatformIconSurface(wc.hCursor);
    if (!pPixels)
        return;
    if (AllTransparent(pPixels)) {
        wc.bHidePointer = true;
        return;
    }
    int iHotX = 0, iHotY = 0;
    PlatformCursorHotSpot(wc.hCursor, &iHotX, &iHotY);
    wc.pCursor = SDL_CreateColorCursor(pPixels, iHotX, iHotY);
    // Without a cursor of its own (headless drivers cannot make one) the pointer is hidden rather than wrong.
    if (!wc.pCursor)
        wc.bHidePointer = true;
}
} // namespace

WORD RegisterClassExA(const WNDCLASSEXA* pClass)
{
    if (!pClass || pClass->cbSize != sizeof(WNDCLASSEXA) || !pClass->lpszClassName ||
        IS_INTRESOURCE(pClass->lpszClassName) || pClass->lpszClassName[0] == '\0' ||
        WindowClassFind(pClass->lpszClassName)) {
        WindowNoteRefused();
        return 0;
    }
    auto pRecord = std::make_unique<WindowClassRecord>();
    pRecord->sName = pClass->lpszClassName;
    pRecord->pfnProc = pClass->lpfnWndProc;
    pRecord->hIcon = pClass->hIcon;
    pRecord->hIconSm = pClass->hIconSm;
    pRecord->hCursor = pClass->hCursor;
    g_vClasses.push_back(std::move(pRecord));
    WORD wAtom = g_wNextAtom++;
    if (g_wNextAtom == 0)
        g_wNextAtom = 0xC000;
    return wAtom;
}

WindowClassRecord* WindowClassFind(LPCSTR szName)
{
    if (!szName || IS_INTRESOURCE(szName))
        return nullptr;
    for (auto& pClass : g_vClasses)
        if (SDL_strcasecmp(pClass->sName.c_str(), szName) == 0)
            return pClass.get();
    return nullptr;
}

void WindowApplyClassCursor(WindowClassRecord& wc)
{
    if (!wc.bCursorMade)
        MakeCursor(wc);
    if (wc.bHidePointer) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_ShowCursor(SDL_ENABLE);
    if (wc.pCursor) {
        SDL_SetCursor(wc.pCursor);
        g_pShownCursor = wc.pCursor;
    } else if (g_pShownCursor) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        g_pShownCursor = nullptr;
    }
}

void WindowClassResetAll()
{
    if (g_pShownCursor && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetCursor(SDL_GetDefaultCursor());
    g_pShownCursor = nullptr;
    for (auto& pClass : g_vClasses) {
        if (pClass->pCursor)
            SDL_FreeCursor(pClass->pCursor);
        // The program never frees its class icons and cursor; at the program's end they go with it, here with
        // the classes. Handles already destroyed are ignored.
        DestroyIcon(pClass->hIcon);
        DestroyIcon(pClass->hIconSm);
        DestroyIcon(pClass->hCursor);
    }
    g_vClasses.clear();
    g_wNextAtom = 0xC000;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(SDL_ENABLE);
}
