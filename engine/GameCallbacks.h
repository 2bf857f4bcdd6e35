// GameCallbacks.h — the scene callbacks: free functions that every scene provides and the engine calls.
//
// All of them run on the program's one thread, never in parallel with one another or with a frame, and none
// may block: a callback that waits stalls the window and the frame clock. Any body may be empty; an engine whose
// scene has only empty bodies still opens its window, runs frames and ends on input.
#pragma once

#include <windows.h>

class Sprite;

// One reading of the joystick: at most one of LEFT/RIGHT and one of UP/DOWN is set.
typedef WORD JoyState;
constexpr JoyState JOY_NONE = 0x00;
constexpr JoyState JOY_LEFT = 0x01;
constexpr JoyState JOY_RIGHT = 0x02;
constexpr JoyState JOY_UP = 0x04;
constexpr JoyState JOY_DOWN = 0x08;
constexpr JoyState JOY_FIRE1 = 0x10;
constexpr JoyState JOY_FIRE2 = 0x20;

// Called once by the entry in show mode, before anything else. It must create the GameEngine and return TRUE;
// FALSE makes the entry call GameEnd() and exit with code 1.
BOOL GameInitialize(HINSTANCE hInstance);

// Called once, on WM_CREATE, inside window creation and before the window is shown. GetEngine()->GetWindow()
// already returns hWindow.
void GameStart(HWND hWindow);

// Called once by the exit sequence, before the quit message is posted, and by the entry after a failed
// GameInitialize (then the engine may not exist). It releases what the scene holds, empties the sprite list
// with CleanupSprites and deletes the engine.
void GameEnd();

// Called on every WM_SETFOCUS, just before the engine wakes.
void GameActivate(HWND hWindow);

// Provided by every scene; the engine never calls it.
void GameDeactivate(HWND hWindow);

// Called on every WM_PAINT with the window's paint context, between BeginPaint and EndPaint.
void GamePaint(HDC hDC);

// Called at the start of every frame.
void HandleKeys();

// Called every frame, after HandleKeys, with the joystick poll's reading (JOY_NONE without a joystick).
void HandleJoystick(JoyState jsJoystickState);

// Called at the end of every frame.
void GameCycle();

// Called on every WM_MOUSEMOVE, always with 0 and 0. Nonzero ends the saver.
BOOL MouseMove(int x, int y);

// Provided by every scene; the engine never calls them (mouse buttons end the saver directly).
void MouseButtonDown(int x, int y, BOOL bLeft);
void MouseButtonUp(int x, int y, BOOL bLeft);

// Called by the sprite pass for each sprite whose collision rectangle overlaps that of the sprite just moved:
// first the other sprite, then the moved one. Nonzero puts the moved sprite back. Must not change the list.
BOOL SpriteCollision(Sprite* pSpriteHitter, Sprite* pSpriteHittee);

// Called by the sprite pass for a sprite whose update asked to be killed, before it is deleted.
// Must not change the list.
void SpriteDying(Sprite* pSprite);

// Called on WM_SIZE, before its default processing: client width in the low 16 bits, height in the high 16.
void SizedWindow(long lParam);
