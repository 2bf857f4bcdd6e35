// paint_test.cpp — painting: the first paint, the reveal's bands, show and dissolve, the breathing balls, the
// eyes and the blink, the order of a building frame, and the wipe that paints only sprites.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "scene/Dudezez.h"
#include "testing/TestSeams.h"
#include "tests/scene/SceneTestSupport.h"
#include <windows.h>

namespace {

// Paints frames into memory device contexts, then reads back pixels or a log of draw calls.
// PicturePaintTest starts the saver, takes one built-in picture as reference and compares rows of
// the off-screen buffer with it through first paint, reveal, show and dissolve. BuildingPaintTest
// starts no saver: it fills the picture globals with recording bitmaps that append to one shared
// log, so that order, place and scale of the draws can be checked. GamePaint also changes state,
// such as the breathing and the blink counter, so the number of paints matters. Rows are sampled
// at these six columns, both frame edges included.
const int kColumns[] = {0, 1, 157, 400, 641, 799};

// True when row y of the buffer equals row y of the reference at the sampled columns.
bool RowMatches(HDC hBuffer, HDC hReference, int y)
{
    for (int x : kColumns)
        if (GetPixel(hBuffer, x, y) != GetPixel(hReference, x, y))
            return false;
    return true;
}

// One sampled pixel of RGB(1, 0, 0) already fails the row. A picture row that happens to be black
// at these columns passes, which is why the reveal tests first ask BandHasColour about the
// reference.
bool RowBlack(HDC hBuffer, int y)
{
    for (int x : kColumns)
        if (GetPixel(hBuffer, x, y) != RGB(0, 0, 0))
            return false;
    return true;
}

// Rows y0 to y1 - 1 of the reference have colour somewhere at the sampled columns: comparing them means something.
bool BandHasColour(HDC hReference, int y0, int y1)
{
    // The end row is excluded: (6, 12) looks at rows 6 to 11, the six rows of one band.
    for (int y = y0; y < y1; y++)
        if (!RowBlack(hReference, y))
            return true;
    return false;
}

// The sum runs from 0 for black to 765 for white. A black layer scales the three channels alike,
// so the sum shrinks by the same factor.
int Brightness(COLORREF c)
{
    return GetRValue(c) + GetGValue(c) + GetBValue(c);
}

// The show's pictures, with the saver started headless.
class PicturePaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetWorld(2024);
        ASSERT_TRUE(StartSaver());
        ASSERT_NE(g_pScreenshots[6], nullptr);
        ASSERT_EQ(g_pScreenshots[6]->GetWidth(), 800);
        m_hReference = ReferenceFrame(g_pScreenshots[6]);
    }
    void TearDown() override
    {
        DeleteFrameDC(m_hReference);
        GameEnd();
        TestResetPlatform();
    }
    // Null until SetUp has passed its assertions; Google Test calls TearDown even when one of them
    // failed.
    HDC m_hReference = nullptr;
};

TEST_F(PicturePaintTest, FirstPaintClearsThenDrawsTheBandAtRowSix)
{
    // White first, so that the black rows expected below can only come from the clearing done by
    // the paint.
    PatBlt(g_hOffscreenDC, 0, 0, 800, 600, WHITENESS);
    g_bStarting = TRUE;
    ASSERT_TRUE(BandHasColour(m_hReference, 6, 12));
    GamePaint(g_hOffscreenDC);
    EXPECT_FALSE(g_bStarting);
    for (int y = 0; y < 6; y++)
        EXPECT_TRUE(RowBlack(g_hOffscreenDC, y)) << "row " << y;
    for (int y = 6; y < 12; y++)
        EXPECT_TRUE(RowMatches(g_hOffscreenDC, m_hReference, y)) << "row " << y;
    for (int y : {12, 13, 300, 599})
        EXPECT_TRUE(RowBlack(g_hOffscreenDC, y)) << "row " << y;
}

