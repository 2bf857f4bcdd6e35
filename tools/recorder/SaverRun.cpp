// SaverRun.cpp — start, frames and end of the headless saver, through the engine's own start and frame.
#include "tools/recorder/SaverRun.h"

#include <cstdio>
#include <cstdlib>

#include "engine/EngineRun.h"
#include "engine/GameCallbacks.h"
#include "engine/GameEngine.h"
#include "testing/TestSeams.h"
#include <windows.h>

namespace {
// Turns of the queue to wait for the window's first focus, which wakes the engine.
constexpr int kWakeTurns = 100;
} // namespace

void ReportMessageBoxes()
{
    for (const TestMessageBox& box : TestTakeMessageBoxes())
        std::fprintf(stderr, "zerod-record: message box \"%s\": %s\n", box.sCaption.c_str(), box.sText.c_str());
}

SaverRun::~SaverRun()
{
    End();
}

bool SaverRun::Start(unsigned long ulSeed, std::string& sError)
{
    // Headless before anything opens SDL. A failing start may end the process inside GameStart (exit(1) after
    // its message box), so the recorded boxes are also written on the way out.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TestRecordMessageBoxes(true);
    std::atexit(ReportMessageBoxes);
    TestClockEnable(static_cast<DWORD>(ulSeed));

    EngineStartResult esResult = EngineStart(GetModuleHandleA(nullptr), SW_SHOWDEFAULT);
    if (esResult == ES_NO_ENGINE) {
        sError = "the scene could not create the engine";
        return false;
    }
    m_bStarted = true;
    if (esResult == ES_NO_WINDOW) {
        m_bEnded = true; // as the entry: no GameEnd after a failed window
        sError = "the engine could not create its window";
        return false;
    }

    // Showing the window gives it the focus, which wakes the engine; until then no frame may run.
    for (int i = 0; i < kWakeTurns; ++i) {
        if (!DispatchAll()) {
            sError = "the saver ended before its first frame";
            return false;
        }
        GameEngine* pEngine = GameEngine::GetEngine();
        EnginePresent();
        if (pEngine != nullptr && !pEngine->GetSleep())
            return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
    sError = "the saver's window never received the focus";
    return false;
}

bool SaverRun::DispatchAll()
{
    int iExitCode = 0;
    if (!EngineMessages(&iExitCode))
        m_bEnded = true; // the quit message: the exit sequence has run GameEnd already
    return !m_bEnded;
}

bool SaverRun::RunFrame()
{
    // The clock has moved on by a whole frame since the last one, so a frame is due unless the saver sleeps or
    // has ended.
    if (!m_bStarted || m_bEnded || !DispatchAll() || EngineFrame() != 0)
        return false;
    EnginePresent();
    ++m_iFrames;
    TestClockAdvance(kFrameMs);
    ReportMessageBoxes();
    return true;
}

bool SaverRun::Capture(std::vector<unsigned char>& vRgba, int& iWidth, int& iHeight) const
{
    GameEngine* pEngine = GameEngine::GetEngine();
    return pEngine != nullptr && TestCaptureWindowRgba(pEngine->GetWindow(), vRgba, iWidth, iHeight);
}

void SaverRun::End()
{
    if (m_bStarted && !m_bEnded) {
        m_bEnded = true;
        GameEnd();
    }
    ReportMessageBoxes();
    // The program leaves its window and class to the process's end; the recorder hands them back, so that a
    // leak check sees only what the saver itself loses.
    if (m_bStarted) {
        m_bStarted = false;
        TestResetPlatform();
    }
}
