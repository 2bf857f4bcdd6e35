// StartEnd.cpp — the scene's start and end: the engine, the off-screen buffer, the display mode, the window's
// placement over the screen, the cones, and freeing it all again.
#include <cstdlib>
#include <cstring>

#include "engine/GameEngine.h"
#include "graphics/Sprite.h"
#include "scene/Dudezez.h"
#include <windows.h>

namespace {

constexpr int CONE_SPEED = 5;

// Asks for the 800 x 600 screen; a screen that cannot have it ends the program with a box and code 1.
void SetDisplayMode()
{
    DEVMODEA dm;
    std::memset(&dm, 0, sizeof dm);
    dm.dmSize = 148; // the record without its two trailing panning fields
    dm.dmDriverExtra = 0;
    bool bChanged = false;
    if (EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &dm)) {
        dm.dmPelsWidth = SCENE_WIDTH;
        dm.dmPelsHeight = SCENE_HEIGHT;
        bChanged = ChangeDisplaySettingsA(&dm, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
    }
    if (!bChanged) {
        MessageBoxA(g_pGame->GetWindow(),
                    "Problem setting screen resolution to 800 x 600. Bailing out... Make sure you have a monitor "
                    "that supports 800x600 screen resolution",
                    "ZIB Screensaver", 0);
        exit(1);
    }
}

// Top-most, with the client area exactly on the desktop and the caption and frame outside the screen.
void PlaceWindow(HWND hWindow)
{
    RECT rcDesktop;
    GetWindowRect(GetDesktopWindow(), &rcDesktop);
    SetWindowPos(hWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_HIDEWINDOW);
    SetWindowPos(hWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE);
    int cxFrame = GetSystemMetrics(SM_CXFIXEDFRAME);
    int cyFrame = GetSystemMetrics(SM_CYFIXEDFRAME);
    int cyCaption = GetSystemMetrics(SM_CYCAPTION);
    MoveWindow(hWindow, rcDesktop.left - cxFrame, rcDesktop.top - cyCaption - cyFrame, rcDesktop.right + 2 * cxFrame,
               rcDesktop.bottom + cyCaption + 2 * cyFrame, TRUE);
}

// Six cones at random places inside the screen, each moving diagonally at 5 pixels per frame.
void CreateCones(RECT& rcBounds)
{
    Bitmap* pPictures[SCENE_CONES] = {g_icRed, g_icGreen, g_icBlue, g_icYellow, g_icPurple, g_icTurq};
    for (int i = 0; i < SCENE_CONES; i++)
        g_pCone[i] = new Sprite(pPictures[i], rcBounds, BA_BOUNCE);
    for (int i = 0; i < SCENE_CONES; i++) {
        POINT ptVelocity;
        ptVelocity.x = (rand() & 1) == 0 ? CONE_SPEED : -CONE_SPEED;
        ptVelocity.y = (rand() & 1) == 0 ? CONE_SPEED : -CONE_SPEED;
        g_pCone[i]->SetVelocity(ptVelocity);
        g_pGame->AddSprite(g_pCone[i]);
    }
}

} // namespace

BOOL GameInitialize(HINSTANCE hInstance)
{
    // Every global at its start: the program's first start, or a new one in the same process.
    ResetSceneState();
    g_pGame = new GameEngine(hInstance, "Zerod Screen Saver", "Zerod Screen Saver", 1000, 1001, 8000, SCENE_WIDTH,
                             SCENE_HEIGHT);
    if (g_pGame == nullptr)
        return FALSE;
    g_pGame->SetFrameRate(70);
    g_hInstance = hInstance;
    return TRUE;
}

void GameStart(HWND hWindow)
{
    srand(GetTickCount());
    g_iThisTime = rand() % 3;

    HDC hDC = GetDC(hWindow);

    // The buffer every frame is painted into. The first reveal draws only bands, so it must start black.
    g_hOffscreenDC = CreateCompatibleDC(hDC);
    g_hOffscreenBitmap = CreateCompatibleBitmap(hDC, SCENE_WIDTH, SCENE_HEIGHT);
    SelectObject(g_hOffscreenDC, g_hOffscreenBitmap);
    PatBlt(g_hOffscreenDC, 0, 0, SCENE_WIDTH, SCENE_HEIGHT, BLACKNESS);

    LoadPictures(hDC);

    g_iWidth = g_pGame->GetWidth();
    g_iHeight = g_pGame->GetHeight();

    SetDisplayMode();
    PlaceWindow(hWindow);

    RECT rcBounds;
    GetWindowRect(GetDesktopWindow(), &rcBounds);
    GetWindowRect(GetDesktopWindow(), &g_rcBounds);
    // Any bounce cancels the cones' targets: Sprite gets them before the first cone exists.
    Sprite::SetBounceTargets(g_ptDest, SCENE_CONES);
    CreateCones(rcBounds);

    InitTables();

    ReleaseDC(hWindow, hDC);
}

// Safe to call twice, and after a failed GameInitialize: each global is cleared once it is freed.
void GameEnd()
{
    FreePictures();

    if (g_hOffscreenDC) {
        DeleteDC(g_hOffscreenDC);
        g_hOffscreenDC = nullptr;
    }
    if (g_hOffscreenBitmap) {
        DeleteObject(g_hOffscreenBitmap);
        g_hOffscreenBitmap = nullptr;
    }

    if (g_pGame) {
        g_pGame->CleanupSprites(); // the cones and any wipe squares still moving
        delete g_pGame;
        g_pGame = nullptr;
    }
    for (Sprite*& pCone : g_pCone)
        pCone = nullptr;
    Sprite::SetBounceTargets(nullptr, 0);
}

void SizedWindow(long lParam)
{
    g_iWidth = LOWORD(static_cast<DWORD>(lParam));
    g_iHeight = HIWORD(static_cast<DWORD>(lParam));
}

void GameActivate(HWND)
{
}

void GameDeactivate(HWND)
{
}
