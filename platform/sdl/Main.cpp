// Main.cpp — the program's main: reads the entry's own options (help, version, the window to show in, the
// picture folder, the display), finds the program's data folder, hands what is left of the command line to
// WinMain and turns a start that the layer refused into exit code 1.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Entry.h"
#include "jpeg/JpegFolder.h"
#include "platform/common/CommandLine.h"
#include "platform/common/PlatformEntry.h"
#include "platform/sdl/host/HostWindow.h"
#include <windows.h>

#ifndef ZEROD_VERSION
#define ZEROD_VERSION "unknown"
#endif
// The data folder as seen from the installed program's folder, and the folders it was built in and from.
#ifndef ZEROD_DATA_FROM_PROGRAM
#define ZEROD_DATA_FROM_PROGRAM "../share/zerod"
#endif
#ifndef ZEROD_BUILD_FOLDER
#define ZEROD_BUILD_FOLDER nullptr
#endif
#ifndef ZEROD_SOURCE_FOLDER
#define ZEROD_SOURCE_FOLDER nullptr
#endif

namespace {
const int kStartFailed = 1;
}

int main(int argc, char** argv)
{
    const char* szProgram = argc > 0 ? argv[0] : "zerod";
    CommandLine line = CommandLineRead(argc, argv);
    switch (line.iAction) {
    case CommandLine::CL_HELP:
        std::fputs(CommandLineUsage(szProgram).c_str(), stdout);
        return 0;
    case CommandLine::CL_VERSION:
        std::printf("zerod %s\n", ZEROD_VERSION);
        return 0;
    case CommandLine::CL_RUN:
        break;
    }
    for (const std::string& sWarning : line.vWarnings)
        std::fprintf(stderr, "zerod: %s\n", sWarning.c_str());
    if (line.bDisplay)
        setenv("DISPLAY", line.sDisplay.c_str(), 1);

    // The pictures beside the program are looked for in the current folder first, then in its data folder.
    PlatformUseDataFolder(
        PlatformFindDataFolder("Screenshots", ZEROD_DATA_FROM_PROGRAM, ZEROD_BUILD_FOLDER, ZEROD_SOURCE_FOLDER));

    // A picture folder that cannot be used is no reason to show nothing: a screen saver started by a host, by an
    // idle daemon or from a terminal alike shows its own pictures instead, and says why in one line.
    if (line.bImages) {
        std::vector<std::string> vFiles;
        std::string sError;
        if (PlatformFindJpegFiles(line.sImages.c_str(), &vFiles, &sError))
            JpegFolder::Use(vFiles);
        else
            std::fprintf(stderr, "zerod: %s: the saver's own pictures are shown\n", sError.c_str());
    }

    // A host's window named on the command line comes first; an ordinary window asked for there comes before
    // the one that XSCREENSAVER_WINDOW names.
    if (line.bWindowId)
        PlatformUseHostWindow(line.sWindowId.c_str());
    else if (!line.bOrdinaryWindow)
        PlatformUseHostWindow(nullptr);
    PlatformUseOrdinaryWindow(line.bOrdinaryWindow && !line.bWindowId);

    int iCode = WinMain(GetModuleHandleA(nullptr), nullptr, line.sModeArgs.data(), SW_SHOWDEFAULT);
    if (iCode == 0 && PlatformStartRefused())
        return kStartFailed;
    return iCode;
}
