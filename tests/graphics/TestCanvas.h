// TestCanvas.h — a memory device context holding a device bitmap, filled with one colour, for reading pixels back.
#pragma once

#include <windows.h>

class TestCanvas {
public:
    TestCanvas(int iWidth, int iHeight, COLORREF crFill) : m_iWidth(iWidth), m_iHeight(iHeight)
    {
        m_hDC = CreateCompatibleDC(nullptr);
        // In the screen's format: a new memory context holds a 1 x 1 monochrome bitmap, and a bitmap made
        // compatible with it would be monochrome too.
        HDC hScreen = GetDC(nullptr);
        m_hBitmap = CreateCompatibleBitmap(hScreen, iWidth, iHeight);
        ReleaseDC(nullptr, hScreen);
        m_hOld = SelectObject(m_hDC, m_hBitmap);
        Fill(crFill);
    }
    ~TestCanvas()
    {
        SelectObject(m_hDC, m_hOld);
        DeleteObject(m_hBitmap);
        DeleteDC(m_hDC);
    }
    TestCanvas(const TestCanvas&) = delete;
    TestCanvas& operator=(const TestCanvas&) = delete;

    bool IsValid() const { return m_hDC != nullptr && m_hBitmap != nullptr; }
    HDC Dc() const { return m_hDC; }
    COLORREF Pixel(int x, int y) const { return GetPixel(m_hDC, x, y); }

    void Fill(COLORREF crFill)
    {
        RECT rc = {0, 0, m_iWidth, m_iHeight};
        HBRUSH hBrush = CreateSolidBrush(crFill);
        FillRect(m_hDC, &rc, hBrush);
        DeleteObject(hBrush);
    }

    // How many pixels differ from crColour.
    int CountNot(COLORREF crColour) const
    {
        int iCount = 0;
        for (int y = 0; y < m_iHeight; ++y)
            for (int x = 0; x < m_iWidth; ++x)
                if (GetPixel(m_hDC, x, y) != crColour)
                    ++iCount;
        return iCount;
    }

    // The smallest rectangle holding every pixel that differs from crColour; empty (0, 0, 0, 0) when none does.
    RECT BoundsNot(COLORREF crColour) const
    {
        RECT rc = {m_iWidth, m_iHeight, 0, 0};
        for (int y = 0; y < m_iHeight; ++y)
            for (int x = 0; x < m_iWidth; ++x)
                if (GetPixel(m_hDC, x, y) != crColour) {
                    if (x < rc.left)
                        rc.left = x;
                    if (y < rc.top)
                        rc.top = y;
                    if (x + 1 > rc.right)
                        rc.right = x + 1;
                    if (y + 1 > rc.bottom)
                        rc.bottom = y + 1;
                }
        if (rc.right == 0)
            rc = {0, 0, 0, 0};
        return rc;
    }

private:
    int m_iWidth;
    int m_iHeight;
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};
