// XQueueMemory.h — giving back what a flood of X events left in Xlib's memory. Included only by platform sources;
// free of the Windows declarations, which Xlib's internal header cannot stand beside.
#pragma once

struct SDL_Window;

// Frees the entries Xlib keeps from its event queue's past, and returns free heap pages to the system, when the queue
// of the X display that the window is on is empty; false (nothing done) while it is not. True off X11.
bool XQueueGiveBackMemory(SDL_Window* pWindow);
