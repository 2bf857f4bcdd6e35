// OffscreenBuffer.cpp — the examples' off-screen buffer and the frame's paint-and-copy.
#include "examples/OffscreenBuffer.h"

#include "engine/GameCallbacks.h"
#include <windows.h>

OffscreenBuffer::OffscreenBuffer() : m_hDC(nullptr), m_hBitmap(nullptr), m_hOld(nullptr), m_iWidth(0), m_iHeight(0)
{
}

OffscreenBuffer::~OffscreenBuffer()
{
    Destroy();
}

BOOL OffscreenBuffer::Create(HWND hWindow, int iWidth, int iHeight)
{
    Destroy();
    HDC hWindowDC = ::GetDC(hWindow);
    m_hDC = CreateCompatibleDC(hWindowDC);
    // Made from the window's context, not m_hDC: a new memory context holds a 1x1 monochrome
    // bitmap, and a bitmap compatible with it would be monochrome too.
    m_hBitmap = CreateCompatibleBitmap(hWindowDC, iWidth, iHeight);
    ReleaseDC(hWindow, hWindowDC);
    if (m_hDC == nullptr || m_hBitmap == nullptr) {
        // One of the two may exist; m_hOld is still null here, so Destroy just deletes what was
        // made.
        Destroy();
        return FALSE;
    }
    m_hOld = SelectObject(m_hDC, m_hBitmap);
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    PatBlt(m_hDC, 0, 0, iWidth, iHeight, BLACKNESS);
    return TRUE;
}

void OffscreenBuffer::Destroy()
{
    // GDI does not delete a bitmap while a context has it selected, so the old one goes back
    // first.
    if (m_hDC != nullptr && m_hOld != nullptr)
        SelectObject(m_hDC, m_hOld);
    if (m_hBitmap != nullptr)
        DeleteObject(m_hBitmap);
    if (m_hDC != nullptr)
        DeleteDC(m_hDC);
    // Null again, so a second Destroy frees nothing and PaintAndCopy returns early.
    m_hDC = nullptr;
    m_hBitmap = nullptr;
    m_hOld = nullptr;
    m_iWidth = 0;
    m_iHeight = 0;
}

void OffscreenBuffer::PaintAndCopy(HWND hWindow)
{
    if (m_hDC == nullptr)
        return;
    GamePaint(m_hDC);
    HDC hWindowDC = ::GetDC(hWindow);
    BitBlt(hWindowDC, 0, 0, m_iWidth, m_iHeight, m_hDC, 0, 0, SRCCOPY);
    ReleaseDC(hWindow, hWindowDC);
}