TEST_F(PicturePaintTest, RevealBringsBandsFromRowTwelveAndTheTopRowsLast)
{
    ASSERT_TRUE(BandHasColour(m_hReference, 0, 12));
    ASSERT_TRUE(BandHasColour(m_hReference, 12, 18));
    // The band's top row is (101 - count) x 6: count 99 gives 12, count 50 gives 306, count 1
    // gives 600. The first cycle draws with the count already at 99, so the band of count 100 at
    // row 6 is left out here and rows 6 to 11 stay black until the whole picture comes.
    GameCycle(); // count 99: the band at row 12
    for (int y = 12; y < 18; y++)
        EXPECT_TRUE(RowMatches(g_hOffscreenDC, m_hReference, y)) << "row " << y;
    for (int y : {0, 11, 18, 300})
        EXPECT_TRUE(RowBlack(g_hOffscreenDC, y)) << "row " << y;

    for (int i = 0; i < 49; i++)
        GameCycle(); // count 50: the band at row 306
    EXPECT_EQ(g_iFadeCount, 50);
    // Row 311 is the last of the band that starts at 306; row 312 belongs to the next cycle.
    EXPECT_TRUE(RowMatches(g_hOffscreenDC, m_hReference, 311));
    EXPECT_TRUE(RowBlack(g_hOffscreenDC, 312));

    for (int i = 0; i < 49; i++)
        GameCycle(); // count 1: the band at row 600 is outside the picture
    EXPECT_EQ(g_iFadeCount, 1);
    for (int y : {12, 200, 594, 599})
        EXPECT_TRUE(RowMatches(g_hOffscreenDC, m_hReference, y)) << "row " << y;
    for (int y = 0; y < 12; y++)
        EXPECT_TRUE(RowBlack(g_hOffscreenDC, y)) << "row " << y;

    GameCycle(); // count 0: the whole picture
    EXPECT_EQ(g_iFade, 0);
    for (int y : {0, 5, 11, 599})
        EXPECT_TRUE(RowMatches(g_hOffscreenDC, m_hReference, y)) << "row " << y;
}

TEST_F(PicturePaintTest, ShowRedrawsAndDissolveDarkensLayerByLayer)
{
    g_iFade = 0;
    g_iFadeCount = 0;
    PatBlt(g_hOffscreenDC, 0, 0, 800, 600, WHITENESS);
    GamePaint(g_hOffscreenDC);
    for (int y : {0, 300, 599})
        EXPECT_TRUE(RowMatches(g_hOffscreenDC, m_hReference, y)) << "row " << y;

    // A bright spot of the picture, to watch it darken.
    int xBright = 0, yBright = 0, iBest = -1;
    for (int y = 0; y < 600; y += 23)
        for (int x = 0; x < 800; x += 31)
            if (Brightness(GetPixel(m_hReference, x, y)) > iBest) {
                iBest = Brightness(GetPixel(m_hReference, x, y));
                xBright = x;
                yBright = y;
            }
    ASSERT_GT(iBest, 300);

    // First dissolve frame: the picture, then one layer of alpha 25 / 255, whatever the buffer held.
    g_iFade = 2;
    PatBlt(g_hOffscreenDC, 0, 0, 800, 600, BLACKNESS);
    GamePaint(g_hOffscreenDC);
    int iFirst = Brightness(GetPixel(g_hOffscreenDC, xBright, yBright));
    EXPECT_NEAR(iFirst, iBest * 230 / 255, 6);

    // Later frames add a layer without drawing the picture again.
    g_iFadeCount = 1;
    GamePaint(g_hOffscreenDC);
    int iSecond = Brightness(GetPixel(g_hOffscreenDC, xBright, yBright));
    EXPECT_NEAR(iSecond, iFirst * 230 / 255, 6);

    // A show whose count stands at -1 draws nothing at all.
    g_iFade = 0;
    g_iFadeCount = -1;
    PatBlt(g_hOffscreenDC, 0, 0, 800, 600, WHITENESS);
    GamePaint(g_hOffscreenDC);
    EXPECT_EQ(GetPixel(g_hOffscreenDC, 400, 300), RGB(255, 255, 255));
}

