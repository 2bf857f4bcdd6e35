// inventory_test.cpp — every picture the saver loads exists with the size and format it is loaded at.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/resources/ResourceAccess.h"
#include <windows.h>

namespace {

// Checks the numbered icon, bitmap and cursor resources against expected sizes, formats and pixel
// values, mostly held in tables. A resource is seen from two sides: its stored pixels, decoded by
// ReadIconResource or ReadBitmapResource, and the handle from the Win32 load calls, which some
// tests also draw into a memory context and read back. In the table loops SCOPED_TRACE puts the
// resource number into failure messages, and a failed ASSERT ends the whole test, so later rows
// then go unchecked.
struct IconCase {
    int iId;
    int iSize;     // stored width and height
    bool bOwnSize; // loaded with LoadImageA at its stored size; otherwise LoadIconA at 32 x 32
};

// Entries marked false must be 32 pixels, the size expected of LoadIconA; the 40-pixel pictures
// are all marked true. 1002 is 32 pixels and still true, so size alone does not tell which call
// loads an icon.
const IconCase kIcons[] = {
    {1000, 32, false}, {1001, 32, false}, {1002, 32, true},  {1003, 40, true},  {1004, 32, false}, {1005, 40, true},
    {1006, 40, true},  {1007, 32, false}, {1010, 32, false}, {1011, 32, false}, {1012, 40, true},  {1013, 40, true},
    {1014, 40, true},  {1015, 40, true},  {1016, 40, true},  {1017, 32, false}, {1018, 32, false}, {1019, 32, false},
    {1020, 32, false}, {1021, 32, false}, {1022, 32, false}, {1023, 32, false}, {1024, 32, false}, {1025, 32, false},
    {1026, 32, false}, {1027, 32, false},
};

// Draws the icon at (0, 0) of a white 64 x 64 memory context with its own size and returns the box of the
// pixels it changed: right and bottom are one past the last changed pixel.
RECT DrawnBox(HICON hIcon)
{
    HDC hDC = CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, 64, 64);
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    PatBlt(hDC, 0, 0, 64, 64, WHITENESS);
    // A width and height of 0 without DI_DEFAULTSIZE make DrawIconEx use the icon's actual size,
    // which is what the box has to measure.
    DrawIconEx(hDC, 0, 0, hIcon, 0, 0, 0, nullptr, DI_NORMAL);
    // The box starts inside out so that the first changed pixel sets all four sides: a lone pixel
    // at (5, 7) gives {5, 7, 6, 8}. An icon that changes nothing leaves {64, 64, 0, 0}.
    RECT rc{64, 64, 0, 0};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (GetPixel(hDC, x, y) != RGB(255, 255, 255)) {
                rc.left = std::min<LONG>(rc.left, x);
                rc.top = std::min<LONG>(rc.top, y);
                rc.right = std::max<LONG>(rc.right, x + 1);
                rc.bottom = std::max<LONG>(rc.bottom, y + 1);
            }
    SelectObject(hDC, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hDC);
    return rc;
}

TEST(Inventory, IconsAreStoredAtTheirSizeAndLoadTheWayTheSceneLoadsThem)
{
    for (const IconCase& c : kIcons) {
        SCOPED_TRACE(c.iId);
        IconImage img;
        ASSERT_TRUE(ReadIconResource(c.iId, &img));
        EXPECT_EQ(img.iWidth, c.iSize);
        EXPECT_EQ(img.iHeight, c.iSize);
        // Sizes of 0 without LR_DEFAULTSIZE make LoadImageA keep the stored size, whereas
        // LoadIconA goes by the system's icon size.
        HICON hIcon = c.bOwnSize ? static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.iId),
                                                                 IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR))
                                 : LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.iId));
        ASSERT_NE(hIcon, nullptr);
        // Whatever the icon shows stays inside its loaded size.
        RECT rc = DrawnBox(hIcon);
        EXPECT_LE(rc.right, c.bOwnSize ? c.iSize : 32);
        EXPECT_LE(rc.bottom, c.bOwnSize ? c.iSize : 32);
        DestroyIcon(hIcon);
    }
}

TEST(Inventory, WhiteStrandIconsLoadAtTheirOwnSize)
{
    const struct {
        int iId, iWidth, iHeight;
    } kStrands[] = {{2005, 128, 128}, {2006, 128, 128}, {2007, 128, 32}};
    for (const auto& c : kStrands) {
        SCOPED_TRACE(c.iId);
        IconImage img;
        ASSERT_TRUE(ReadIconResource(c.iId, &img));
        EXPECT_EQ(img.iWidth, c.iWidth);
        EXPECT_EQ(img.iHeight, c.iHeight);
        HANDLE h = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.iId), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR);
        ASSERT_NE(h, nullptr);
        DestroyIcon(static_cast<HICON>(h));
    }
}

