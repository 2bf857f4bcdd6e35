// Bitmap.h — a picture holding either pixels or an icon, drawn whole or in part.
#pragma once

#include <windows.h>

class Bitmap {
protected:
    HBITMAP m_hBitmap; // the pixels; null for an icon picture or an empty one
    HICON m_hIcon;     // the icon of an icon picture; null otherwise
    int m_iWidth;
    int m_iHeight;

public:
    Bitmap();
    Bitmap(HDC hDC, char* szFileName);                                         // a BMP file
    Bitmap(HDC hDC, unsigned int uiResID, HINSTANCE hInstance);                // a bitmap resource
    Bitmap(HDC hDC, int iWidth, int iHeight, COLORREF crColor = RGB(0, 0, 0)); // a solid colour
    Bitmap(int iWidth, int iHeight, HICON hIcon, HINSTANCE hInstance);         // an icon, drawn at iWidth x iHeight
    Bitmap(HDC hDC, char* szFileName, int iUnused);                            // a JPEG file
    virtual ~Bitmap();

    // Each returns false when it fails, and true only when it holds a picture that draws. All but the solid
    // colour free first and hold nothing after a failure, keeping the size once a header or the decoder gave
    // it; a failed solid colour keeps the picture and size held before. A top-down file is as high as its rows.
    // A BMP file must hold every pixel row its header describes: no pixel memory is made for rows it lacks.
    BOOL Create(HDC hDC, char* szFileName);
    BOOL Create(HDC hDC, unsigned int uiResID, HINSTANCE hInstance);
    BOOL Create(HDC hDC, int iWidth, int iHeight, COLORREF crColor);
    BOOL Create(HDC hDC, char* szFileName, int iUnused);
    void Free(); // releases the bitmap or the icon; width and height stay

    // Bitmaps are drawn unscaled, opaque or leaving out crTransColor; icons through their alpha at
    // width x fScaleX by height x fScaleY, truncated.
    virtual void Draw(HDC hDC, int x, int y, BOOL bTrans = FALSE, COLORREF crTransColor = RGB(255, 0, 255),
                      float fScaleX = 1.0f, float fScaleY = 1.0f);
    // The part (xPart, yPart, wPart, hPart) of a bitmap picture, clipped to the picture; icons are drawn whole.
    void DrawPart(HDC hDC, int x, int y, int xPart, int yPart, int wPart, int hPart, BOOL bTrans = FALSE,
                  COLORREF crTransColor = RGB(255, 0, 255), float fScaleX = 1.0f, float fScaleY = 1.0f);

    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }

protected:
    // The pixels from iWidth x iHeight RGB rows, top row first, as the JPEG decoder gives them: takes pRgb and
    // frees it. FALSE when the device cannot hold them; the width and height are the caller's to set.
    BOOL CreateFromRgb(HDC hDC, unsigned char* pRgb, int iWidth, int iHeight);
};
