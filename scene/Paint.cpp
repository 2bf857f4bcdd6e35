// Paint.cpp — draws one picture of the scene: the picture show band by band, whole or under shade, or the
// structure with its breathing balls, the cones and their eyes.
#include <cstdlib>

#include "engine/GameEngine.h"
#include "graphics/Bitmap.h"
#include "graphics/Sprite.h"
#include "scene/Dudezez.h"
#include <windows.h>

namespace {

constexpr int BAND_HEIGHT = 6;
constexpr int TILE = 32;
constexpr int TILE_COLUMNS = 25;
constexpr int TILE_ROWS = 19;
constexpr int BLINK_START = 45; // counter values 45 to 49 show the closed eye
constexpr int BLINK_END = 49;
constexpr int BLINK_CHANCE = 150;

// While the first cone is hidden a wipe is running: the structure and eyes are left out.
bool ConesVisible()
{
    return g_pCone[0] == nullptr || g_pCone[0]->IsHidden() != 1;
}

// Reveal, show and dissolve of the current picture, placed at the centre of the screen.
void PaintPicture(HDC hDC)
{
    bool bInRange = g_iRandomScreenshot >= 0 && g_iRandomScreenshot < SCENE_SCREENSHOTS;
    Bitmap* pPicture = bInRange ? g_pScreenshots[g_iRandomScreenshot] : nullptr;
    int xOrigin = GetSystemMetrics(SM_CXSCREEN) / 2 - SCENE_WIDTH / 2;
    int yOrigin = GetSystemMetrics(SM_CYSCREEN) / 2 - SCENE_HEIGHT / 2;

    if (g_iFadeCount == 0) {
        if (pPicture)
            pPicture->Draw(hDC, xOrigin, yOrigin, FALSE, SCENE_MAGENTA, 1.0f, 1.0f);
    } else if (g_iFade == 1) {
        // One more band of the reveal; the buffer keeps the earlier ones.
        int iRow = (SCENE_FADE_STEPS + 1 - g_iFadeCount) * BAND_HEIGHT;
        if (pPicture)
            pPicture->DrawPart(hDC, xOrigin, yOrigin + iRow, 0, iRow, SCENE_WIDTH, BAND_HEIGHT, FALSE, SCENE_MAGENTA,
                               1.0f, 1.0f);
        return;
    }

    // Each dissolve frame lays one more layer of translucent black over what the buffer holds.
    if (g_iFade != 0)
        for (int c = 0; c < TILE_COLUMNS; c++)
            for (int d = 0; d < TILE_ROWS; d++)
                DrawIcon(hDC, xOrigin + TILE * c, yOrigin + TILE * d, g_icBlack[0]);
}

Bitmap* BallPicture(int iScheme)
{
    switch (iScheme) {
    case 0:
        return g_icGreen;
    case 1:
        return g_icBlue;
    case 2:
        return g_icYellow;
    default:
        return nullptr;
    }
}

// Balls stretch and squash mostly upwards, one breathing step per paint.
void PaintBalls(HDC hDC)
{
    for (int i = 0; i < SCENE_TABLE_SIZE && ConesVisible() && g_bBalls[i].iScheme != -1; i++) {
        Ball& ball = g_bBalls[i];
        if (Bitmap* pPicture = BallPicture(ball.iScheme)) {
            int iRise = static_cast<int>(32 - 32 * ball.fScaleY);
            pPicture->Draw(hDC, ball.iX - 4, ball.iY + iRise, FALSE, SCENE_MAGENTA, 1.0f, ball.fScaleY);
        }
        if (ball.fScaleDir > 0)
            ball.fScaleY += 0.005f;
        else
            ball.fScaleY -= 0.005f;
        if (ball.fScaleY > 1.22)
            ball.fScaleDir = -1.0f;
        if (ball.fScaleY < 0.9)
            ball.fScaleDir = 1.0f;
    }
}

void DrawAt(Bitmap* pPicture, HDC hDC, int x, int y)
{
    if (pPicture)
        pPicture->Draw(hDC, x, y, FALSE, SCENE_MAGENTA, 1.0f, 1.0f);
}

// One step further from zero: the pupils lead the eyes in the direction of travel.
int Lead(int v)
{
    return v < 0 ? v - 1 : (v > 0 ? v + 1 : 0);
}

// Eyes looking where the cone goes, and pupils leading them.
void PaintEyes(HDC hDC, Sprite* pCone, Bitmap* pEyes, Bitmap* pPupils)
{
    if (pCone == nullptr)
        return;
    RECT& rc = pCone->GetPosition();
    POINT v = pCone->GetVelocity();
    DrawAt(pEyes, hDC, rc.left + v.x, rc.top + v.y);
    if (pPupils)
        DrawAt(pPupils, hDC, rc.left + Lead(v.x), rc.top + Lead(v.y));
}

// The green ring's eye dot, and its blink: now and then the closed eye for five paints.
void PaintBlinkingEye(HDC hDC, Sprite* pCone)
{
    if (pCone == nullptr)
        return;
    RECT& rc = pCone->GetPosition();
    POINT v = pCone->GetVelocity();
    DrawAt(g_icBitEye, hDC, rc.left + v.x + 10, rc.top + v.y + 10);

    int iBlink = pCone->GetCounter();
    if (iBlink < BLINK_START) {
        if (rand() % BLINK_CHANCE == 0)
            pCone->SetCounter(BLINK_START);
        return;
    }
    iBlink++;
    pCone->SetCounter(iBlink > BLINK_END ? 0 : iBlink);
    DrawAt(g_icBitBlink, hDC, rc.left, rc.top);
}

// Building, or the wipe over the last building picture.
void PaintStructure(HDC hDC)
{
    if (ConesVisible())
        PatBlt(hDC, 0, 0, SCENE_WIDTH, SCENE_HEIGHT, BLACKNESS);

    for (int i = 0; i < SCENE_TABLE_SIZE && ConesVisible() && g_strStrands[i].iScheme != -1; i++) {
        const Strand& strand = g_strStrands[i];
        if (strand.iScheme < 0 || strand.iScheme > 2 || strand.iKind < 0 || strand.iKind > 2)
            continue;
        if (Bitmap* pPicture = g_pStrands[strand.iScheme][strand.iKind])
            pPicture->Draw(hDC, strand.iX, strand.iY, TRUE, SCENE_MAGENTA, 1.0f, 1.0f);
    }

    PaintBalls(hDC);

    if (g_pGame)
        g_pGame->DrawSprites(hDC);

    if (ConesVisible()) {
        PaintBlinkingEye(hDC, g_pCone[5]);
        PaintEyes(hDC, g_pCone[1], g_icAlbinoEyes, nullptr);
        PaintEyes(hDC, g_pCone[3], g_icIvyEyes, g_icIvyPupils);
        PaintEyes(hDC, g_pCone[2], g_icBlackEyes, g_icBlackPupils);
    }
}

} // namespace

void GamePaint(HDC hDC)
{
    if (g_bStarting) {
        PatBlt(hDC, 0, 0, SCENE_WIDTH, SCENE_HEIGHT, BLACKNESS);
        g_bStarting = FALSE;
    }
    if (g_bScreenshot)
        PaintPicture(hDC);
    else
        PaintStructure(hDC);
}
