// Bitmap.cpp — a picture from a BMP file, a bitmap resource, a solid colour, an icon or a JPEG file.
#include "graphics/Bitmap.h"

#include <cstdint>
#include <cstring>

#include "jpeg/jpegfile.h"
#include <windows.h>

namespace {

// Bytes of pixel memory a device-independent bitmap with this header needs (rows padded to 4 bytes, stored in
// either order), or 0 when the header describes nothing we can hold: a width of 0 or below, a height of 0, a bit
// count other than 16, 24 or 32 (the ones that need no colour table), or a size beyond 2 GiB.
uint32_t DibPixelBytes(const BITMAPINFOHEADER& header)
{
    const int64_t iRows = header.biHeight < 0 ? -static_cast<int64_t>(header.biHeight) : header.biHeight;
    if (header.biWidth <= 0 || iRows == 0)
        return 0;
    if (header.biBitCount != 16 && header.biBitCount != 24 && header.biBitCount != 32)
        return 0;
    const uint64_t uiStride = ((static_cast<uint64_t>(header.biWidth) * header.biBitCount + 31) / 32) * 4;
    const uint64_t uiBytes = uiStride * static_cast<uint64_t>(iRows);
    if (uiBytes > 0x7FFFFFFFu)
        return 0;
    return static_cast<uint32_t>(uiBytes);
}

// A picture's size from its header: the width, and the height in rows whichever order they are stored in (a
// negative height means top row first). The one height with no positive counterpart is kept as it is: no
// bitmap is ever made for it.
void SizeFromHeader(const BITMAPINFOHEADER& header, int* piWidth, int* piHeight)
{
    *piWidth = header.biWidth;
    *piHeight = header.biHeight < 0 && header.biHeight != INT32_MIN ? -header.biHeight : header.biHeight;
}

// How many pixel bytes to copy: what the header announces, never more than the pixel memory holds. A header
// that announces 0 bytes gets the whole pixel memory, as its size follows from width, height and bit count.
uint32_t BytesToCopy(const BITMAPINFOHEADER& header, uint32_t uiPixelBytes)
{
    if (header.biSizeImage == 0 || header.biSizeImage > uiPixelBytes)
        return uiPixelBytes;
    return header.biSizeImage;
}

// How many bytes the file holds from uiOffset to its end (0 when it ends before, or its end cannot be found);
// the position is left at its end.
uint64_t FileBytesFrom(HANDLE hFile, uint32_t uiOffset)
{
    LONG lHigh = 0;
    const DWORD dwLow = SetFilePointer(hFile, 0, &lHigh, FILE_END);
    if (dwLow == INVALID_SET_FILE_POINTER)
        return 0; // a failure, or a size whose low part looks like one: no picture is that large
    const uint64_t uiSize = (static_cast<uint64_t>(static_cast<DWORD>(lHigh)) << 32) | dwLow;
    return uiSize > uiOffset ? uiSize - uiOffset : 0;
}

// An icon's drawn extent: size x scale, truncated toward zero, kept inside the range of an int.
int ScaledExtent(int iSize, float fScale)
{
    const float fExtent = static_cast<float>(iSize) * fScale;
    if (!(fExtent > -2147483648.0f && fExtent < 2147483648.0f))
        return 0;
    return static_cast<int>(fExtent);
}

// Makes the DIB section that a BMP file's or a bitmap resource's pixels are copied into, from the header in
// bmInfo. Returns the section's pixel memory, with the section in *phBitmap; null when no section with memory
// could be made (and *phBitmap is null then too).
void* CreatePixelSection(HDC hDC, const BITMAPINFO& bmInfo, HBITMAP* phBitmap)
{
    void* pBits = nullptr;
    *phBitmap = CreateDIBSection(hDC, &bmInfo, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (*phBitmap != nullptr && pBits == nullptr) {
        DeleteObject(*phBitmap);
        *phBitmap = nullptr;
    }
    return *phBitmap != nullptr ? pBits : nullptr;
}

} // namespace

Bitmap::Bitmap() : m_hBitmap(nullptr), m_hIcon(nullptr), m_iWidth(0), m_iHeight(0)
{
}

Bitmap::Bitmap(HDC hDC, char* szFileName) : Bitmap()
{
    Create(hDC, szFileName);
}

Bitmap::Bitmap(HDC hDC, unsigned int uiResID, HINSTANCE hInstance) : Bitmap()
{
    Create(hDC, uiResID, hInstance);
}

Bitmap::Bitmap(HDC hDC, int iWidth, int iHeight, COLORREF crColor) : Bitmap()
{
    Create(hDC, iWidth, iHeight, crColor);
}

Bitmap::Bitmap(int iWidth, int iHeight, HICON hIcon, HINSTANCE /*hInstance*/) : Bitmap()
{
    m_hIcon = hIcon;
    m_iWidth = iWidth;
    m_iHeight = iHeight;
}

Bitmap::Bitmap(HDC hDC, char* szFileName, int iUnused) : Bitmap()
{
    Create(hDC, szFileName, iUnused);
}

Bitmap::~Bitmap()
{
    Free();
}

void Bitmap::Free()
{
    if (m_hBitmap != nullptr) {
        DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
    } else if (m_hIcon != nullptr) {
        DestroyIcon(m_hIcon);
        m_hIcon = nullptr;
    }
}

BOOL Bitmap::Create(HDC hDC, char* szFileName)
{
    Free();

    HANDLE hFile =
        CreateFileA(szFileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;

    BITMAPFILEHEADER bmfHeader;
    DWORD dwBytesRead = 0;
    BOOL bOK = ReadFile(hFile, &bmfHeader, sizeof(BITMAPFILEHEADER), &dwBytesRead, nullptr);
    if (!bOK || dwBytesRead != sizeof(BITMAPFILEHEADER) || bmfHeader.bfType != 0x4D42) {
        CloseHandle(hFile);
        return FALSE;
    }

    // The info header, with room for one colour entry after it.
    BITMAPINFO bmInfo;
    std::memset(&bmInfo, 0, sizeof bmInfo);
    bOK = ReadFile(hFile, &bmInfo.bmiHeader, sizeof(BITMAPINFOHEADER), &dwBytesRead, nullptr);
    if (!bOK || dwBytesRead != sizeof(BITMAPINFOHEADER)) {
        CloseHandle(hFile);
        Free();
        return FALSE;
    }

    // From here on the picture has the header's size, even when it cannot be made. The header alone cannot make
    // us allocate: the pixel memory is made only when the file holds all of it after bfOffBits.
    SizeFromHeader(bmInfo.bmiHeader, &m_iWidth, &m_iHeight);
    const uint32_t uiPixelBytes = DibPixelBytes(bmInfo.bmiHeader);
    const bool bHeld = uiPixelBytes != 0 && FileBytesFrom(hFile, bmfHeader.bfOffBits) >= uiPixelBytes;
    void* pBits = bHeld ? CreatePixelSection(hDC, bmInfo, &m_hBitmap) : nullptr;
    if (pBits == nullptr) {
        CloseHandle(hFile);
        return FALSE;
    }

    // The pixels go straight into the bitmap's memory, never more of them than it holds.
    const DWORD dwToRead = BytesToCopy(bmInfo.bmiHeader, uiPixelBytes);
    if (SetFilePointer(hFile, static_cast<LONG>(bmfHeader.bfOffBits), nullptr, FILE_BEGIN) ==
            INVALID_SET_FILE_POINTER ||
        !ReadFile(hFile, pBits, dwToRead, &dwBytesRead, nullptr)) {
        CloseHandle(hFile);
        Free();
        return FALSE;
    }

    CloseHandle(hFile);
    return TRUE;
}

BOOL Bitmap::Create(HDC hDC, unsigned int uiResID, HINSTANCE hInstance)
{
    Free();

    HRSRC hResInfo = FindResourceA(hInstance, MAKEINTRESOURCEA(static_cast<WORD>(uiResID)), RT_BITMAP);
    if (hResInfo == nullptr)
        return FALSE;
    HGLOBAL hMemBitmap = LoadResource(hInstance, hResInfo);
    if (hMemBitmap == nullptr)
        return FALSE;
    const BYTE* pResource = static_cast<const BYTE*>(LockResource(hMemBitmap));
    if (pResource == nullptr) {
        FreeResource(hMemBitmap);
        return FALSE;
    }

    // The header is copied out (with room for one colour entry) so that it is read aligned and never past
    // the resource's end.
    const DWORD dwResSize = SizeofResource(hInstance, hResInfo);
    BITMAPINFO bmInfo;
    std::memset(&bmInfo, 0, sizeof bmInfo);
    uint32_t uiPixelBytes = 0;
    uint64_t uiPixelOffset = 0;
    if (dwResSize >= sizeof(BITMAPINFOHEADER)) {
        std::memcpy(&bmInfo.bmiHeader, pResource, sizeof(BITMAPINFOHEADER));
        SizeFromHeader(bmInfo.bmiHeader, &m_iWidth, &m_iHeight);
        uiPixelOffset = static_cast<uint64_t>(bmInfo.bmiHeader.biSize) + 4ull * bmInfo.bmiHeader.biClrUsed;
        if (bmInfo.bmiHeader.biSize >= sizeof(BITMAPINFOHEADER) && uiPixelOffset <= dwResSize)
            uiPixelBytes = DibPixelBytes(bmInfo.bmiHeader);
    }
    if (uiPixelBytes == 0) {
        FreeResource(hMemBitmap);
        return FALSE;
    }

    void* pBits = CreatePixelSection(hDC, bmInfo, &m_hBitmap);
    if (pBits == nullptr) {
        FreeResource(hMemBitmap);
        return FALSE;
    }

    // The pixels follow the header and the colour table; copy no more than the bitmap holds or the
    // resource has.
    uint64_t uiCopy = BytesToCopy(bmInfo.bmiHeader, uiPixelBytes);
    const uint64_t uiAvailable = dwResSize - uiPixelOffset;
    if (uiCopy > uiAvailable)
        uiCopy = uiAvailable;
    std::memcpy(pBits, pResource + uiPixelOffset, static_cast<size_t>(uiCopy));

    FreeResource(hMemBitmap);
    return TRUE;
}

BOOL Bitmap::Create(HDC hDC, int iWidth, int iHeight, COLORREF crColor)
{
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, iWidth, iHeight);
    if (hBitmap == nullptr)
        return FALSE;

    // Only now that the new bitmap exists is a picture held before released, so a failure keeps it and a
    // success does not leak it.
    Free();
    m_hBitmap = hBitmap;
    m_iWidth = iWidth;
    m_iHeight = iHeight;

    HDC hMemDC = CreateCompatibleDC(hDC);
    HBRUSH hBrush = CreateSolidBrush(crColor);
    HGDIOBJ hOldBitmap = SelectObject(hMemDC, m_hBitmap);
    RECT rcBitmap = {0, 0, m_iWidth, m_iHeight};
    FillRect(hMemDC, &rcBitmap, hBrush);
    SelectObject(hMemDC, hOldBitmap);
    DeleteDC(hMemDC);
    DeleteObject(hBrush);
    return TRUE;
}

BOOL Bitmap::Create(HDC hDC, char* szFileName, int /*iUnused*/)
{
    Free();

    // The decoder writes the width and height straight into the fields: 0 at its start, the picture's once its
    // buffer exists, and so also after it fails later.
    unsigned char* pRgb = JpegFile::JpegFileToRGB(szFileName, reinterpret_cast<unsigned int*>(&m_iWidth),
                                                  reinterpret_cast<unsigned int*>(&m_iHeight));
    if (pRgb == nullptr)
        return FALSE;

    return CreateFromRgb(hDC, pRgb, m_iWidth, m_iHeight);
}

BOOL Bitmap::CreateFromRgb(HDC hDC, unsigned char* pRgb, int iWidth, int iHeight)
{
    const unsigned int uiWidth = static_cast<unsigned int>(iWidth);
    const unsigned int uiHeight = static_cast<unsigned int>(iHeight);
    JpegFile::BGRFromRGB(pRgb, uiWidth, uiHeight);
    // Rows of a multiple of 4 bytes are aligned as they are: a copy would hold the same bytes.
    unsigned int uiStride = uiWidth * 3;
    unsigned char* pAligned = pRgb;
    if (uiStride % 4 != 0) {
        pAligned = JpegFile::MakeDwordAlignedBuf(pRgb, uiWidth, uiHeight, &uiStride);
        delete[] pRgb;
        if (pAligned == nullptr)
            return FALSE;
    }
    JpegFile::VertFlipBuf(pAligned, uiStride, uiHeight);

    BITMAPINFO bmInfo;
    std::memset(&bmInfo, 0, sizeof bmInfo);
    BITMAPINFOHEADER& bmHeader = bmInfo.bmiHeader;
    bmHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmHeader.biWidth = iWidth;
    bmHeader.biHeight = iHeight; // positive: the flipped rows are stored bottom-up
    bmHeader.biPlanes = 1;
    bmHeader.biBitCount = 24;
    bmHeader.biCompression = BI_RGB;
    bmHeader.biSizeImage = 0;

    m_hBitmap = CreateDIBitmap(hDC, &bmHeader, CBM_INIT, pAligned, &bmInfo, DIB_RGB_COLORS);

    // A decoded picture the device cannot hold (out of memory) is a failed one.
    delete[] pAligned;
    return m_hBitmap != nullptr ? TRUE : FALSE;
}

void Bitmap::Draw(HDC hDC, int x, int y, BOOL bTrans, COLORREF crTransColor, float fScaleX, float fScaleY)
{
    DrawPart(hDC, x, y, 0, 0, m_iWidth, m_iHeight, bTrans, crTransColor, fScaleX, fScaleY);
}

void Bitmap::DrawPart(HDC hDC, int x, int y, int xPart, int yPart, int wPart, int hPart, BOOL bTrans,
                      COLORREF crTransColor, float fScaleX, float fScaleY)
{
    if (m_hBitmap != nullptr) {
        // Clip the part to the picture and move the target by what was cut off on the left and top, so the
        // target keeps what it holds wherever the source would lie outside. Bitmaps are never stretched.
        const int64_t iLeft = xPart < 0 ? 0 : xPart;
        const int64_t iTop = yPart < 0 ? 0 : yPart;
        int64_t iRight = static_cast<int64_t>(xPart) + wPart;
        int64_t iBottom = static_cast<int64_t>(yPart) + hPart;
        if (iRight > m_iWidth)
            iRight = m_iWidth;
        if (iBottom > m_iHeight)
            iBottom = m_iHeight;
        if (iLeft >= iRight || iTop >= iBottom)
            return;
        const int64_t iDestX = static_cast<int64_t>(x) + (iLeft - xPart);
        const int64_t iDestY = static_cast<int64_t>(y) + (iTop - yPart);
        if (iDestX > INT32_MAX || iDestY > INT32_MAX)
            return;
        const int cx = static_cast<int>(iRight - iLeft);
        const int cy = static_cast<int>(iBottom - iTop);

        HDC hMemDC = CreateCompatibleDC(hDC);
        HGDIOBJ hOldBitmap = SelectObject(hMemDC, m_hBitmap);
        if (bTrans)
            TransparentBlt(hDC, static_cast<int>(iDestX), static_cast<int>(iDestY), cx, cy, hMemDC,
                           static_cast<int>(iLeft), static_cast<int>(iTop), cx, cy, crTransColor);
        else
            BitBlt(hDC, static_cast<int>(iDestX), static_cast<int>(iDestY), cx, cy, hMemDC, static_cast<int>(iLeft),
                   static_cast<int>(iTop), SRCCOPY);
        SelectObject(hMemDC, hOldBitmap);
        DeleteDC(hMemDC);
    } else if (m_hIcon != nullptr) {
        // Icons carry their own transparency; only their size follows the scale.
        DrawIconEx(hDC, x, y, m_hIcon, ScaledExtent(m_iWidth, fScaleX), ScaledExtent(m_iHeight, fScaleY), 0, nullptr,
                   DI_NORMAL);
    }
}
