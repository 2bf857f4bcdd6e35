// WindowCoverOutputs.cpp — covering every monitor where one window cannot span them (Wayland, whose compositor
// places every window itself): the window full-screen on the first monitor, and a full-screen window of its own on
// each other monitor, showing the same picture and taking the same input.
#include <SDL.h>

#include "platform/sdl/internal/WindowState.h"

namespace {
// False leaves *pArea untouched. An empty rectangle counts as a failure too, so an area that gets
// through has a width and height above zero.
bool BoundsOf(int iDisplay, MonitorArea* pArea)
{
    SDL_Rect rc;
    if (SDL_GetDisplayBounds(iDisplay, &rc) != 0 || rc.w <= 0 || rc.h <= 0)
        return false;
    *pArea = {rc.x, rc.y, rc.w, rc.h};
    return true;
}

bool SameArea(const MonitorArea& a, const MonitorArea& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Full-screen on the monitor at that area. SDL makes a window full-screen on the display its position lies on.
void PutOn(SDL_Window* pWindow, const MonitorArea& area)
{
    // Full-screen is left first, so that the new position and size are in place when SDL picks the
    // display to fill.
    SDL_SetWindowFullscreen(pWindow, 0);
    SDL_SetWindowPosition(pWindow, area.x, area.y);
    SDL_SetWindowSize(pWindow, area.w, area.h);
    SDL_SetWindowFullscreen(pWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Empties the entry but leaves it in the vector; removing it is the caller's part. An entry whose
// window could not be created has a null pointer here.
void DropOutput(OutputWindow& output)
{
    DisplayForgetPresentedOn(output.vPresented);
    if (output.pSdlWindow)
        SDL_DestroyWindow(output.pSdlWindow);
    output.pSdlWindow = nullptr;
    output.uSdlId = 0;
}
} // namespace

bool WindowCoversByOutputs()
{
    const char* szDriver = SDL_GetCurrentVideoDriver();
    // The driver name is null while SDL video is not initialised, which counts as no.
    return szDriver && SDL_strcasecmp(szDriver, "wayland") == 0;
}

// Brings the windows in line with the monitors as they are now. It can be called repeatedly: what
// already fits is left alone.
void WindowCoverOutputs(WindowRecord& w)
{
    int iCount = SDL_GetNumVideoDisplays();
    MonitorArea area;
    if (iCount < 1 || !BoundsOf(0, &area))
        return;
    bool bChanged = false;
    if (!w.bOnOutput || !SameArea(area, w.outputArea)) {
        PutOn(w.pSdlWindow, area);
        w.outputArea = area;
        w.bOnOutput = true;
        bChanged = true;
    }
    // With three monitors this is 2: entries 0 and 1 stand for displays 1 and 2, display 0 being
    // the main window's.
    size_t uOthers = static_cast<size_t>(iCount - 1);
    while (w.vOutputWindows.size() > uOthers) {
        DropOutput(w.vOutputWindows.back());
        w.vOutputWindows.pop_back();
        bChanged = true;
    }
    for (size_t i = 0; i < uOthers; ++i) {
        if (!BoundsOf(static_cast<int>(i) + 1, &area))
            continue;
        if (i == w.vOutputWindows.size())
            w.vOutputWindows.emplace_back();
        OutputWindow& output = w.vOutputWindows[i];
        if (!output.pSdlWindow) {
            const char* szTitle = SDL_GetWindowTitle(w.pSdlWindow);
            output.pSdlWindow = SDL_CreateWindow(szTitle ? szTitle : "", area.x, area.y, area.w, area.h,
                                                 SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
            // The entry stays with a null window, so the next call tries to create it again.
            if (!output.pSdlWindow)
                continue;
            output.uSdlId = SDL_GetWindowID(output.pSdlWindow);
            // A blank area never equals one from BoundsOf, so the comparison below is sure to
            // place the new window.
            output.area = MonitorArea{};
        }
        if (!SameArea(area, output.area)) {
            PutOn(output.pSdlWindow, area);
            output.area = area;
            bChanged = true;
        }
        // New windows start hidden and appear only while the main window is visible.
        if (w.bVisible && !(SDL_GetWindowFlags(output.pSdlWindow) & SDL_WINDOW_SHOWN)) {
            SDL_ShowWindow(output.pSdlWindow);
            bChanged = true;
        }
    }
    // A call that changed nothing asks for no new presentation.
    if (bChanged) {
        w.bChanged = true;
        w.bPresentAll = true;
    }
}

void WindowShowOutputs(WindowRecord& w, bool bShow)
{
    for (OutputWindow& output : w.vOutputWindows)
        if (output.pSdlWindow) {
            if (bShow)
                SDL_ShowWindow(output.pSdlWindow);
            else
                SDL_HideWindow(output.pSdlWindow);
        }
}

void WindowUncoverOutputs(WindowRecord& w)
{
    for (OutputWindow& output : w.vOutputWindows)
        DropOutput(output);
    w.vOutputWindows.clear();
    // A main window that was never put on an output is not touched. Clearing bOnOutput makes the
    // next covering place it afresh, even on the same area.
    if (w.bOnOutput && w.pSdlWindow)
        SDL_SetWindowFullscreen(w.pSdlWindow, 0);
    w.bOnOutput = false;
}
