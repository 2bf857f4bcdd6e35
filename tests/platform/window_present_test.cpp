// window_present_test.cpp — presenting only what changed: every partial present leaves the screen exactly as a
// whole present of the same frame would, and a frame equal to the last presents nothing.
#include <gtest/gtest.h>

#include <vector>

#include "testing/TestSeams.h"
#include "tests/platform/window_recorder.h"
#include <windows.h>

namespace {
void Fill(HDC hDC, int iLeft, int iTop, int iRight, int iBottom, COLORREF cr)
{
    HBRUSH hBrush = CreateSolidBrush(cr);
    RECT rc = {iLeft, iTop, iRight, iBottom};
    FillRect(hDC, &rc, hBrush);
    DeleteObject(hBrush);
}

struct Screen {
    std::vector<unsigned char> vRgba;
    int iW = 0, iH = 0;
};

Screen Capture()
{
    Screen s;
    EXPECT_TRUE(TestCapturePresentedRgba(s.vRgba, s.iW, s.iH));
    return s;
}

// Pixels where two captures differ, up to a few, for the failure message.
std::string Differences(const Screen& a, const Screen& b)
{
    if (a.iW != b.iW || a.iH != b.iH)
        return "sizes differ";
    std::string s;
    int iCount = 0;
    for (int y = 0; y < a.iH; ++y)
        for (int x = 0; x < a.iW; ++x) {
            size_t i = (static_cast<size_t>(y) * a.iW + x) * 4;
            if (a.vRgba[i] != b.vRgba[i] || a.vRgba[i + 1] != b.vRgba[i + 1] || a.vRgba[i + 2] != b.vRgba[i + 2]) {
                if (iCount++ < 5)
                    s += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
            }
        }
    return std::to_string(iCount) + " pixels differ" + s;
}

// A picture with a different colour in almost every pixel, so that a pixel shown from the wrong source is seen.
void DrawNoise(HDC hDC)
{
    unsigned uSeed = 12345;
    for (int y = 0; y < 600; y += 3)
        for (int x = 0; x < 800; x += 5) {
            uSeed = uSeed * 1103515245u + 12345u;
            Fill(hDC, x, y, x + 5, y + 3, RGB(uSeed >> 24, (uSeed >> 16) & 255, (uSeed >> 8) & 255));
        }
}

struct Change {
    const char* szName;
    RECT aRects[3];
    int iRects;
    bool bSameColour; // drawn in the colour already there: nothing changes
};
} // namespace

TEST_F(WindowTest, PartialPresentsMatchWholePresentsAndEqualFramesPresentNothing)
{
    const Change aChanges[] = {
        {"top-left pixel", {{0, 0, 1, 1}}, 1, false},
        {"bottom-right pixel", {{799, 599, 800, 600}}, 1, false},
        {"two far apart rectangles in the same rows", {{3, 100, 9, 140}, {700, 120, 790, 130}}, 2, false},
        {"a band growing to the left below", {{700, 100, 790, 120}, {3, 110, 9, 140}}, 2, false},
        {"three bands with gaps", {{10, 10, 50, 12}, {10, 14, 50, 16}, {400, 300, 401, 598}}, 3, false},
        {"one whole row", {{0, 333, 800, 334}}, 1, false},
        {"one whole column", {{417, 0, 418, 600}}, 1, false},
        {"the whole client area", {{0, 0, 800, 600}}, 1, false},
        {"redrawn as it was", {{100, 100, 300, 200}}, 1, true},
    };
    for (bool bFullScreen : {false, true}) {
        SCOPED_TRACE(bFullScreen ? "full screen at 800 x 600" : "windowed");
        TestResetPlatform();
        SetUp();
        HWND hWnd = CreateEngineWindow();
        ASSERT_NE(hWnd, nullptr);
        if (bFullScreen)
            SwitchTo800x600AndCover(hWnd);
        ShowWindow(hWnd, SW_SHOW);
        HDC hDC = GetDC(hWnd);
        DrawNoise(hDC);
        OneTurn();
        Screen whole = Capture();
        if (bFullScreen) {
            ASSERT_GT(whole.iW, 800) << "the program's screen should be scaled onto a larger display";
        }
        unsigned uColour = 1;
        for (const Change& c : aChanges) {
            SCOPED_TRACE(c.szName);
            const unsigned uBefore = TestPresentCount();
            for (int i = 0; i < c.iRects; ++i) {
                const RECT& rc = c.aRects[i];
                COLORREF cr = c.bSameColour ? GetPixel(hDC, rc.left, rc.top) : RGB(uColour * 37, uColour * 91, 255);
                if (c.bSameColour)
                    Fill(hDC, rc.left, rc.top, rc.left + 1, rc.top + 1, cr); // drawn, yet unchanged
                else
                    Fill(hDC, rc.left, rc.top, rc.right, rc.bottom, cr);
                ++uColour;
            }
            OneTurn();
            Screen partial = Capture();
            EXPECT_EQ(TestPresentCount(), uBefore + (c.bSameColour ? 0u : 1u));
            if (c.bSameColour)
                EXPECT_EQ(Differences(partial, whole), "0 pixels differ");
            else
                EXPECT_NE(Differences(partial, whole), "0 pixels differ"); // the change reached the screen
            // The window shown anew presents everything: it must look exactly as the partial present left it.
            TestPushExpose();
            OneTurn();
            EXPECT_GT(TestPresentCount(), uBefore + (c.bSameColour ? 0u : 1u));
            whole = Capture();
            EXPECT_EQ(Differences(partial, whole), "0 pixels differ");
        }
        ReleaseDC(hWnd, hDC);
    }
}
