// JoystickPump.h — the joystick capture's hook for the window layer's message pumping.
#pragma once

// Reads the captured joysticks and posts their MM_JOY1MOVE / MM_JOY1BUTTONDOWN / MM_JOY1BUTTONUP messages
// (MM_JOY2... for joystick 1) to the capturing window when their period is due. Does nothing, and opens
// nothing, while no capture is set. joyGetPos pumps the captures too, so the engine's per-frame poll keeps
// them going even where the message loop does not call this.
void PlatformPumpJoystickCapture();
// A capture is set: the message loop's sleep wakes in time for its period.
bool PlatformJoystickCaptured();
