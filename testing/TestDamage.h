// TestDamage.h — turning the frame-difference renderer off and on, so that tests can run the same frames through
// the untracked path (every op drawn at once, every copy and present whole) and compare them by fingerprints of
// the window and of the screen.
#pragma once

#include <cstdint>

#include <windows.h>

// Gives the setting before. Turning it off first draws everything that waits to be drawn.
bool TestSetDamageTracking(bool bOn);

// A fingerprint of every pixel of the window's client area as the drawing services left it (0 for a window the
// layer does not know), and of the main window's whole screen surface as last presented (0 when there is none).
uint64_t TestWindowFingerprint(HWND hWnd);
uint64_t TestPresentedFingerprint();
