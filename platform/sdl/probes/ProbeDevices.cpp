// ProbeDevices.cpp — a virtual joystick that drivers move, and what the MIDI service has been asked to do.
#include <SDL.h>

#include "platform/sdl/PlatformProbes.h"
#include "platform/sdl/internal/DeviceState.h"

namespace {
// The stick that the driver moves.
SDL_Joystick* g_pTestStick = nullptr;
// Instance ids stay with one attachment while device indices shift as sticks come and go, so this
// is what finds the stick again; -1 means none.
SDL_JoystickID g_iTestInstance = -1;
} // namespace

UINT PlatformAttachVirtualJoystick()
{
    if (!JoystickStartSdl())
        return static_cast<UINT>(-1);
    // Detached before attaching, so at most one test stick exists and its removal cannot shift the
    // index returned below.
    PlatformDetachVirtualJoystick();
    int iIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
    if (iIndex < 0)
        return static_cast<UINT>(-1);
    g_pTestStick = SDL_JoystickOpen(iIndex);
    if (g_pTestStick == nullptr) {
        // Nothing has been recorded yet, so a later detach could not find this device.
        SDL_JoystickDetachVirtual(iIndex);
        return static_cast<UINT>(-1);
    }
    g_iTestInstance = SDL_JoystickInstanceID(g_pTestStick);
    return static_cast<UINT>(iIndex);
}

void PlatformSetVirtualJoystick(UINT x, UINT y, UINT uButtons)
{
    // The pointer is only compared, not followed: SDL may have closed the stick since.
    if (g_pTestStick == nullptr || SDL_JoystickFromInstanceID(g_iTestInstance) != g_pTestStick)
        return;
    // Maps 0..65535 onto SDL's signed range: 0 gives -32768, 32768 gives 0, 65535 gives 32767;
    // higher bits are dropped.
    SDL_JoystickSetVirtualAxis(g_pTestStick, 0, static_cast<Sint16>(static_cast<int>(x & 0xFFFF) - 32768));
    SDL_JoystickSetVirtualAxis(g_pTestStick, 1, static_cast<Sint16>(static_cast<int>(y & 0xFFFF) - 32768));
    // Bit i drives button i: 5 presses buttons 0 and 2 and releases 1 and 3.
    for (int i = 0; i < 4; ++i)
        SDL_JoystickSetVirtualButton(g_pTestStick, i, (uButtons >> i) & 1 ? SDL_PRESSED : SDL_RELEASED);
}

void PlatformDetachVirtualJoystick()
{
    if (g_pTestStick != nullptr && SDL_JoystickFromInstanceID(g_iTestInstance) == g_pTestStick) {
        SDL_JoystickClose(g_pTestStick);
        // Detaching takes a device index, so the current one is looked up by instance id.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == g_iTestInstance)
                SDL_JoystickDetachVirtual(i);
    }
    g_pTestStick = nullptr;
    g_iTestInstance = -1;
}

unsigned PlatformMciCommandCount()
{
    return MidiCommandCount();
}

bool PlatformMidiIsSounding()
{
    return MidiIsSounding();
}
