// InputTestEvents.cpp — input for tests, pushed as SDL events so that it takes the layer's own translation path.
#include <SDL.h>

#include "platform/sdl/internal/WindowState.h"
#include "testing/TestSeams.h"
#include <windows.h>

namespace {
// Where the last pushed motion left the pointer, per SDL window, so that pushed motion carries SDL's own
// relative motion: zero for the first report in a window.
Uint32 g_uMotionWindow = 0;
int g_iMotionX = 0;
int g_iMotionY = 0;

Uint32 MainSdlId()
{
    WindowRecord* pW = WindowMain();
    return pW ? pW->uSdlId : 0;
}

void Push(SDL_Event& event)
{
    if (!DisplayStartVideo())
        return;
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

void PushWindowEvent(Uint8 uEvent)
{
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = MainSdlId();
    event.window.event = uEvent;
    Push(event);
}
} // namespace

void TestPushKey(WPARAM vk, bool bDown, bool bAlt)
{
    SDL_Event event = {};
    event.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = MainSdlId();
    event.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = InputSdlKeyFromVirtual(vk);
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    Uint16 uMod = bAlt ? KMOD_LALT : KMOD_NONE;
    if (vk == VK_MENU)
        uMod = bDown ? KMOD_LALT : KMOD_NONE; // SDL reports Alt as held on its own press, not on its release
    event.key.keysym.mod = uMod;
    Push(event);
}

void TestPushMouseMotion(int x, int y)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = MainSdlId();
    event.motion.x = x;
    event.motion.y = y;
    if (g_uMotionWindow == event.motion.windowID) {
        event.motion.xrel = x - g_iMotionX;
        event.motion.yrel = y - g_iMotionY;
    }
    g_uMotionWindow = event.motion.windowID;
    g_iMotionX = x;
    g_iMotionY = y;
    Push(event);
}

void TestPushMouseButton(int iButton, bool bDown)
{
    SDL_Event event = {};
    event.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = MainSdlId();
    event.button.button = static_cast<Uint8>(iButton);
    event.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    if (g_uMotionWindow == event.button.windowID) {
        event.button.x = g_iMotionX;
        event.button.y = g_iMotionY;
    }
    Push(event);
}

void TestPushMouseWheel(int iSteps)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = MainSdlId();
    event.wheel.y = iSteps;
    event.wheel.preciseY = static_cast<float>(iSteps);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(event);
}

void TestPushWindowClose()
{
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
}
void TestPushFocusGained()
{
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
}
void TestPushFocusLost()
{
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
}
void TestPushExpose()
{
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
}
