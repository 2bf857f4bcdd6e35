// Entry.cpp — WinMain: the three screen-saver modes, start-up and the frame loop.
#include "engine/Entry.h"

#include <cstddef>

#include <windows.h>
#include "engine/GameCallbacks.h"
#include "engine/GameEngine.h"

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
    static std::FILE* pLog = szPath != NULL ? std::fopen(szPath, "a") : NULL;
    if (pLog != NULL)
        std::fprintf(pLog, "%lu\n", static_cast<unsigned long>(dwTick));
}
#endif

int RunFrameLoop()
{
    g_dwTickTrigger = 0;
    g_bTickTriggerSet = false;

    MSG msg;
    for (;;) {
        // Messages first, never waiting for one.
        if (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                return static_cast<int>(msg.wParam);
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }

        // Asleep, or ended (the exit sequence deleted the engine): only a message can change that, so sleep
        // until one arrives.
        GameEngine* pGameEngine = GameEngine::GetEngine();
        if (pGameEngine == NULL || pGameEngine->GetSleep()) {
            MsgWaitForMultipleObjects(0, NULL, FALSE, INFINITE, QS_ALLINPUT);
            continue;
        }

        DWORD dwNow = GetTickCount();
        DWORD dwWait = FrameWait(dwNow);
        if (dwWait > 0) {
            // Sleeps until the tick after the trigger, or until a message arrives.
            MsgWaitForMultipleObjects(0, NULL, FALSE, dwWait, QS_ALLINPUT);
            continue;
        }

        // The next frame's earliest start is fixed before this frame's work; a late frame is not made up.
        g_dwTickTrigger = dwNow + static_cast<DWORD>(pGameEngine->GetFrameDelay());
        g_bTickTriggerSet = true;
#ifdef ZEROD_FRAME_LOG
        LogFrameStart(dwNow);
#endif
        HandleKeys();
        if ((pGameEngine = GameEngine::GetEngine()) != NULL)
            pGameEngine->CheckJoystick();
        GameCycle();
    }
}
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPSTR szCmdLine, int iCmdShow)
{
    // Only the second character chooses the mode; a string shorter than two characters runs the saver.
    char cMode = (szCmdLine != NULL && szCmdLine[0] != '\0') ? szCmdLine[1] : '\0';
    if (cMode == 'p')
        return 1;
    if (cMode == 'c') {
        MessageBoxA(NULL, "This screen saver has no options that you can set. Sorry.", "ZIB Screen Saver",
                    MB_OK | MB_ICONINFORMATION);
        return 1;
    }

    if (!GameInitialize(hInstance)) {
        GameEnd();
        return 1;
    }
    // A scene that answers TRUE without creating the engine is treated like one that failed.
    GameEngine* pGameEngine = GameEngine::GetEngine();
    if (pGameEngine == NULL) {
        GameEnd();
        return 1;
    }
    if (!pGameEngine->Initialize(iCmdShow))
        return 0;
    return RunFrameLoop();
}
