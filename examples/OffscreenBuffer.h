// OffscreenBuffer.h — the scene kit of the examples: the off-screen buffer a scene paints each frame into, and the
// frame's paint-and-copy (the whole scene painted by GamePaint into the buffer, the buffer copied to the window
// in one transfer, so the window never shows a half-painted frame).
#pragma once

#include <windows.h>

class OffscreenBuffer {
protected:
    HDC m_hDC;         // a memory context holding m_hBitmap
    HBITMAP m_hBitmap; // iWidth x iHeight, black at first
    HGDIOBJ m_hOld;    // the context's own bitmap, put back before m_hBitmap is deleted
    int m_iWidth;
    int m_iHeight;

public:
    OffscreenBuffer();
    virtual ~OffscreenBuffer(); // Destroy()

    // Makes the buffer for the window (call from GameStart, where the window exists): FALSE when the layer has
    // no memory for it. A buffer made before is destroyed first.
    BOOL Create(HWND hWindow, int iWidth, int iHeight);
    // Frees the context and the bitmap (call from GameEnd); safe to call twice.
    void Destroy();
    // The buffer's context, null before Create.
    HDC GetDC() const { return m_hDC; }

    // The frame's paint-and-copy (call from GameCycle): GamePaint(GetDC()), then the buffer to the window's
    // client area at (0, 0). Nothing without a buffer.
    void PaintAndCopy(HWND hWindow);
};
