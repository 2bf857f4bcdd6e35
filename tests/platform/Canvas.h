// Canvas.h — a memory context holding a cx x cy bitmap in the screen's format, for the drawing tests.
#pragma once

#include <vector>

#include <windows.h>

struct Canvas {
    HDC hDC = nullptr;
    HBITMAP hBitmap = nullptr;
    HGDIOBJ hOld = nullptr;
    int cx, cy;
    Canvas(int cx, int cy) : cx(cx), cy(cy)
    {
        hDC = CreateCompatibleDC(nullptr);
        // In the screen's format: a new memory context holds a 1 x 1 monochrome bitmap, and a bitmap made
        // compatible with it would be monochrome too.
        HDC hScreen = GetDC(nullptr);
        hBitmap = CreateCompatibleBitmap(hScreen, cx, cy);
        ReleaseDC(nullptr, hScreen);
        hOld = SelectObject(hDC, hBitmap);
    }
    ~Canvas()
    {
        SelectObject(hDC, hOld);
        DeleteObject(hBitmap);
        DeleteDC(hDC);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Fill(COLORREF cr)
    {
        HBRUSH hBrush = CreateSolidBrush(cr);
        RECT rc = {0, 0, cx, cy};
        FillRect(hDC, &rc, hBrush);
        DeleteObject(hBrush);
    }
    void CopyFrom(const Canvas& other) { BitBlt(hDC, 0, 0, cx, cy, other.hDC, 0, 0, SRCCOPY); }
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> v;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                v.push_back(GetPixel(hDC, x, y));
        return v;
    }
};