// A dissolve frame lays exactly one layer of shade over the whole frame: every one of the 25 x 19 tiles, each
// in its own 32 x 32 cell, the last row cut off by the frame's bottom edge (over white, one layer leaves 230).
TEST_F(PicturePaintTest, EveryDissolveTileCoversItsCellOnce)
{
    g_iFade = 2;
    g_iFadeCount = 1; // a later dissolve frame: tiles only
    PatBlt(g_hOffscreenDC, 0, 0, 800, 600, WHITENESS);
    GamePaint(g_hOffscreenDC);
    int iOff = 0;
    for (int c = 0; c < 25; c++)
        for (int d = 0; d < 19; d++)
            for (POINT pt : {POINT{32 * c, 32 * d}, POINT{32 * c + 31, std::min(32 * d + 31, 599)}}) {
                const COLORREF cr = GetPixel(g_hOffscreenDC, pt.x, pt.y);
                if (std::abs(GetRValue(cr) - 230) > 2 || GetRValue(cr) != GetBValue(cr)) {
                    ADD_FAILURE() << "tile " << c << ", " << d << " at " << pt.x << ", " << pt.y << ": "
                                  << int(GetRValue(cr));
                    if (++iOff > 5)
                        return;
                }
            }
}

// A breathing ball as it lands in the frame: the white ball's picture 40 pixels wide and 40 x fScaleY high
// (truncated), its top risen by as much as it grew, exactly where the icon drawn at that size would be.
TEST_F(PicturePaintTest, ABallIsDrawnAtItsBreathingHeight)
{
    struct Case {
        float fScaleY;
        int iTop, iHeight;
    } cases[] = {{1.0f, 400, 40}, {1.125f, 396, 45}, {0.9375f, 402, 37}, {1.22f, 393, 48}};
    HICON hBall = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1006), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
    ASSERT_NE(hBall, nullptr);
    g_bScreenshot = FALSE;
    g_iFade = 0;
    for (int i = 0; i < 6; i++)
        g_pCone[i]->SetPosition(500 + 40 * i, 20); // far from the ball
    HDC hWant = NewFrameDC();
    for (const Case& c : cases) {
        g_bBalls[0] = {0, 300, 400, c.fScaleY, 1.0f};
        g_bBalls[1].iScheme = -1;
        g_strStrands[0].iScheme = -1;
        GamePaint(g_hOffscreenDC);
        PatBlt(hWant, 0, 0, 800, 600, BLACKNESS);
        DrawIconEx(hWant, 296, c.iTop, hBall, 40, c.iHeight, 0, nullptr, DI_NORMAL);
        int iDiffering = 0, iLit = 0;
        for (int y = 340; y < 470; y++)
            for (int x = 260; x < 360; x++) {
                iDiffering += GetPixel(g_hOffscreenDC, x, y) != GetPixel(hWant, x, y);
                iLit += GetPixel(hWant, x, y) != RGB(0, 0, 0);
            }
        EXPECT_EQ(iDiffering, 0) << c.fScaleY;
        EXPECT_GT(iLit, 500) << c.fScaleY;
    }
    DeleteFrameDC(hWant);
    DestroyIcon(hBall);
}

