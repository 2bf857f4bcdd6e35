// PlatformShared.h — what the platform layer's own parts share: the window's backing surface for the drawing
// services, and the pixels of icons and cursors for the window layer. Included only by the backend's sources
// and its own tests.
#pragma once

#include <windows.h>

struct SDL_Surface;

// The client area's backing surface of a window: 32-bit XRGB8888 (SDL_PIXELFORMAT_XRGB8888), the client
// size. Null for a window the layer does not know. Owned by the window layer.
SDL_Surface* PlatformWindowSurface(HWND hWnd);

// Something was drawn into the window's backing surface: the window layer presents it at the next GdiFlush,
// once.
void PlatformWindowSurfaceChanged(HWND hWnd);

// The pixels of an icon or cursor loaded from the resources: ARGB8888 with straight alpha, at the size it was
// loaded. Null for an unknown handle. Owned by the resource layer; valid until the icon is destroyed.
SDL_Surface* PlatformIconSurface(HICON hIcon);

// A cursor's hot spot.
void PlatformCursorHotSpot(HCURSOR hCursor, int* pX, int* pY);
