// EngineRun.cpp — the engine's start, its message turn, its frame with the frame rule, and the frame's present.
#include "engine/EngineRun.h"

#include <cstddef>

#include "engine/GameCallbacks.h"
#include "engine/GameEngine.h"
#include <windows.h>

#ifdef ZEROD_FRAME_LOG
#include <cstdio>
#include <cstdlib>
#endif

namespace {
// The tick after which the next frame may begin. The first frame has none: it runs at the first empty-queue
// moment after the engine wakes.
DWORD g_dwTickTrigger = 0;
bool g_bTickTriggerSet = false;

// Milliseconds until the next frame may start, 0 when it may start now. Ticks are compared by their signed
// difference, so frames keep coming where the counter crosses 2^31 and where it wraps at 2^32.
DWORD FrameWait(DWORD dwNow)
{
    if (!g_bTickTriggerSet)
        return 0;
    int iAhead = static_cast<int>(g_dwTickTrigger - dwNow);
    return iAhead >= 0 ? static_cast<DWORD>(iAhead) + 1 : 0;
}

#ifdef ZEROD_FRAME_LOG
// Measurement builds only: appends each frame's start tick to the file named by $ZEROD_FRAME_LOG. The stream is
// buffered; exit writes out what is left.
void LogFrameStart(DWORD dwTick)
{
    static const char* szPath = std::getenv("ZEROD_FRAME_LOG");
    static std::FILE* pLog = szPath != nullptr ? std::fopen(szPath, "a") : nullptr;
    if (pLog != nullptr)
        std::fprintf(pLog, "%lu\n", static_cast<unsigned long>(dwTick));
}
#endif
} // namespace

EngineStartResult EngineStart(HINSTANCE hInstance, int iCmdShow)
{
    g_dwTickTrigger = 0;
    g_bTickTriggerSet = false;

    // A scene that answers TRUE without creating the engine is treated like one that failed.
    if (!GameInitialize(hInstance) || GameEngine::GetEngine() == nullptr) {
        GameEnd();
        return ES_NO_ENGINE;
    }
    if (!GameEngine::GetEngine()->Initialize(iCmdShow))
        return ES_NO_WINDOW;
    return ES_STARTED;
}

BOOL EngineMessages(int* piExitCode)
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            *piExitCode = static_cast<int>(msg.wParam);
            return FALSE;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return TRUE;
}

DWORD EngineFrame()
{
    // Asleep, or ended (the exit sequence deleted the engine): only a message can change that.
    GameEngine* pGameEngine = GameEngine::GetEngine();
    if (pGameEngine == nullptr || pGameEngine->GetSleep())
        return INFINITE;

    DWORD dwNow = GetTickCount();
    DWORD dwWait = FrameWait(dwNow);
    if (dwWait > 0)
        return dwWait;

    // The next frame's earliest start is fixed before this frame's work; a late frame is not made up.
    g_dwTickTrigger = dwNow + static_cast<DWORD>(pGameEngine->GetFrameDelay());
    g_bTickTriggerSet = true;
#ifdef ZEROD_FRAME_LOG
    LogFrameStart(dwNow);
#endif
    HandleKeys();
    // HandleKeys may have ended the saver; the poll needs the engine.
    if ((pGameEngine = GameEngine::GetEngine()) != nullptr)
        pGameEngine->CheckJoystick();
    GameCycle();
    return 0;
}

void EnginePresent()
{
    GdiFlush();
}
