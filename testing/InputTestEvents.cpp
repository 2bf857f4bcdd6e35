// InputTestEvents.cpp — input for tests, pushed through the layer's probe so that it takes the layer's own
// translation path.
#include "platform/sdl/PlatformProbes.h"
#include "testing/TestSeams.h"
#include <windows.h>

namespace {

// Serves the kinds that carry nothing beyond the kind itself: close, focus gained, focus lost and
// expose.
void Push(PlatformInput::Kind iKind)
{
    PlatformInput input;
    input.iKind = iKind;
    PlatformPushInput(input);
}

} // namespace

// One call is one edge, so a full key press takes two: bDown true, then false. bAlt travels in the
// same record; no separate Alt key is pushed here.
void TestPushKey(WPARAM vk, bool bDown, bool bAlt)
{
    PlatformInput input;
    input.iKind = PlatformInput::PI_KEY;
    input.vk = vk;
    input.bDown = bDown;
    input.bAlt = bAlt;
    PlatformPushInput(input);
}

void TestPushMouseMotion(int x, int y)
{
    PlatformInput input;
    input.iKind = PlatformInput::PI_MOTION;
    input.x = x;
    input.y = y;
    PlatformPushInput(input);
}

// As with keys, a click is two calls, and the record carries no position.
void TestPushMouseButton(int iButton, bool bDown)
{
    PlatformInput input;
    input.iKind = PlatformInput::PI_BUTTON;
    input.iButton = iButton;
    input.bDown = bDown;
    PlatformPushInput(input);
}

// The step count is passed on unscaled, sign included.
void TestPushMouseWheel(int iSteps)
{
    PlatformInput input;
    input.iKind = PlatformInput::PI_WHEEL;
    input.iSteps = iSteps;
    PlatformPushInput(input);
}

void TestPushWindowClose()
{
    Push(PlatformInput::PI_CLOSE);
}

void TestPushFocusGained()
{
    Push(PlatformInput::PI_FOCUS_GAINED);
}

void TestPushFocusLost()
{
    Push(PlatformInput::PI_FOCUS_LOST);
}

void TestPushExpose()
{
    Push(PlatformInput::PI_EXPOSE);
}
