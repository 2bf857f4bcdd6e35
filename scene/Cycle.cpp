// Cycle.cpp — the frame step with its phase machine, the wipe, the cones' steering, the end of a wipe, the
// mouse counter, and the callbacks the scene leaves empty.
#include <cstdlib>

#include "engine/GameEngine.h"
#include "graphics/Sprite.h"
#include "scene/Dudezez.h"
#include <windows.h>

namespace {

constexpr int SHOW_FRAMES = 200;
constexpr int GROWTH_CADENCE = 100;
constexpr int WIPE_ROW = 32;
constexpr int WIPE_SPEED = 4;
constexpr int MOUSE_MOVES_TO_END = 20;

// Clears the window to black; the frame's copy of the buffer paints over it.
void ClearWindow(int iWidth, int iHeight)
{
    HWND hWindow = g_pGame->GetWindow();
    HDC hDC = GetDC(hWindow);
    PatBlt(hDC, 0, 0, iWidth, iHeight, BLACKNESS);
    ReleaseDC(hWindow, hDC);
}

// Hides the cones and sends a row of translucent squares across every 32 rows of the screen, even rows from
// the right, odd rows from the left. The rows die together once they have crossed.
void StartWipe()
{
    for (Sprite* pCone : g_pCone)
        if (pCone)
            pCone->SetHidden(TRUE);
    g_iCounter = 0;

    RECT rcDesktop;
    GetWindowRect(GetDesktopWindow(), &rcDesktop);
    for (int i = 0; WIPE_ROW * i < rcDesktop.bottom - rcDesktop.top; i++) {
        Sprite* pSprite = new Sprite(g_icBlack[4], 32, 32, rcDesktop, BA_DIE);
        if (i % 2 == 0) {
            pSprite->SetVelocity(-WIPE_SPEED, 0);
            pSprite->SetPosition(rcDesktop.right - WIPE_ROW, WIPE_ROW * i);
        } else {
            pSprite->SetVelocity(WIPE_SPEED, 0);
            pSprite->SetPosition(rcDesktop.left, WIPE_ROW * i);
        }
        g_pGame->AddSprite(pSprite);
    }
}

void AdvancePhase()
{
    if (g_iFade == 0 && !g_bScreenshot) {
        // Building, or a wipe.
        if (++g_iCounter > SCENE_BUILDING_FRAMES - 1)
            StartWipe();
    } else if (g_iFade == 0) {
        // Show: then the dissolve.
        if (++g_iCounter > SHOW_FRAMES - 1) {
            g_iFade = 2;
            g_iCounter = 0;
            ClearWindow(g_iWidth, g_iHeight);
        }
    } else if (g_iFade == 1) {
        // Reveal: then the show, over a structure back at its base.
        if (--g_iFadeCount <= 0) {
            g_bScreenshot = TRUE;
            g_iFade = 0;
            ResetStructure();
        }
    } else {
        // Dissolve: then building, in a new colour scheme.
        if (++g_iFadeCount > SCENE_FADE_STEPS - 1) {
            g_bScreenshot = FALSE;
            g_iFade = 0;
            g_iThisTime = rand() % 3;
            ClearWindow(g_iWidth, g_iHeight);
        }
    }
}

// A random component of a target velocity, -5 to 5, with 0 twice as likely as each other value.
int RandomTargetComponent()
{
    int iValue = (rand() & 1) == 0 ? rand() % 6 : -(rand() % 6);
    return iValue < -5 ? -5 : (iValue > 5 ? 5 : iValue);
}

int StepToward(int iValue, int iTarget)
{
    return iValue > iTarget ? iValue - 1 : (iValue < iTarget ? iValue + 1 : iValue);
}

// Each cone's velocity moves one step per axis toward its target; a cone without one gets a new target now
// and then.
void SteerCones()
{
    for (int i = 0; i < SCENE_CONES; i++) {
        POINT& ptDest = g_ptDest[i];
        if (ptDest.x != NO_TARGET && g_pCone[i]) {
            POINT ptVelocity = g_pCone[i]->GetVelocity();
            ptVelocity.x = StepToward(ptVelocity.x, ptDest.x);
            ptVelocity.y = StepToward(ptVelocity.y, ptDest.y);
            g_pCone[i]->SetVelocity(ptVelocity);
            if (ptVelocity.x == ptDest.x && ptVelocity.y == ptDest.y)
                ptDest.x = NO_TARGET;
        }
        if (rand() % 50 == 0 && ptDest.x == NO_TARGET) {
            ptDest.x = RandomTargetComponent();
            ptDest.y = RandomTargetComponent();
        }
    }
}

} // namespace

void GameCycle()
{
    AdvancePhase();

    // The whole scene into the buffer, then the buffer to the window in one copy.
    HWND hWindow = g_pGame->GetWindow();
    HDC hDC = GetDC(hWindow);
    GamePaint(g_hOffscreenDC);
    BitBlt(hDC, 0, 0, SCENE_WIDTH, SCENE_HEIGHT, g_hOffscreenDC, 0, 0, SRCCOPY);
    ReleaseDC(hWindow, hDC);

    if (g_iCounter % GROWTH_CADENCE == 0 && !g_bScreenshot && g_iCounter != 0) {
        g_iFindSpotPass = 0;
        AddBall();
    }

    SteerCones();
    g_pGame->UpdateSprites();
}

// Every wipe sprite dies in the same frame; each death shows the cones and starts the next reveal, so the
// picture drawn by the last one holds.
void SpriteDying(Sprite*)
{
    for (Sprite* pCone : g_pCone)
        if (pCone)
            pCone->SetHidden(FALSE);
    ClearWindow(SCENE_WIDTH, SCENE_HEIGHT);
    g_bScreenshot = TRUE;
    g_iRandomScreenshot = rand() % SCENE_SCREENSHOTS;
    g_iCounter = 0;
    g_iFade = 1;
}

// Mouse movements add up over the whole run: the 20th and every later one end the saver.
BOOL MouseMove(int, int)
{
    g_iMouseMoves++;
    return g_iMouseMoves > MOUSE_MOVES_TO_END - 1;
}

void HandleKeys()
{
}

void HandleJoystick(JoyState)
{
}

void MouseButtonDown(int, int, BOOL)
{
}

void MouseButtonUp(int, int, BOOL)
{
}

// Touching sprites pass through each other.
BOOL SpriteCollision(Sprite*, Sprite*)
{
    return FALSE;
}
