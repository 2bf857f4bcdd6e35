// TestScene.cpp — the recording scene: every callback the engine may call, each counted and programmable.
#include "tests/engine/TestScene.h"

#include <algorithm>

#include "testing/TestSeams.h"
#include <windows.h>

// Shared by all the callbacks below. vCalls keeps their order across kinds; the counters and other
// vectors hold the details of each kind.
SceneRecord g_scene;

// A fresh record also drops the programmed hooks and answers, so a test sets those after the
// reset.
void ResetScene()
{
    g_scene = SceneRecord();
}

// Matches the whole name, so a misspelt one gives 0 rather than an error.
int CallCount(const std::string& sName)
{
    return static_cast<int>(std::count(g_scene.vCalls.begin(), g_scene.vCalls.end(), sName));
}

// Leaves a living engine alone; DeleteEngine is a separate step. The scene comes last, so
// callbacks set off by the platform reset leave no trace in the record.
void ResetAll()
{
    TestClockDisable();
    TestRecordMessageBoxes(true);
    TestTakeMessageBoxes();
    TestResetPlatform();
    ResetScene();
}

void DeleteEngine()
{
    if (GameEngine* pEngine = GameEngine::GetEngine()) {
        pEngine->CleanupSprites();
        delete pEngine;
    }
}

Drained PumpMessages()
{
    Drained dr;
    MSG msg;
    // The cap ends the loop even when handling messages keeps producing new ones.
    for (int i = 0; i < 5000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        dr.vMessages.push_back(msg.message);
        // Quit is counted, not dispatched, and the loop goes on to what is queued behind it. With
        // several quits the last code stays.
        if (msg.message == WM_QUIT) {
            ++dr.iQuits;
            dr.iQuitCode = static_cast<int>(msg.wParam);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return dr;
}

TestEngine* CreateSceneEngine(HINSTANCE hInstance)
{
    TestEngine* pEngine =
        new TestEngine(hInstance, "Zerod Screen Saver", "Zerod Screen Saver", 1000, 1001, 8000, 800, 600);
    pEngine->SetFrameRate(70);
    return pEngine;
}

// The cast is unchecked: it holds only while the current engine was made as a TestEngine, which a
// hook in fnInitialize may not do.
TestEngine* SceneEngine()
{
    return static_cast<TestEngine*>(GameEngine::GetEngine());
}

BOOL GameInitialize(HINSTANCE hInstance)
{
    g_scene.vCalls.push_back("GameInitialize");
    ++g_scene.iInitialize;
    // The hook replaces the default entirely, so it must create any engine the test needs.
    if (g_scene.fnInitialize)
        return g_scene.fnInitialize(hInstance);
    CreateSceneEngine(hInstance);
    return TRUE;
}

void GameStart(HWND hWindow)
{
    g_scene.vCalls.push_back("GameStart");
    ++g_scene.iStart;
    g_scene.hStartWindow = hWindow;
    g_scene.hWindowAtStart = GameEngine::GetEngine() ? GameEngine::GetEngine()->GetWindow() : nullptr;
    if (g_scene.fnStart)
        g_scene.fnStart();
}

void GameEnd()
{
    g_scene.vCalls.push_back("GameEnd");
    ++g_scene.iEnd;
    // The hook runs before the deletion, so it can still look at the engine.
    if (g_scene.fnEnd)
        g_scene.fnEnd();
    GameEngine* pEngine = GameEngine::GetEngine();
    if (pEngine != nullptr && g_scene.bEndDeletesEngine) {
        pEngine->CleanupSprites();
        delete pEngine;
    }
}

void GameActivate(HWND)
{
    g_scene.vCalls.push_back("GameActivate");
    ++g_scene.iActivate;
    // Without an engine nothing is added, so this list can be shorter than iActivate.
    if (GameEngine* pEngine = GameEngine::GetEngine())
        g_scene.vSleepAtActivate.push_back(pEngine->GetSleep());
}

void GameDeactivate(HWND)
{
    g_scene.vCalls.push_back("GameDeactivate");
    ++g_scene.iDeactivate;
}

void GamePaint(HDC)
{
    g_scene.vCalls.push_back("GamePaint");
    ++g_scene.iPaint;
    if (g_scene.fnPaint)
        g_scene.fnPaint(g_scene.iPaint);
}

void HandleKeys()
{
    g_scene.vCalls.push_back("HandleKeys");
    ++g_scene.iKeys;
}

void HandleJoystick(JoyState jsJoystickState)
{
    g_scene.vCalls.push_back("HandleJoystick");
    g_scene.vJoy.push_back(jsJoystickState);
}

void GameCycle()
{
    g_scene.vCalls.push_back("GameCycle");
    g_scene.vFrameTicks.push_back(GetTickCount());
    // The hook gets the frame number counted from 1, as this frame's tick is already stored.
    if (g_scene.fnCycle)
        g_scene.fnCycle(static_cast<int>(g_scene.vFrameTicks.size()));
}

BOOL MouseMove(int x, int y)
{
    g_scene.vCalls.push_back("MouseMove");
    g_scene.vMouse.emplace_back(x, y);
    return g_scene.bMouseMoveAnswer;
}

// Shares its counter with MouseButtonUp: one full click adds 2, and only vCalls tells them apart.
void MouseButtonDown(int, int, BOOL)
{
    g_scene.vCalls.push_back("MouseButtonDown");
    ++g_scene.iMouseButtons;
}

void MouseButtonUp(int, int, BOOL)
{
    g_scene.vCalls.push_back("MouseButtonUp");
    ++g_scene.iMouseButtons;
}

BOOL SpriteCollision(Sprite* pSpriteHitter, Sprite* pSpriteHittee)
{
    g_scene.vCalls.push_back("SpriteCollision");
    g_scene.vCollisions.emplace_back(pSpriteHitter, pSpriteHittee);
    return g_scene.fnCollision ? g_scene.fnCollision(pSpriteHitter, pSpriteHittee) : FALSE;
}

// The record does not keep sprites alive; once one is deleted, its stored pointer serves only for
// comparison.
void SpriteDying(Sprite* pSprite)
{
    g_scene.vCalls.push_back("SpriteDying");
    g_scene.vDying.push_back(pSprite);
    if (g_scene.fnDying)
        g_scene.fnDying(pSprite);
}

// Kept packed, width in the low word: 800 x 600 is 600 * 65536 + 800 = 39322400.
void SizedWindow(long lParam)
{
    g_scene.vCalls.push_back("SizedWindow");
    g_scene.vSized.push_back(lParam);
}
