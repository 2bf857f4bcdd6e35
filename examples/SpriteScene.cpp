// SpriteScene.cpp — a few balls that bounce about the screen and off one another: the sprite list at work.
//
// Built on the skeleton of BlankScene.cpp: GameStart hands the sprites to the engine's list, GamePaint draws
// them with DrawSprites, GameCycle paints and copies the frame and moves them with UpdateSprites, which calls
// SpriteCollision for every pair that meets. The sprites are the engine's once added; the icons stay the scene's.
#include <cstddef>

#include "engine/GameEngine.h"
#include "examples/OffscreenBuffer.h"
#include "graphics/Sprite.h"

namespace {
constexpr int SCENE_WIDTH = 800, SCENE_HEIGHT = 600;
constexpr int BALL_SIDE = 32;
constexpr WORD BALL_ICONS[] = {1002, 1005, 1006}; // red glass, green leaf, white glass (resources/manifest)
constexpr int BALLS = 6;

GameEngine* g_pGame = nullptr;
OffscreenBuffer g_buffer;
HICON g_icBalls[3] = {};
} // namespace

BOOL GameInitialize(HINSTANCE hInstance)
{
    g_pGame = new GameEngine(hInstance, "Zerod Sprites", "Zerod Sprites", 1000, 1001, 8000, SCENE_WIDTH, SCENE_HEIGHT);
    g_pGame->SetFrameRate(60);
    return TRUE;
}

void GameStart(HWND hWindow)
{
    g_buffer.Create(hWindow, SCENE_WIDTH, SCENE_HEIGHT);
    RECT rcBounds = {0, 0, SCENE_WIDTH, SCENE_HEIGHT};
    for (int i = 0; i < 3; i++)
        g_icBalls[i] = static_cast<HICON>(
            LoadImageA(g_pGame->GetInstance(), MAKEINTRESOURCEA(BALL_ICONS[i]), IMAGE_ICON, BALL_SIDE, BALL_SIDE, 0));
    for (int i = 0; i < BALLS; i++) {
        Sprite* pBall = new Sprite(g_icBalls[i % 3], BALL_SIDE, BALL_SIDE, rcBounds, BA_BOUNCE);
        pBall->SetVelocity(2 + i, 5 - i); // a different course for each
        g_pGame->AddSprite(pBall);
    }
}

void GameEnd()
{
    g_buffer.Destroy();
    if (g_pGame != nullptr) {
        g_pGame->CleanupSprites(); // before the icons they draw
        delete g_pGame;
        g_pGame = nullptr;
    }
    for (HICON& icBall : g_icBalls) {
        if (icBall != nullptr)
            DestroyIcon(icBall);
        icBall = nullptr;
    }
}

void GameActivate(HWND /*hWindow*/)
{
}

void GameDeactivate(HWND /*hWindow*/)
{
}

void GamePaint(HDC hDC)
{
    PatBlt(hDC, 0, 0, SCENE_WIDTH, SCENE_HEIGHT, BLACKNESS);
    g_pGame->DrawSprites(hDC);
}

void HandleKeys()
{
}

void HandleJoystick(JoyState /*jsJoystickState*/)
{
}

void GameCycle()
{
    g_buffer.PaintAndCopy(g_pGame->GetWindow());
    g_pGame->UpdateSprites();
}

BOOL MouseMove(int /*x*/, int /*y*/)
{
    return FALSE;
}

void MouseButtonDown(int /*x*/, int /*y*/, BOOL /*bLeft*/)
{
}
void MouseButtonUp(int /*x*/, int /*y*/, BOOL /*bLeft*/)
{
}

// Two balls meet: the one that moved into the other goes back where it was and turns round.
BOOL SpriteCollision(Sprite* /*pSpriteHitter*/, Sprite* pSpriteHittee)
{
    const POINT ptVelocity = pSpriteHittee->GetVelocity();
    pSpriteHittee->SetVelocity(-ptVelocity.x, -ptVelocity.y);
    return TRUE;
}

void SpriteDying(Sprite* /*pSprite*/)
{
}

void SizedWindow(long /*lParam*/)
{
}
