// bench_joystick.cpp — the cost of the per-frame joystick poll (GameEngine::CheckJoystick), without a stick
// and with a virtual one that moves between frames, beside the bare joyGetPos under it.
#include <benchmark/benchmark.h>

#include "engine/GameEngine.h"
#include "testing/TestSeams.h"
#include <mmsystem.h>

// The scene: only HandleJoystick does anything, keeping the reading so that the poll is not optimised away.
namespace {
JoyState g_jsLast = JOY_NONE;
}
BOOL GameInitialize(HINSTANCE)
{
    return TRUE;
}
void GameStart(HWND)
{
}
void GameEnd()
{
}
void GameActivate(HWND)
{
}
void GameDeactivate(HWND)
{
}
void GamePaint(HDC)
{
}
void HandleKeys()
{
}
void HandleJoystick(JoyState jsJoystickState)
{
    g_jsLast = jsJoystickState;
}
void GameCycle()
{
}
BOOL MouseMove(int, int)
{
    return FALSE;
}
void MouseButtonDown(int, int, BOOL)
{
}
void MouseButtonUp(int, int, BOOL)
{
}
BOOL SpriteCollision(Sprite*, Sprite*)
{
    return FALSE;
}
void SpriteDying(Sprite*)
{
}
void SizedWindow(long)
{
}

namespace {
void BM_CheckJoystick_NoStick(benchmark::State& state)
{
    GameEngine engine(nullptr, "bench", "bench", 0, 0);
    TestDetachVirtualJoystick();
    for (auto _ : state) {
        engine.CheckJoystick();
        benchmark::DoNotOptimize(g_jsLast);
    }
}
BENCHMARK(BM_CheckJoystick_NoStick);

void BM_CheckJoystick_VirtualStick(benchmark::State& state)
{
    GameEngine engine(nullptr, "bench", "bench", 0, 0);
    if (TestAttachVirtualJoystick() != JOYSTICKID1) {
        state.SkipWithError("no virtual joystick as joystick 0");
        return;
    }
    engine.InitJoystick();
    UINT x = 0;
    for (auto _ : state) {
        TestSetVirtualJoystick(x, 65535 - x, x & 1); // a stick that moves every frame
        x = (x + 997) & 0xFFFF;
        engine.CheckJoystick();
        benchmark::DoNotOptimize(g_jsLast);
    }
    TestDetachVirtualJoystick();
}
BENCHMARK(BM_CheckJoystick_VirtualStick);

void BM_joyGetPos_VirtualStick(benchmark::State& state)
{
    if (TestAttachVirtualJoystick() != JOYSTICKID1) {
        state.SkipWithError("no virtual joystick as joystick 0");
        return;
    }
    JOYINFO ji;
    for (auto _ : state)
        benchmark::DoNotOptimize(joyGetPos(JOYSTICKID1, &ji));
    TestDetachVirtualJoystick();
}
BENCHMARK(BM_joyGetPos_VirtualStick);
} // namespace

BENCHMARK_MAIN();
