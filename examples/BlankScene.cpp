// BlankScene.cpp — the smallest scene: a black screen, and the skeleton to copy when writing a scene.
//
// A scene is a set of free functions, one for each callback of engine/GameCallbacks.h; the engine calls them
// at fixed moments on its one thread. Every one must exist, any body may be empty, and none may block.
// The scene owns the engine: it creates it in GameInitialize and deletes it in GameEnd. The frame paints the
// whole scene into an off-screen buffer and copies it to the window (examples/OffscreenBuffer.h).
#include <cstddef>

#include "engine/GameEngine.h"
#include "examples/OffscreenBuffer.h"

namespace {
constexpr int SCENE_WIDTH = 800, SCENE_HEIGHT = 600;
GameEngine* g_pGame = nullptr; // the scene's engine, from GameInitialize to GameEnd
OffscreenBuffer g_buffer;      // what each frame is painted into
} // namespace

// First call: create the engine (class, title, icons, cursor, client size) and set the frame rate; FALSE ends.
BOOL GameInitialize(HINSTANCE hInstance)
{
    g_pGame = new GameEngine(hInstance, "Zerod Screen Saver", "Zerod Screen Saver", 1000, 1001, 8000, SCENE_WIDTH,
                             SCENE_HEIGHT);
    g_pGame->SetFrameRate(70); // a frame delay of 14 ms: frames start at least 15 ms apart
    return TRUE;
}

// The window exists, not yet shown: make the buffer, load pictures, hand sprites to AddSprite.
void GameStart(HWND hWindow)
{
    g_buffer.Create(hWindow, SCENE_WIDTH, SCENE_HEIGHT);
}

// Last call (also after a failed GameInitialize, with no engine): free the scene's things, the sprites, the engine.
void GameEnd()
{
    g_buffer.Destroy();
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

// Paint the whole scene into hDC (paint messages, and the frame's paint-and-copy); DrawSprites draws the sprites.
void GamePaint(HDC hDC)
{
    PatBlt(hDC, 0, 0, SCENE_WIDTH, SCENE_HEIGHT, BLACKNESS);
}

// The first step of every frame.
void HandleKeys()
{
}

// The second step of every frame, with the joystick's reading (JOY_NONE without a joystick).
void HandleJoystick(JoyState /*jsJoystickState*/)
{
}

// The last step of every frame: advance the scene, paint and copy it, move the sprites (UpdateSprites).
void GameCycle()
{
    g_buffer.PaintAndCopy(g_pGame->GetWindow());
    g_pGame->UpdateSprites();
}

// Every mouse movement, always with 0 and 0: TRUE ends the saver (here the mouse alone never does).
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

// Two sprites overlap after pSpriteHittee moved: TRUE puts it back; must not change the sprite list.
BOOL SpriteCollision(Sprite* /*pSpriteHitter*/, Sprite* /*pSpriteHittee*/)
{
    return FALSE;
}

// A sprite asked to be killed and is deleted right after; must not change the sprite list.
void SpriteDying(Sprite* /*pSprite*/)
{
}

// The client size changed: width in the low 16 bits of lParam, height in the high 16.
void SizedWindow(long /*lParam*/)
{
}
