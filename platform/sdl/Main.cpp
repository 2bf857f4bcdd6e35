// Main.cpp — the program's main: reads the entry's own options (help, version, the window to show in, the
// picture folder), hands what is left of the command line to WinMain and turns a start that the layer refused
// into exit code 1.
#include <cstdio>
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
    case CommandLine::CL_REFUSE:
        std::fprintf(stderr, "zerod: %s (see --help)\n", line.sError.c_str());
        return kStartFailed;
    case CommandLine::CL_RUN:
        break;
    }

    if (line.bImages) {
        std::vector<std::string> vFiles;
        std::string sError;
        if (!PlatformFindJpegFiles(line.sImages.c_str(), &vFiles, &sError)) {
            std::fprintf(stderr, "zerod: %s\n", sError.c_str());
            return kStartFailed;
        }
        JpegFolder::Use(vFiles);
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