TEST(Inventory, BitmapsArePacked24BitDibsOfTheirSize)
{
    const struct {
        int iId, iWidth, iHeight;
    } kBitmaps[] = {{2000, 800, 600}, {2001, 800, 600}, {2002, 800, 600}, {2003, 800, 600},
                    {2004, 800, 600}, {2008, 98, 128},  {2009, 128, 128}, {2010, 128, 32},
                    {2011, 128, 128}, {2012, 128, 128}, {2013, 128, 32}};
    for (const auto& c : kBitmaps) {
        SCOPED_TRACE(c.iId);
        BitmapImage img;
        ASSERT_TRUE(ReadBitmapResource(c.iId, &img));
        const BITMAPINFOHEADER& h = img.header;
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biWidth, c.iWidth);
        EXPECT_EQ(h.biHeight, c.iHeight); // positive: bottom-up rows
        EXPECT_EQ(h.biPlanes, 1);
        EXPECT_EQ(h.biBitCount, 24);
        EXPECT_EQ(h.biCompression, BI_RGB);
        EXPECT_EQ(h.biClrUsed, 0u);
        // Rows of a DIB are padded to a multiple of 4 bytes: 98 * 3 + 3 = 297 is rounded down to
        // 296, while 128 * 3 = 384 stays as it is.
        unsigned uStride = (static_cast<unsigned>(c.iWidth) * 3 + 3) & ~3u; // 98 pixels take 296 bytes
        EXPECT_EQ(h.biSizeImage, uStride * c.iHeight);
        // Header and rows account for the whole resource, with no colour table or trailing bytes:
        // 2008 takes 40 + 296 * 128 = 37928 bytes.
        EXPECT_EQ(img.uResourceSize, 40u + uStride * c.iHeight);
    }
}

TEST(Inventory, ShadeSquaresAreSolidBlackOfExactAlpha)
{
    // 1017 to 1025 climb in steps of 25 or 26, about a tenth of 255; 1026 is nearly opaque and
    // 1027 nearly clear.
    const struct {
        int iId, iAlpha;
    } kShades[] = {{1017, 25},  {1018, 51},  {1019, 76},  {1020, 102}, {1021, 127}, {1022, 153},
                   {1023, 179}, {1024, 204}, {1025, 230}, {1026, 253}, {1027, 2}};
    for (const auto& c : kShades) {
        SCOPED_TRACE(c.iId);
        IconImage img;
        ASSERT_TRUE(ReadIconResource(c.iId, &img));
        int iWrong = 0;
        for (int y = 0; y < img.iHeight; ++y)
            for (int x = 0; x < img.iWidth; ++x) {
                const unsigned char* p = img.At(x, y);
                if (p[0] != 0 || p[1] != 0 || p[2] != 0 || p[3] != c.iAlpha)
                    ++iWrong;
            }
        EXPECT_EQ(iWrong, 0);

        // Laid over white the way the dissolve lays its tiles, the whole 32 x 32 square darkens evenly.
        HICON hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.iId));
        ASSERT_NE(hIcon, nullptr);
        HDC hDC = CreateCompatibleDC(nullptr);
        HBITMAP hBitmap = CreateCompatibleBitmap(hDC, 40, 40);
        HGDIOBJ hOld = SelectObject(hDC, hBitmap);
        PatBlt(hDC, 0, 0, 40, 40, WHITENESS);
        DrawIcon(hDC, 4, 4, hIcon);
        // Black of alpha a over white leaves 255 - a: 1018, with alpha 51, gives 204. The
        // tolerance of 1 below allows for rounding in the blend.
        int iExpected = 255 - c.iAlpha;
        // Drawn at (4, 4), the square covers 4 to 35 both ways, so the first two points are its
        // opposite corners; (3, 3) and (36, 36) lie just outside and must stay white.
        for (POINT pt : {POINT{4, 4}, POINT{35, 35}, POINT{20, 12}}) {
            COLORREF cr = GetPixel(hDC, pt.x, pt.y);
            EXPECT_NEAR(GetRValue(cr), iExpected, 1);
            EXPECT_EQ(GetRValue(cr), GetBValue(cr));
        }
        EXPECT_EQ(GetPixel(hDC, 3, 3), RGB(255, 255, 255));
        EXPECT_EQ(GetPixel(hDC, 36, 36), RGB(255, 255, 255));
        SelectObject(hDC, hOld);
        DeleteObject(hBitmap);
        DeleteDC(hDC);
        DestroyIcon(hIcon);
    }
}

TEST(Inventory, CursorIsInvisibleWithItsHotSpotAtTheCorner)
{
    IconImage img;
    ASSERT_TRUE(ReadIconResource(8000, &img, true));
    EXPECT_EQ(img.iWidth, 32);
    EXPECT_EQ(img.iHeight, 32);
    int iVisible = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            iVisible += img.At(x, y)[3] != 0;
    EXPECT_EQ(iVisible, 0);
    HCURSOR hCursor = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(8000));
    EXPECT_NE(hCursor, nullptr);
    DestroyIcon(hCursor); // a cursor is an icon with a hot spot

    std::ifstream in(SourceDir() + "/resources/manifest");
    ASSERT_TRUE(in.good());
    std::string sLine, sFound;
    // The space in the prefix keeps a longer number such as 80001 from matching. Should several
    // lines match, the last one counts.
    while (std::getline(in, sLine))
        if (sLine.rfind("8000 ", 0) == 0)
            sFound = sLine;
    std::istringstream fields(sFound);
    std::string sId, sType, sFile;
    // Starting at -1 means a line that ends before its hot spot fields cannot pass for a hot spot
    // of 0, 0; with no matching line at all, sType stays empty and fails the check.
    int iHotX = -1, iHotY = -1;
    fields >> sId >> sType >> sFile >> iHotX >> iHotY;
    EXPECT_EQ(sType, "cursor");
    EXPECT_EQ(iHotX, 0);
    EXPECT_EQ(iHotY, 0);
}

TEST(Inventory, BothClassIconsShowTheSamePicture)
{
    IconImage large, small;
    ASSERT_TRUE(ReadIconResource(1000, &large));
    ASSERT_TRUE(ReadIconResource(1001, &small));
    EXPECT_EQ(large.vRgba, small.vRgba);
}

} // namespace
