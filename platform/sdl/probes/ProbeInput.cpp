// ProbeInput.cpp — input that drivers push, made into the SDL events the layer reads, so that it takes the
// layer's own translation path.
#include <SDL.h>

#include "platform/sdl/PlatformProbes.h"
#include "platform/sdl/internal/WindowState.h"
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

Uint8 WindowEventOf(PlatformInput::Kind iKind)
{
    switch (iKind) {
    case PlatformInput::PI_CLOSE:
        return SDL_WINDOWEVENT_CLOSE;
    case PlatformInput::PI_FOCUS_GAINED:
        return SDL_WINDOWEVENT_FOCUS_GAINED;
    case PlatformInput::PI_FOCUS_LOST:
        return SDL_WINDOWEVENT_FOCUS_LOST;
    default:
        return SDL_WINDOWEVENT_EXPOSED;
    }
}

} // namespace

void PlatformPushInput(const PlatformInput& input)
{
    if (!DisplayStartVideo())
        return;
    SDL_Event event = {};
    switch (input.iKind) {
    case PlatformInput::PI_KEY: {
        event.type = input.bDown ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = MainSdlId();
        event.key.state = input.bDown ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = InputSdlKeyFromVirtual(input.vk);
        event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
        Uint16 uMod = input.bAlt ? KMOD_LALT : KMOD_NONE;
        if (input.vk == VK_MENU)
            uMod = input.bDown ? KMOD_LALT : KMOD_NONE; // SDL reports Alt as held on its own press, not its release
        event.key.keysym.mod = uMod;
        break;
    }
    case PlatformInput::PI_MOTION:
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = MainSdlId();
        event.motion.x = input.x;
        event.motion.y = input.y;
        if (g_uMotionWindow == event.motion.windowID) {
            event.motion.xrel = input.x - g_iMotionX;
            event.motion.yrel = input.y - g_iMotionY;
        }
        g_uMotionWindow = event.motion.windowID;
        g_iMotionX = input.x;
        g_iMotionY = input.y;
        break;
    case PlatformInput::PI_BUTTON:
        event.type = input.bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = MainSdlId();
        event.button.button = static_cast<Uint8>(input.iButton);
        event.button.state = input.bDown ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        if (g_uMotionWindow == event.button.windowID) {
            event.button.x = g_iMotionX;
            event.button.y = g_iMotionY;
        }
        break;
    case PlatformInput::PI_WHEEL:
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = MainSdlId();
        event.wheel.y = input.iSteps;
        event.wheel.preciseY = static_cast<float>(input.iSteps);
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        break;
    default:
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = MainSdlId();
        event.window.event = WindowEventOf(input.iKind);
        break;
    }
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}