// Building frames with pictures that record their draws, and no window.
class BuildingPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetWorld(77);
        // These flags lead GamePaint past the first paint and the pictures to the building scene.
        g_bStarting = FALSE;
        g_bScreenshot = FALSE;
        g_iFade = 0;
        m_hDC = NewFrameDC();
        RECT rcBounds = {0, 0, 800, 600};
        m_pEngine = new GameEngine(nullptr, "t", "t", 1000, 1001, 8000, 800, 600);
        g_pGame = m_pEngine;
        const char* szCones[] = {"red", "green", "blue", "yellow", "purple", "turq"};
        // The order of the names is both the index in g_pCone and the order of AddSprite: red is
        // 0, turq is 5. The cones are 40 wide and stand 100 apart, so none covers another.
        for (int i = 0; i < 6; i++) {
            m_vPictures.push_back(new RecordingBitmap(std::string("cone-") + szCones[i], 40, 40, &m_vLog));
            g_pCone[i] = new Sprite(m_vPictures.back(), rcBounds, BA_BOUNCE);
            g_pCone[i]->SetPosition(100 + 100 * i, 200);
            g_pCone[i]->SetVelocity(0, 0);
            m_pEngine->AddSprite(g_pCone[i]);
        }
        // The ball recorders are named by the scheme that shows them: scheme 0 is drawn with
        // g_icGreen, 1 with g_icBlue, 2 with g_icYellow.
        g_icGreen = Recorder("ball-0");
        g_icBlue = Recorder("ball-1");
        g_icYellow = Recorder("ball-2");
        g_icBitEye = Recorder("bit-eye");
        g_icBitBlink = Recorder("bit-blink");
        g_icAlbinoEyes = Recorder("albino-eyes");
        g_icIvyEyes = Recorder("ivy-eyes");
        g_icIvyPupils = Recorder("ivy-pupils");
        g_icBlackEyes = Recorder("black-eyes");
        g_icBlackPupils = Recorder("black-pupils");
        // The first index is the scheme, the second the strand's kind: scheme 1 with kind 2 logs
        // as strand-12.
        for (int s = 0; s < 3; s++)
            for (int k = 0; k < 3; k++)
                g_pStrands[s][k] = Recorder("strand-" + std::to_string(s) + std::to_string(k));
    }
    void TearDown() override
    {
        // The sprites go first, while the pictures they were built on still exist. The pictures
        // are deleted below through m_vPictures, which owns them.
        m_pEngine->CleanupSprites();
        delete m_pEngine;
        g_pGame = nullptr;
        for (Bitmap* pPicture : m_vPictures)
            delete pPicture;
        // These globals point at recorders that have just been deleted; cleared, they cannot reach
        // a later test as dangling pointers.
        g_icGreen = g_icBlue = g_icYellow = g_icBitEye = g_icBitBlink = nullptr;
        g_icAlbinoEyes = g_icIvyEyes = g_icIvyPupils = g_icBlackEyes = g_icBlackPupils = nullptr;
        for (auto& row : g_pStrands)
            for (Bitmap*& pPicture : row)
                pPicture = nullptr;
        ResetSceneState();
        DeleteFrameDC(m_hDC);
        TestResetPlatform();
    }

    // The picture stays owned by m_vPictures, so the caller must not delete what it gets.
    Bitmap* Recorder(const std::string& sName)
    {
        m_vPictures.push_back(new RecordingBitmap(sName, 40, 40, &m_vLog));
        return m_vPictures.back();
    }

    std::vector<DrawCall> Calls(const std::string& sName)
    {
        std::vector<DrawCall> calls;
        for (const DrawCall& call : m_vLog)
            if (call.sName == sName)
                calls.push_back(call);
        return calls;
    }

    HDC m_hDC = nullptr;
    GameEngine* m_pEngine = nullptr;
    std::vector<Bitmap*> m_vPictures;
    // The recorders hold the address of this vector: it may be cleared between paints but has to
    // outlive them.
    std::vector<DrawCall> m_vLog;
};

TEST_F(BuildingPaintTest, BallsBreatheUpwardsFromTheirPlace)
{
    struct Case {
        float fScaleY;
        int iDy; // from the ball's y to the picture's top
    } cases[] = {{1.0f, 0}, {1.125f, -4}, {0.9375f, 2}};
    for (const Case& c : cases) {
        m_vLog.clear();
        g_bBalls[0] = {1, 300, 400, c.fScaleY, 1.0f};
        g_bBalls[1] = {-1, 0, 0, 1.0f, 1.0f};
        GamePaint(m_hDC);
        std::vector<DrawCall> calls = Calls("ball-1");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].x, 296);
        EXPECT_EQ(calls[0].y, 400 + c.iDy) << c.fScaleY;
        EXPECT_EQ(calls[0].bTrans, FALSE);
        EXPECT_EQ(calls[0].fScaleX, 1.0f);
        EXPECT_EQ(calls[0].fScaleY, c.fScaleY);
        EXPECT_EQ(g_bBalls[0].fScaleY, c.fScaleY + 0.005f);
    }
}

