// BlankScene.cpp — the smallest scene: a window with nothing in it, and the guide to writing a scene.
//
// A scene is a set of free functions, one for each callback of engine/GameCallbacks.h; the engine calls them
// at fixed moments on its one thread. Every one must exist, any body may be empty, and none may block.
// The scene owns the engine: it creates it in GameInitialize and deletes it in GameEnd.
#include <cstddef>

#include "engine/GameEngine.h"

namespace {
GameEngine* g_pGame = nullptr; // the scene's engine, from GameInitialize to GameEnd
}

// First call of all. Create the engine here: class name and title, the class icons and cursor (resource
// numbers), the client size; then the frame rate. FALSE would end the program with exit code 1.
BOOL GameInitialize(HINSTANCE hInstance)
{
    g_pGame = new GameEngine(hInstance, "Zerod Screen Saver", "Zerod Screen Saver", 1000, 1001, 8000, 800, 600);
    g_pGame->SetFrameRate(70); // a frame delay of 14 ms: frames start at least 15 ms apart
    return TRUE;
}

// The window exists but is not shown yet: load pictures, create sprites and hand them to AddSprite here.
// Target velocities that any bounce should cancel go to Sprite::SetBounceTargets; this scene has none.
void GameStart(HWND /*hWindow*/)
{
}

// The last call, from the exit sequence (or after a failed GameInitialize, when there may be no engine).
// Release what the scene holds, then have the engine delete its sprites, then delete the engine.
void GameEnd()
{
    if (g_pGame != nullptr) {
        g_pGame->CleanupSprites();
        delete g_pGame;
        g_pGame = nullptr;
    }
}

// The window got the focus; the engine wakes right after this and frames begin.
void GameActivate(HWND /*hWindow*/)
{
}

// Never called by the engine; every scene provides it.
void GameDeactivate(HWND /*hWindow*/)
{
}

// Paint the whole scene into hDC: called for paint messages, and by the scene itself from GameCycle.
// GetEngine()->DrawSprites(hDC) draws the sprites back to front.
void GamePaint(HDC /*hDC*/)
{
}

// The first step of every frame.
void HandleKeys()
{
}

// The second step of every frame, with the joystick's reading (JOY_NONE without a joystick).
void HandleJoystick(JoyState /*jsJoystickState*/)
{
}

// The last step of every frame: advance the scene, paint it, and move the sprites with UpdateSprites.
void GameCycle()
{
}

// Every mouse movement, always with 0 and 0. TRUE ends the saver; here the mouse alone never does.
BOOL MouseMove(int /*x*/, int /*y*/)
{
    return FALSE;
}

// Never called by the engine: mouse buttons end the saver by themselves.
void MouseButtonDown(int /*x*/, int /*y*/, BOOL /*bLeft*/)
{
}
void MouseButtonUp(int /*x*/, int /*y*/, BOOL /*bLeft*/)
{
}

// Two sprites overlap after pSpriteHittee moved; TRUE puts it back where it was. Must not change the list.
BOOL SpriteCollision(Sprite* /*pSpriteHitter*/, Sprite* /*pSpriteHittee*/)
{
    return FALSE;
}

// A sprite asked to be killed; the engine deletes it right after. Must not change the list.
void SpriteDying(Sprite* /*pSprite*/)
{
}

// The window's client size changed: width in the low 16 bits, height in the high 16.
void SizedWindow(long /*lParam*/)
{
}
