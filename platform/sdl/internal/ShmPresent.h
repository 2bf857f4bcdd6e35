// ShmPresent.h — presenting a window through the X server's shared-memory images (MIT-SHM), on a connection of
// the layer's own, so that a present is one request and never waits for the server. Included only by platform
// sources.
#pragma once

struct SDL_Surface;
struct SDL_Rect;
struct WindowRecord;

// The picture the window's next present is drawn into: XRGB8888 pixels shared with the X server, the size of the
// window on the screen, as the last present left them (black when new). The last upload has been read by the
// server before this returns, so the pixels may be written. Null when the window cannot be presented this way
// (not on X11, no MIT-SHM, a server on another machine, a visual of another layout): then SDL's window surface
// serves, and the window is not asked again.
SDL_Surface* ShmPresentTarget(WindowRecord& w);

// Sends the rectangles of the target (its own pixels) to the window, without waiting for the server: the next
// ShmPresentTarget waits for the server to have read them, which it has long done by then.
void ShmPresentUpload(WindowRecord& w, const SDL_Rect* pRects, int iCount);

// The window is gone, or its SDL window changes: its image is given back.
void ShmPresentForget(WindowRecord& w);
