// HostWindow.h — running inside a window that a screen-saver host made and handed to the program.
#pragma once

// Chooses the host's window that the program's window draws into instead of a window of its own. szWindowId is
// the value given on the command line with --window-id (an X window id, hexadecimal 0x... or decimal), or null
// when none was given; then the window named by the environment variable XSCREENSAVER_WINDOW, if any, is used.
// Call once, before the program's window is created. Under a host window the program's screen is presented
// scaled to the host window's size with its aspect kept, display-mode changes touch nothing, no input is taken
// (the host watches the input and ends the saver with SIGTERM) and message boxes become lines on standard error.
// An id that is malformed or names no window makes window creation fail with one line on standard error.
void PlatformUseHostWindow(const char* szWindowId);
