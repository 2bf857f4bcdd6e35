// drawing_window_test.cpp — drawing through a window's device contexts lands in the window and is presented.
#include <gtest/gtest.h>

#include "testing/TestSeams.h"
#include "tests/platform/window_recorder.h"
#include <windows.h>

TEST_F(WindowTest, WindowContextDrawsIntoTheWindowsSurface)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    ShowWindow(hWnd, SW_SHOW);
    DispatchQueued();
    GdiFlush();
    const unsigned uPresents = TestPresentCount();

    HDC hDC = GetDC(hWnd);
    ASSERT_NE(hDC, nullptr);
    ASSERT_TRUE(PatBlt(hDC, 0, 0, 800, 600, BLACKNESS));
    HBRUSH hBrush = CreateSolidBrush(RGB(12, 34, 56));
    RECT rc = {100, 50, 300, 250};
    FillRect(hDC, &rc, hBrush);
    DeleteObject(hBrush);
    EXPECT_EQ(ReleaseDC(hWnd, hDC), 1);

    // Another context of the same window reads what the first drew.
    hDC = GetDC(hWnd);
    EXPECT_EQ(GetPixel(hDC, 100, 50), RGB(12, 34, 56));
    EXPECT_EQ(GetPixel(hDC, 299, 249), RGB(12, 34, 56));
    EXPECT_EQ(GetPixel(hDC, 300, 50), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(hDC, 799, 599), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(hDC, 800, 0), CLR_INVALID);

    // An off-screen buffer copied in one block, as each frame is.
    HDC hMemory = CreateCompatibleDC(hDC);
    HBITMAP hBuffer = CreateCompatibleBitmap(hDC, 800, 600);
    HGDIOBJ hOld = SelectObject(hMemory, hBuffer);
    PatBlt(hMemory, 0, 0, 800, 600, WHITENESS);
    SetPixel(hMemory, 400, 300, RGB(200, 0, 0));
    ASSERT_TRUE(BitBlt(hDC, 0, 0, 800, 600, hMemory, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(hDC, 400, 300), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(hDC, 100, 50), RGB(255, 255, 255));
    ReleaseDC(hWnd, hDC);
    SelectObject(hMemory, hOld);
    DeleteObject(hBuffer);
    DeleteDC(hMemory);

    // The drawing reaches the screen at the turn's present.
    DispatchQueued();
    GdiFlush();
    EXPECT_EQ(TestPresentCount(), uPresents + 1);
    EXPECT_EQ(TestPresentedPixel(400, 300), RGB(200, 0, 0));
    EXPECT_EQ(TestPresentedPixel(10, 10), RGB(255, 255, 255));
}

TEST_F(WindowTest, PaintContextCoversTheClientArea)
{
    HWND hWnd = CreateEngineWindow();
    ASSERT_NE(hWnd, nullptr);
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hWnd, &ps);
    ASSERT_NE(hDC, nullptr);
    EXPECT_EQ(ps.hdc, hDC);
    EXPECT_EQ(ps.rcPaint.left, 0);
    EXPECT_EQ(ps.rcPaint.right, 800);
    EXPECT_EQ(ps.rcPaint.bottom, 600);
    SetPixel(hDC, 1, 2, RGB(3, 4, 5));
    EXPECT_EQ(GetPixel(hDC, 1, 2), RGB(3, 4, 5));
    EXPECT_TRUE(EndPaint(hWnd, &ps));
    EXPECT_EQ(GetPixel(hDC, 1, 2), CLR_INVALID); // the context is gone

    ASSERT_TRUE(DestroyWindow(hWnd));
    EXPECT_EQ(GetDC(hWnd), nullptr);
}
