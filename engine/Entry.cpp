// Entry.cpp — WinMain: the three screen-saver modes, start-up and the frame loop.
#include "engine/Entry.h"

#include <cstddef>

#include "engine/EngineRun.h"
#include <windows.h>

namespace {
int RunFrameLoop()
{
    int iExitCode = 0;
    for (;;) {
        // Messages first, never waiting for one; the quit message ends the loop with its code.
        if (!EngineMessages(&iExitCode))
            return iExitCode;
        // A frame when one is due; then what the turn drew goes to the screen; then, unless a frame is due
        // now, sleep until it is, or until a message arrives.
        DWORD dwWait = EngineFrame();
        EnginePresent();
        if (dwWait > 0)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, dwWait, QS_ALLINPUT);
    }
}
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPSTR szCmdLine, int iCmdShow)
{
    // Only the second character chooses the mode; a string shorter than two characters runs the saver.
    char cMode = (szCmdLine != nullptr && szCmdLine[0] != '\0') ? szCmdLine[1] : '\0';
    if (cMode == 'p')
        return 1;
    if (cMode == 'c') {
        MessageBoxA(nullptr, "This screen saver has no options that you can set. Sorry.", "ZIB Screen Saver",
                    MB_OK | MB_ICONINFORMATION);
        return 1;
    }

    switch (EngineStart(hInstance, iCmdShow)) {
    case ES_NO_ENGINE:
        return 1;
    case ES_NO_WINDOW:
        return 0;
    case ES_STARTED:
        break;
    }
    return RunFrameLoop();
}
