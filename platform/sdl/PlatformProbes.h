// PlatformProbes.h — what drivers other than the saver (testing/: tests, benchmarks, the recorder) ask of the
// layer and push into it, besides the services they replace through the seam table (PlatformSeams.h). Each call
// is defined in platform/sdl/probes/ and linked only into the programs that make it: the saver makes none.
#pragma once

#include <windows.h>

// Input, pushed as the events the layer reads from SDL, so that it takes the layer's own translation path.
struct PlatformInput {
    enum Kind {
        PI_KEY,    // vk (VK_... or 'A'..'Z', '0'..'9') down or up; bAlt holds Alt down with the key
        PI_MOTION, // the pointer to (x, y) in window coordinates; the first report in a window moves it by zero
        PI_BUTTON, // iButton (1 left, 2 middle, 3 right) down or up, where the last motion left the pointer
        PI_WHEEL,  // iSteps of the wheel
        PI_CLOSE,  // the window manager's close button
        PI_FOCUS_GAINED,
        PI_FOCUS_LOST,
        PI_EXPOSE,
    };
    Kind iKind = PI_KEY;
    WPARAM vk = 0;
    bool bDown = false;
    bool bAlt = false;
    int x = 0, y = 0;
    int iButton = 0;
    int iSteps = 0;
};
// Pushes it for the main window (the most recent one), starting SDL's video if it is not yet up.
void PlatformPushInput(const PlatformInput& input);

// 32-bit pixel rows as they stand, read in place: each pixel's colour in its low three bytes (0x00RRGGBB), the
// fourth byte meaning nothing. Valid until the next drawing call or message call.
struct PlatformPixels {
    const unsigned char* pRows = nullptr; // the top row
    int iWidth = 0;
    int iHeight = 0;
    int iPitch = 0; // bytes from one row to the next
};
// The client area of the window as the drawing services left it. False for a window the layer does not know.
bool PlatformWindowPixels(HWND hWnd, PlatformPixels* pPixels);
// The main window's whole screen surface as last presented (picture, bars and all). False when there is none.
bool PlatformPresentedPixels(PlatformPixels* pPixels);
// Presents since start or the last PlatformReset, and the pixel of the program's screen at (x, y) in the last.
unsigned PlatformPresentCount();
COLORREF PlatformPresentedPixel(int x, int y);

// The frame-difference renderer on (the default) or off: off, every drawing call is drawn at once and every
// copy and present is whole. Gives the setting before; turning it off first draws everything that waits.
bool PlatformSetFrameDiff(bool bOn);

// A virtual joystick with two axes and four buttons, in the joystick service's units (0..65535, buttons as bit
// values). Attach answers its joystick number, or (UINT)-1 when it cannot be made; a new one replaces the last.
UINT PlatformAttachVirtualJoystick();
void PlatformSetVirtualJoystick(UINT x, UINT y, UINT uButtons); // seen from the next joystick call on
void PlatformDetachVirtualJoystick();                           // unplugs it

// MCI commands sent since start, and whether the open song is sounding now (played, not paused, not at its end).
unsigned PlatformMciCommandCount();
bool PlatformMidiIsSounding();

// Brings the layer back to its state at program start: windows, classes, host, queue, screen, present count and
// every pending event. The seam table is the driver's to put back.
void PlatformReset();
