// SceneState.cpp — the scene's globals with their start values, the table initialisation and the structure reset.
#include <cstdlib>

#include "scene/Dudezez.h"

Ball g_bBalls[SCENE_TABLE_SIZE];
Strand g_strStrands[SCENE_TABLE_SIZE];

int g_iCounter = 0;
int g_iRandomScreenshot = 6; // the first picture shown is the first built-in one
BOOL g_bStarting = TRUE;
BOOL g_bScreenshot = TRUE;
int g_iFade = 1; // the saver opens with a reveal
int g_iFadeCount = 100;
int g_iThisTime = 0;
int g_iFindSpotPass = 0;

Sprite* g_pCone[SCENE_CONES] = {};

HINSTANCE g_hInstance = nullptr;
GameEngine* g_pGame = nullptr;
HDC g_hOffscreenDC = nullptr;
HBITMAP g_hOffscreenBitmap = nullptr;
int g_iWidth = 0;
int g_iHeight = 0;
RECT g_rcBounds = {0, 0, 0, 0};

Bitmap* g_icRed = nullptr;
Bitmap* g_icGreen = nullptr;
Bitmap* g_icBlue = nullptr;
Bitmap* g_icPurple = nullptr;
Bitmap* g_icYellow = nullptr;
Bitmap* g_icTurq = nullptr;
Bitmap* g_icBitEye = nullptr;
Bitmap* g_icBitBlink = nullptr;
Bitmap* g_icAlbinoEyes = nullptr;
Bitmap* g_icIvyEyes = nullptr;
Bitmap* g_icIvyPupils = nullptr;
Bitmap* g_icBlackEyes = nullptr;
Bitmap* g_icBlackPupils = nullptr;
HICON g_icBlack[SCENE_SHADES] = {};
HICON g_ic1Black[SCENE_SHADES] = {};
Bitmap* g_pScreenshots[SCENE_SCREENSHOTS] = {};
Bitmap* g_pStrands[3][3] = {};

void InitTables()
{
    for (int i = 0; i < SCENE_TABLE_SIZE; i++) {
        Strand& strand = g_strStrands[i];
        strand.iScheme = strand.iKind = strand.iX = strand.iY = -1;
        strand.bExtended = 0;
        strand.iDirection = 0;

        // Every ball starts at its own point of the breathing, one of 0.95 ... 1.04.
        Ball& ball = g_bBalls[i];
        ball.iScheme = ball.iX = ball.iY = -1;
        ball.fScaleY = static_cast<float>(1.0 + ((rand() % 10) - 5.0) / 100.0);
        ball.fScaleDir = 1.0f;
    }

    // The base: a horizontal strand along the bottom edge with a black ball at each end.
    int iHalfWidth = (g_rcBounds.right - g_rcBounds.left) / 2;
    int iBottom = g_rcBounds.bottom;
    g_bBalls[0].iScheme = 1;
    g_bBalls[0].iX = iHalfWidth - 45;
    g_bBalls[0].iY = iBottom - 32;
    g_bBalls[1].iScheme = 1;
    g_bBalls[1].iX = iHalfWidth + 76;
    g_bBalls[1].iY = iBottom - 32;

    Strand& base = g_strStrands[0];
    base.iScheme = 1;
    base.iKind = 2;
    base.iX = iHalfWidth - 32;
    base.iY = iBottom - 32;
    base.bExtended = 0;
    base.pBallA = &g_bBalls[0];
    base.pBallB = &g_bBalls[1];
    base.iDirection = 2;
}

void ResetStructure()
{
    g_strStrands[0].bExtended = 0;
    for (int i = 1; i < SCENE_TABLE_SIZE; i++) {
        Strand& strand = g_strStrands[i];
        strand.iScheme = strand.iKind = strand.iX = strand.iY = -1;
        strand.bExtended = 0;
    }
    // Balls keep their breathing, so a record used again goes on from where it was.
    for (int i = 2; i < SCENE_TABLE_SIZE; i++)
        g_bBalls[i].iScheme = g_bBalls[i].iX = g_bBalls[i].iY = -1;
}
