// EngineRun.h — the engine's start, its message turn, its frame and the frame's present: the pieces that
// WinMain's loop is made of, for every program that drives the engine (the saver, the recorder, benchmarks,
// tests). A turn of the loop: EngineMessages, EngineFrame, EnginePresent, then the wait EngineFrame asked for.
#pragma once

#include <windows.h>

// What EngineStart came to, and so what the entry returns.
enum EngineStartResult {
    ES_STARTED,   // the window is up; the engine wakes with the first WM_SETFOCUS (normally still queued)
    ES_NO_ENGINE, // GameInitialize answered FALSE or made no engine; GameEnd has run; the entry exits with 1
    ES_NO_WINDOW, // the class or the window could not be made; GameEnd has not run; the entry exits with 0
};

// Starts show mode: GameInitialize(hInstance); then, with the engine that GetEngine() returns, its
// Initialize(iCmdShow), which registers the class, creates the window (GameStart runs inside), shows it and
// paints it once. A scene that answers TRUE without making the engine counts as one that answered FALSE.
// Puts the frame clock back to its start, so the first frame runs at the first EngineFrame with the engine awake.
// Call once per start, before EngineMessages and EngineFrame.
EngineStartResult EngineStart(HINSTANCE hInstance, int iCmdShow);

// Takes every queued message without waiting, translating and dispatching each (the window procedure runs
// inside). TRUE once the queue is empty. FALSE as soon as the quit message is taken, with its wParam in
// *piExitCode: the saver has ended, and the caller runs no more frames.
BOOL EngineMessages(int* piExitCode);

// One turn of the frame rule, for a caller that has just emptied the queue. When the engine exists, is awake and
// the tick count has passed the trigger (their signed difference, so frames keep coming where the counter
// wraps), it sets the trigger to this tick count plus the frame delay, then runs HandleKeys, the joystick poll
// and GameCycle, and returns 0. Otherwise it runs nothing and returns how long to wait for a message before
// the next turn: INFINITE without an engine or while it sleeps, else the milliseconds until the frame is due.
// A late frame is not made up: the next trigger counts from the frame's actual start.
DWORD EngineFrame();

// Shows on the screen what this turn drew, the frame's painting or a message's: each window that changed is
// presented once, whole; a turn that changed nothing sends nothing to the display. Messages never present:
// call it once a turn, after EngineFrame and before waiting.
void EnginePresent();
