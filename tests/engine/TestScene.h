// TestScene.h — a scene for the engine's tests: it records every callback and lets each test program its answers.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameEngine.h"
#include "graphics/Sprite.h"

// The engine with its private parts readable by the tests.
class TestEngine : public GameEngine {
public:
    using GameEngine::GameEngine;
    const char* WindowClass() const { return m_szWindowClass; }
    const char* Title() const { return m_szTitle; }
    size_t Room() const { return m_vSprites.capacity(); }
    const std::vector<Sprite*>& Sprites() const { return m_vSprites; }
};

// What the scene has seen, and what it is told to do. Reset before each test.
struct SceneRecord {
    // Programming. Each hook runs inside its callback, after the call was recorded.
    std::function<BOOL(HINSTANCE)> fnInitialize; // empty: create the engine like the blank scene
    std::function<void()> fnStart;
    std::function<void(int iPaint)> fnPaint;                           // iPaint counts from 1
    std::function<void(int iFrame)> fnCycle;                           // iFrame counts from 1
    std::function<BOOL(Sprite* pHitter, Sprite* pHittee)> fnCollision; // empty: FALSE
    std::function<void(Sprite*)> fnDying;
    std::function<void()> fnEnd; // runs before the engine is deleted
    BOOL bMouseMoveAnswer = FALSE;
    bool bEndDeletesEngine = true;

    // Record.
    std::vector<std::string> vCalls; // callback names in call order
    int iInitialize = 0, iStart = 0, iEnd = 0, iActivate = 0, iDeactivate = 0, iPaint = 0, iKeys = 0;
    int iMouseButtons = 0;
    std::vector<BOOL> vSleepAtActivate; // the engine's GetSleep() as each GameActivate saw it
    HWND hStartWindow = nullptr;
    HWND hWindowAtStart = nullptr;  // GetEngine()->GetWindow() as GameStart saw it
    std::vector<DWORD> vFrameTicks; // GetTickCount() at each GameCycle
    std::vector<JoyState> vJoy;
    std::vector<long> vSized;
    std::vector<std::pair<int, int>> vMouse;
    std::vector<std::pair<Sprite*, Sprite*>> vCollisions;
    std::vector<Sprite*> vDying;
};

extern SceneRecord g_scene;
void ResetScene();
int CallCount(const std::string& sName); // how often g_scene.vCalls holds sName

// Brings platform, scene, clock and message boxes back to a clean start (boxes recorded, clock off).
void ResetAll();
// Deletes what is left of an engine: its sprites, then the engine.
void DeleteEngine();

// Takes every queued message (at most a few thousand), dispatching all but WM_QUIT.
struct Drained {
    int iQuits = 0;
    int iQuitCode = -1;
    std::vector<UINT> vMessages; // every message taken, WM_QUIT included
};
Drained PumpMessages();

// Creates the engine as the blank scene does, as a TestEngine.
TestEngine* CreateSceneEngine(HINSTANCE hInstance = nullptr);
TestEngine* SceneEngine(); // GetEngine() as a TestEngine, or null
