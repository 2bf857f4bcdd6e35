// Dudezez.h — the saver's scene: the structure's records and tables, the phase, cone, buffer and picture
// globals, and the scene's own operations on them.
#pragma once

#include <windows.h>

class Bitmap;
class GameEngine;
class Sprite;

// One ball of the structure. A record whose iScheme is -1 is free.
struct Ball {
    int iScheme; // colour scheme 0, 1 or 2; -1 free
    int iX;
    int iY;
    float fScaleY;   // vertical scale of the picture: the ball breathes between about 0.9 and 1.22
    float fScaleDir; // +1.0 while fScaleY grows, -1.0 while it shrinks

    // True when the two balls' centres are less than 8 pixels apart: they stand on the same lattice point.
    BOOL CloseTo(Ball bBall);
};

// One strand of the structure, drawn as one picture with its top left corner at (iX, iY).
struct Strand {
    int iScheme; // colour scheme 0, 1 or 2; -1 free
    int iKind;   // 0 falling diagonal, 1 rising diagonal, 2 horizontal
    int iX;
    int iY;
    BOOL bExtended; // 0 while a growth step may still build its triangle on it
    Ball* pBallA;   // the base strand's two balls; nothing reads them
    Ball* pBallB;
    int iDirection; // direction code 1 to 6 of the growth step that made it
};

constexpr int SCENE_WIDTH = 800; // the fixed frame the scene works on: the screen, the buffer, every picture
constexpr int SCENE_HEIGHT = 600;
constexpr int SCENE_TABLE_SIZE = 100;
constexpr int SCENE_CONES = 6;
constexpr int SCENE_SCREENSHOTS = 11;
constexpr int SCENE_FILE_SCREENSHOTS = 6; // the first six come from the JPEG files, the rest from the resources
constexpr int SCENE_SHADES = 10;
constexpr int SCENE_BUILDING_FRAMES = 2100; // a building phase's frames; its last one starts the wipe
constexpr int SCENE_FADE_STEPS = 100;       // the fade count's top: a reveal counts down from it, a dissolve up to it
constexpr COLORREF SCENE_MAGENTA = RGB(255, 0, 255); // the key colour of the strands and of every sprite

// The structure: the used records of each table form a prefix.
extern Ball g_bBalls[SCENE_TABLE_SIZE];
extern Strand g_strStrands[SCENE_TABLE_SIZE];

// The phase machine. The phase follows from g_iFade, g_bScreenshot and whether the cones are hidden.
extern int g_iCounter;          // frames counted in show, building and wipe
extern int g_iRandomScreenshot; // the picture being revealed, shown or dissolved
extern BOOL g_bStarting;        // until the first paint
extern BOOL g_bScreenshot;      // reveal, show and dissolve
extern int g_iFade;             // 0 none, 1 reveal, 2 dissolve
extern int g_iFadeCount;        // a reveal counts it down to 0, a dissolve up to 100
extern int g_iThisTime;         // colour scheme of what growth adds
extern int g_iFindSpotPass;     // attempts made by the current growth step
extern int g_iMouseMoves;       // mouse movements since start; the 20th ends the saver

// The six wandering cones, owned by the engine's sprite list, and their target velocities: an x of NO_TARGET
// (graphics/Sprite.h) means none. GameStart hands the targets to Sprite, whose every bounce cancels them.
extern Sprite* g_pCone[SCENE_CONES];
extern POINT g_ptDest[SCENE_CONES];

// Engine, off-screen buffer and sizes.
extern HINSTANCE g_hInstance;
extern GameEngine* g_pGame;
extern HDC g_hOffscreenDC;
extern HBITMAP g_hOffscreenBitmap;
extern int g_iWidth;
extern int g_iHeight;
extern RECT g_rcBounds; // the desktop's rectangle at start: places the base structure

// Pictures, owned by the scene from GameStart to GameEnd. g_icGreen, g_icBlue and g_icYellow are also the
// balls of schemes 0, 1 and 2.
extern Bitmap* g_icRed;
extern Bitmap* g_icGreen;
extern Bitmap* g_icBlue;
extern Bitmap* g_icPurple;
extern Bitmap* g_icYellow;
extern Bitmap* g_icTurq;
extern Bitmap* g_icBitEye;
extern Bitmap* g_icBitBlink;
extern Bitmap* g_icAlbinoEyes;
extern Bitmap* g_icIvyEyes;
extern Bitmap* g_icIvyPupils;
extern Bitmap* g_icBlackEyes;
extern Bitmap* g_icBlackPupils;
extern HICON g_icBlack[SCENE_SHADES];  // translucent black squares: 0 tiles the dissolve, 4 is the wipe sprite
extern HICON g_ic1Black[SCENE_SHADES]; // only the first is loaded
extern Bitmap* g_pScreenshots[SCENE_SCREENSHOTS]; // 0-5 from the JPEG files, 6-10 from the resources
extern Bitmap* g_pStrands[3][3];                  // by scheme, then kind

// Every scene global back to its value at program start: the phase at the opening reveal of picture 6, the
// targets, the mouse count, both tables free, no engine, buffer, cones or pictures. GameInitialize runs it
// first; a program that starts the scene again in one process gets the program's own start from it. It frees
// nothing: call it only while the scene is not running (before GameInitialize, or after GameEnd).
void ResetSceneState();
// Both tables free, then the base strand with its two balls at the bottom of g_rcBounds.
void InitTables();
// Back to the base structure alone; the base strand is open again.
void ResetStructure();
// One growth step: a triangle on the oldest open strand, retried up to 21 times; the caller zeroes
// g_iFindSpotPass first. A step that gives up sets g_iCounter to SCENE_BUILDING_FRAMES.
void AddBall();

// Every picture, in the inventory's order, with hDC as the reference device. Missing ones stay empty.
void LoadPictures(HDC hDC);
// Every picture, in the release order; each global is cleared once freed.
void FreePictures();
// Every picture global empty, freeing nothing: their start value, for ResetSceneState.
void ForgetPictures();
