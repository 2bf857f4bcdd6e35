// WinGdi.h — drawing services: device contexts, bitmaps, brushes, block transfers, icons and rectangle helpers.
#pragma once

#include "platform/include/WinTypes.h"

// Raster operations and bitmap constants.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD CBM_INIT = 0x04;
constexpr DWORD BI_RGB = 0;
constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = 0x0003;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

#pragma pack(push, 2)
// The 14-byte header of a BMP file.
struct BITMAPFILEHEADER {
    WORD bfType; // "BM", 0x4D42
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14, "BMP file header is 14 bytes");

// The 40-byte header of a device-independent bitmap.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // positive: rows stored bottom-up
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "DIB header is 40 bytes");

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

// Device contexts. What is drawn into a window's context reaches the screen at the next GdiFlush, which the
// frame loop calls once per turn: whole, never half-drawn.
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* pPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* pPaint);
HDC CreateCompatibleDC(HDC hDC); // a memory context in the device's format, holding a 1 x 1 bitmap
BOOL DeleteDC(HDC hDC);
// Shows what has been drawn into windows' contexts: each visible window that changed since the last call is
// presented once; a window that did not change sends nothing to the screen. TRUE.
BOOL GdiFlush();
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject); // returns the object selected before

// Bitmaps and brushes.
HBITMAP CreateCompatibleBitmap(HDC hDC, int cx, int cy); // the device's 32-bit format, all black
// A bitmap in the header's format whose pixel memory (*ppBits) the caller writes: bottom-up for a positive
// height, rows padded to 4 bytes. The pixels are converted to the device format once, when first drawn from;
// the memory is then given back to the system: the pointer stays valid until the bitmap is deleted, but writes
// after that first draw are not seen and reads give zeros.
HBITMAP CreateDIBSection(HDC hDC, const BITMAPINFO* pInfo, UINT uUsage, void** ppBits, HANDLE hSection, DWORD dwOffset);
// A device-format bitmap, filled from pixels in the layout that pInfo describes when dwInit is CBM_INIT.
HBITMAP CreateDIBitmap(HDC hDC, const BITMAPINFOHEADER* pHeader, DWORD dwInit, const void* pBits,
                       const BITMAPINFO* pInfo, UINT uUsage);
HBRUSH CreateSolidBrush(COLORREF crColour);
BOOL DeleteObject(HGDIOBJ hObject);
int FillRect(HDC hDC, const RECT* pRect, HBRUSH hBrush);
COLORREF GetPixel(HDC hDC, int x, int y); // CLR_INVALID outside the surface
COLORREF SetPixel(HDC hDC, int x, int y, COLORREF crColour);

// Transfers, unscaled and clipped: pixels whose source or destination lies outside are left alone.
BOOL BitBlt(HDC hDest, int x, int y, int cx, int cy, HDC hSource, int xSource, int ySource, DWORD dwRop);
BOOL TransparentBlt(HDC hDest, int x, int y, int cx, int cy, HDC hSource, int xSource, int ySource, int cxSource,
                    int cySource, UINT crTransparent); // pixels of exactly crTransparent are left out
BOOL PatBlt(HDC hDC, int x, int y, int cx, int cy, DWORD dwRop);

// Icons with alpha. DrawIconEx blends the icon through its alpha, stretched to cx x cy (0 means the icon's own
// size); DrawIcon draws at the standard 32 x 32.
BOOL DrawIconEx(HDC hDC, int x, int y, HICON hIcon, int cx, int cy, UINT uStepIfAniCur, HBRUSH hFlickerFree,
                UINT uFlags);
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon);
BOOL DestroyIcon(HICON hIcon);

// Rectangle helpers.
BOOL SetRect(RECT* pRect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* pRect);
BOOL CopyRect(RECT* pDest, const RECT* pSource);
BOOL OffsetRect(RECT* pRect, int dx, int dy);
BOOL InflateRect(RECT* pRect, int dx, int dy); // left and top minus, right and bottom plus
BOOL IntersectRect(RECT* pDest, const RECT* pA, const RECT* pB);
BOOL IsRectEmpty(const RECT* pRect);
BOOL PtInRect(const RECT* pRect, POINT pt); // right and bottom excluded
