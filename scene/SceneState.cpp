// SceneState.cpp — the scene's globals with their start values, the table initialisation and the structure reset.
#include <cstdlib>

#include "graphics/Sprite.h"
#include "scene/Dudezez.h"

// The definitions hold no start values: ResetSceneState sets them, once at start from GameInitialize, and again
// whenever a program starts the scene anew.
Ball g_bBalls[SCENE_TABLE_SIZE];
Strand g_strStrands[SCENE_TABLE_SIZE];

int g_iCounter;
int g_iRandomScreenshot;
BOOL g_bStarting;
BOOL g_bScreenshot;
int g_iFade;
int g_iFadeCount;
int g_iThisTime;
int g_iFindSpotPass;
int g_iMouseMoves;

Sprite* g_pCone[SCENE_CONES];
POINT g_ptDest[SCENE_CONES];

HINSTANCE g_hInstance;
GameEngine* g_pGame;
HDC g_hOffscreenDC;
HBITMAP g_hOffscreenBitmap;
int g_iWidth;
int g_iHeight;
RECT g_rcBounds;

Bitmap* g_icRed;
Bitmap* g_icGreen;
Bitmap* g_icBlue;
Bitmap* g_icPurple;
Bitmap* g_icYellow;
Bitmap* g_icTurq;
Bitmap* g_icBitEye;
Bitmap* g_icBitBlink;
Bitmap* g_icAlbinoEyes;
Bitmap* g_icIvyEyes;
Bitmap* g_icIvyPupils;
Bitmap* g_icBlackEyes;
Bitmap* g_icBlackPupils;
HICON g_icBlack[SCENE_SHADES];
HICON g_ic1Black[SCENE_SHADES];
Bitmap* g_pScreenshots[SCENE_SCREENSHOTS];
Bitmap* g_pStrands[3][3];

void ResetSceneState()
{
    // The saver opens with a reveal of the first built-in picture, its fade count at the top.
    g_iCounter = 0;
    g_iRandomScreenshot = SCENE_FILE_SCREENSHOTS;
    g_bStarting = TRUE;
    g_bScreenshot = TRUE;
    g_iFade = 1;
    g_iFadeCount = SCENE_FADE_STEPS;
    g_iThisTime = 0;
    g_iFindSpotPass = 0;
    g_iMouseMoves = 0;

    // Five cones without a target; the sixth has (0, 0) and slows to a standstill.
    for (int i = 0; i < SCENE_CONES; i++) {
        g_pCone[i] = nullptr;
        g_ptDest[i] = i < SCENE_CONES - 1 ? POINT{NO_TARGET, NO_TARGET} : POINT{0, 0};
    }

    for (int i = 0; i < SCENE_TABLE_SIZE; i++) {
        g_bBalls[i] = Ball{-1, -1, -1, 1.0f, 1.0f};
        g_strStrands[i] = Strand{-1, -1, -1, -1, 0, nullptr, nullptr, 0};
    }

    g_hInstance = nullptr;
    g_pGame = nullptr;
    g_hOffscreenDC = nullptr;
    g_hOffscreenBitmap = nullptr;
    g_iWidth = 0;
    g_iHeight = 0;
    g_rcBounds = RECT{0, 0, 0, 0};

    ForgetPictures();
}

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