TEST_F(BuildingPaintTest, BreathingTurnsAboveTheUpperAndBelowTheLowerLimit)
{
    // Single-precision steps compared against double-precision limits.
    g_bBalls[0] = {7, 0, 0, 1.0f, 1.0f}; // a scheme without a picture still breathes
    float fMax = 0, fMin = 2;
    // From 0.9 to 1.22 takes about 64 steps of 0.005, so 400 paints pass both turning points more
    // than once.
    for (int i = 0; i < 400; i++) {
        GamePaint(m_hDC);
        fMax = std::max(fMax, g_bBalls[0].fScaleY);
        fMin = std::min(fMin, g_bBalls[0].fScaleY);
    }
    EXPECT_TRUE(Calls("ball-1").empty());
    EXPECT_GT(fMax, 1.22f);
    EXPECT_LT(fMax, 1.23f);
    EXPECT_LT(fMin, 0.9f);
    EXPECT_GT(fMin, 0.89f);

    // The limit is tested after the step: 1.2199 is still below 1.22, the step makes it 1.2249,
    // and the direction turns in the same paint. Likewise 0.9049 falls to 0.8999, below 0.9.
    g_bBalls[0] = {1, 0, 0, 1.2199f, 1.0f};
    GamePaint(m_hDC);
    EXPECT_EQ(g_bBalls[0].fScaleDir, -1.0f);
    g_bBalls[0] = {1, 0, 0, 0.9049f, -1.0f};
    GamePaint(m_hDC);
    EXPECT_EQ(g_bBalls[0].fScaleDir, 1.0f);
}

