// SceneHarness.h — what the scene benchmarks share: starting the saver's scene and running its frames inside a
// benchmark program through the engine's own start and frame, their common start in main, and the plain frame
// copy they are measured against.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/EngineRun.h"
#include "engine/GameEngine.h"
#include "graphics/Sprite.h"
#include "scene/Dudezez.h"
#include "testing/TestSeams.h"
#include <windows.h>

namespace harness {

// Chooses the video driver before the layer first touches SDL: the X display when bAllowX11 and DISPLAY is set,
// SDL's offscreen driver otherwise. A driver named in SDL_VIDEODRIVER wins. Returns the driver's name.
inline std::string ChooseVideoDriver(bool bAllowX11)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (const char* szDriver = std::getenv("SDL_VIDEODRIVER"))
        return szDriver;
    const char* szDisplay = std::getenv("DISPLAY");
    if (bAllowX11 && szDisplay != nullptr && szDisplay[0] != '\0')
        return std::string("x11 ") + szDisplay;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return "offscreen";
}

// The scene reads Screenshots/ from the current directory.
inline bool EnterSourceDir()
{
    const char* szDir = std::getenv("ZEROD_SOURCE_DIR");
    return chdir(szDir != nullptr ? szDir : ZEROD_SOURCE_DIR) == 0;
}

// Takes every queued message, as the frame loop does. False once the quit message came.
inline bool PumpMessages()
{
    int iExitCode = 0;
    return EngineMessages(&iExitCode) != FALSE;
}

// One frame of the loop, then the test clock moved on to the next frame's earliest start. False when no frame
// ran: the engine is gone or asleep.
inline bool RunFrame()
{
    if (EngineFrame() != 0)
        return false;
    if (GameEngine* pGame = GameEngine::GetEngine())
        TestClockAdvance(static_cast<DWORD>(pGame->GetFrameDelay()) + 1);
    return true;
}

// EngineStart's result in words, for an error message; empty when the saver started.
inline std::string DescribeStart(EngineStartResult esResult)
{
    switch (esResult) {
    case ES_STARTED:
        return "";
    case ES_NO_ENGINE:
        return "GameInitialize made no engine";
    case ES_NO_WINDOW:
        return "Initialize failed";
    }
    return "unknown start result";
}

// The start-up of show mode: the engine, its window (GameStart loads everything), the messages that showing
// it queued. Message boxes are recorded, not shown; they are returned in *pvBoxes. An empty string on success,
// else what failed.
inline std::string StartScene(std::vector<TestMessageBox>* pvBoxes)
{
    const std::string sError = DescribeStart(EngineStart(GetModuleHandleA(nullptr), SW_SHOW));
    if (!sError.empty())
        return sError;
    if (!PumpMessages())
        return "quit during start-up";
    *pvBoxes = TestTakeMessageBoxes();
    if (GameEngine::GetEngine() == nullptr || GameEngine::GetEngine()->GetSleep())
        return "the engine did not wake";
    return "";
}

// The platform back at its start, the test clock running from tick 1000, boxes recorded. The scene brings its
// own globals back to their start when it starts (GameInitialize).
inline void ResetPlatform()
{
    TestResetPlatform();
    TestClockEnable(1000);
    TestRecordMessageBoxes(true);
}

// Every box's text on one line, for an error message.
inline std::string DescribeBoxes(const std::vector<TestMessageBox>& vBoxes)
{
    std::string s;
    for (const TestMessageBox& box : vBoxes)
        s += (s.empty() ? "" : "; ") + box.sCaption + ": " + box.sText;
    return s;
}

// Used records of a table whose used records form a prefix.
template <typename Record> int CountUsed(const Record* pTable)
{
    int n = 0;
    while (n < SCENE_TABLE_SIZE && pTable[n].iScheme != -1)
        n++;
    return n;
}

// A plain copy of an 800 x 600 frame of 32-bit pixels, the yardstick beside the scene's own costs.
inline void BM_Memcpy(benchmark::State& state)
{
    constexpr int kPixels = SCENE_WIDTH * SCENE_HEIGHT;
    std::vector<uint32_t> vFrom(kPixels, 0x123456), vTo(kPixels);
    for (auto _ : state) {
        std::memcpy(vTo.data(), vFrom.data(), vFrom.size() * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kPixels * 4);
}

// What a scene benchmark's main does before its benchmarks run: takes benchmark's arguments, chooses the video
// driver (ChooseVideoDriver) and names it in the context, enters the source folder and, when bStartScene, resets
// the platform and starts the scene with no message box. False, with a line on stderr naming szProgram, when
// any of it fails.
inline bool Prepare(int* pArgc, char** argv, const char* szProgram, bool bAllowX11, bool bStartScene)
{
    benchmark::Initialize(pArgc, argv);
    if (benchmark::ReportUnrecognizedArguments(*pArgc, argv))
        return false;
    benchmark::AddCustomContext("video_driver", ChooseVideoDriver(bAllowX11));
    if (!EnterSourceDir()) {
        std::fprintf(stderr, "%s: cannot enter the source folder\n", szProgram);
        return false;
    }
    if (!bStartScene)
        return true;
    ResetPlatform();
    std::vector<TestMessageBox> vBoxes;
    const std::string sError = StartScene(&vBoxes);
    if (!sError.empty() || !vBoxes.empty()) {
        std::fprintf(stderr, "%s: the scene did not start cleanly: %s %s\n", szProgram, sError.c_str(),
                     DescribeBoxes(vBoxes).c_str());
        return false;
    }
    return true;
}

inline void SetConesHidden(BOOL bHidden)
{
    for (Sprite* pCone : g_pCone)
        if (pCone != nullptr)
            pCone->SetHidden(bHidden);
}

} // namespace harness
