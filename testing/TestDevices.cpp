// TestDevices.cpp — the virtual joystick that tests drive, and what the MIDI service has been asked to do,
// through the layer's probes.
#include "platform/sdl/PlatformProbes.h"
#include "testing/TestSeams.h"

UINT TestAttachVirtualJoystick()
{
    return PlatformAttachVirtualJoystick();
}

void TestSetVirtualJoystick(UINT x, UINT y, UINT uButtons)
{
    PlatformSetVirtualJoystick(x, y, uButtons);
}

void TestDetachVirtualJoystick()
{
    PlatformDetachVirtualJoystick();
}

unsigned TestMciCommandCount()
{
    return PlatformMciCommandCount();
}

bool TestMidiIsSounding()
{
    return PlatformMidiIsSounding();
}