TEST_F(BuildingPaintTest, EyesFollowTheVelocityAndPupilsLeadThem)
{
    // Eyes are shifted by the cone's velocity, pupils by one pixel more on each moving axis:
    // velocity (-2, 4) puts the eyes at (-2, 4) and the pupils at (-3, 5). An axis at rest adds
    // nothing.
    struct Case {
        int vx, vy;
        int iEyeDx, iEyeDy, iPupilDx, iPupilDy;
    } cases[] = {{0, -5, 0, -5, 0, -6}, {3, 0, 3, 0, 4, 0}, {-2, 4, -2, 4, -3, 5}, {0, 0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        m_vLog.clear();
        for (int i : {1, 2, 3, 5}) {
            g_pCone[i]->SetVelocity(c.vx, c.vy);
            g_pCone[i]->SetCounter(0);
        }
        GamePaint(m_hDC);
        struct Expect {
            const char* szName;
            int iCone, dx, dy;
        } expects[] = {
            {"albino-eyes", 1, c.iEyeDx, c.iEyeDy},      {"ivy-eyes", 3, c.iEyeDx, c.iEyeDy},
            {"ivy-pupils", 3, c.iPupilDx, c.iPupilDy},   {"black-eyes", 2, c.iEyeDx, c.iEyeDy},
            {"black-pupils", 2, c.iPupilDx, c.iPupilDy}, {"bit-eye", 5, c.iEyeDx + 10, c.iEyeDy + 10},
        };
        for (const Expect& e : expects) {
            std::vector<DrawCall> calls = Calls(e.szName);
            ASSERT_EQ(calls.size(), 1u) << e.szName;
            RECT& rc = g_pCone[e.iCone]->GetPosition();
            EXPECT_EQ(calls[0].x, rc.left + e.dx) << e.szName << " v " << c.vx << ", " << c.vy;
            EXPECT_EQ(calls[0].y, rc.top + e.dy) << e.szName << " v " << c.vx << ", " << c.vy;
            EXPECT_EQ(calls[0].bTrans, FALSE);
        }
    }
}

TEST_F(BuildingPaintTest, BlinkShowsTheClosedEyeForCounterValues45To49)
{
    struct Case {
        int iBefore;
        int iAfter;
        bool bClosed;
    } cases[] = {{45, 46, true}, {48, 49, true}, {49, 0, true}};
    for (const Case& c : cases) {
        m_vLog.clear();
        g_pCone[5]->SetCounter(c.iBefore);
        GamePaint(m_hDC);
        EXPECT_EQ(g_pCone[5]->GetCounter(), c.iAfter) << c.iBefore;
        std::vector<DrawCall> calls = Calls("bit-blink");
        ASSERT_EQ(calls.size(), c.bClosed ? 1u : 0u) << c.iBefore;
        EXPECT_EQ(calls[0].x, g_pCone[5]->GetPosition().left);
        EXPECT_EQ(calls[0].y, g_pCone[5]->GetPosition().top);
    }

    // Outside a blink the eye stays open; a blink starts now and then, on the paint before it shows: 1 in 150,
    // so 20000 paints start about 133 (standard deviation 11.5; the bounds lie 4.5 deviations out).
    srand(150150);
    int iStarted = 0;
    for (int i = 0; i < 20000; i++) {
        m_vLog.clear();
        g_pCone[5]->SetCounter(0);
        GamePaint(m_hDC);
        EXPECT_TRUE(Calls("bit-blink").empty());
        int iAfter = g_pCone[5]->GetCounter();
        ASSERT_TRUE(iAfter == 0 || iAfter == 45) << iAfter;
        iStarted += iAfter == 45;
    }
    EXPECT_GT(iStarted, 81);
    EXPECT_LT(iStarted, 185);
}

// The closed eye covers the ring at the cone's own corner; only the eye dot looks where the cone goes.
TEST_F(BuildingPaintTest, ClosedEyeStaysOnTheMovingConeWhileTheDotLeadsIt)
{
    g_pCone[5]->SetVelocity(3, -2);
    g_pCone[5]->SetCounter(45);
    GamePaint(m_hDC);
    RECT& rc = g_pCone[5]->GetPosition();
    std::vector<DrawCall> dot = Calls("bit-eye");
    std::vector<DrawCall> closed = Calls("bit-blink");
    ASSERT_EQ(dot.size(), 1u);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(dot[0].x, rc.left + 13);
    EXPECT_EQ(dot[0].y, rc.top + 8);
    EXPECT_EQ(closed[0].x, rc.left);
    EXPECT_EQ(closed[0].y, rc.top);
    EXPECT_EQ(closed[0].fScaleX, 1.0f);
    EXPECT_EQ(closed[0].fScaleY, 1.0f);
}

TEST_F(BuildingPaintTest, BuildingFrameDrawsFromTheBackgroundUp)
{
    // The schemes are out of order (1, 0 for the strands and 1, 2, 0 for the balls), so the log
    // shows that draws follow the tables and are not sorted by scheme.
    g_strStrands[0] = {1, 2, 368, 568, 0, nullptr, nullptr, 2};
    g_strStrands[1] = {0, 1, 318, 466, 0, nullptr, nullptr, 6};
    g_bBalls[0] = {1, 355, 568, 1.0f, 1.0f};
    g_bBalls[1] = {2, 476, 568, 1.0f, 1.0f};
    g_bBalls[2] = {0, 416, 460, 1.0f, 1.0f};
    PatBlt(m_hDC, 0, 0, 800, 600, WHITENESS);
    GamePaint(m_hDC);
    EXPECT_EQ(GetPixel(m_hDC, 5, 5), RGB(0, 0, 0)); // cleared to black

    std::vector<std::string> names;
    for (const DrawCall& call : m_vLog)
        names.push_back(call.sName);
    // Later entries lie on top: strands, balls, cones in the order they were added, then the eyes,
    // with pupils after the eyes they belong to.
    std::vector<std::string> expected = {"strand-12",  "strand-01",   "ball-1",      "ball-2",      "ball-0",
                                         "cone-red",   "cone-green",  "cone-blue",   "cone-yellow", "cone-purple",
                                         "cone-turq",  "bit-eye",     "albino-eyes", "ivy-eyes",    "ivy-pupils",
                                         "black-eyes", "black-pupils"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(m_vLog[0].bTrans, TRUE); // strands leave their magenta out
    EXPECT_EQ(m_vLog[0].x, 368);
    EXPECT_EQ(m_vLog[0].y, 568);
}

TEST_F(BuildingPaintTest, WipePaintsOnlyTheSpritesOverWhatTheBufferHolds)
{
    g_strStrands[0] = {1, 2, 368, 568, 0, nullptr, nullptr, 2};
    g_bBalls[0] = {1, 355, 568, 1.07f, 1.0f};
    // The hidden cones set this frame apart from a building frame: no clearing, and no strands,
    // balls or eyes although the tables hold some. Hidden sprites draw nothing either, so the log
    // stays empty.
    for (Sprite* pCone : g_pCone)
        pCone->SetHidden(TRUE);
    g_pCone[5]->SetCounter(46);
    PatBlt(m_hDC, 0, 0, 800, 600, WHITENESS);
    GamePaint(m_hDC);
    EXPECT_TRUE(m_vLog.empty());
    EXPECT_EQ(GetPixel(m_hDC, 400, 300), RGB(255, 255, 255));
    // A building frame would have moved the scale to 1.075 and the counter to 47; the wipe leaves
    // both alone.
    EXPECT_EQ(g_bBalls[0].fScaleY, 1.07f);
    EXPECT_EQ(g_pCone[5]->GetCounter(), 46);
}

} // namespace
