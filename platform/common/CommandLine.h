// CommandLine.h — the options that a backend's own main reads before the screen-saver mode rule, and what it
// leaves for WinMain.
#pragma once

#include <string>

// What the command line asks for. Help, the version and the host's options are read first, wherever they stand;
// every other argument is left, in order, for the mode rule of WinMain (its second character picks the mode).
struct CommandLine {
    enum Action {
        CL_RUN,     // start: WinMain gets sModeArgs
        CL_HELP,    // -h, -help, --help: print the usage, exit 0
        CL_VERSION, // -version, --version: print the version, exit 0
        CL_REFUSE,  // an option lacks its value: sError says which, exit 1
    };
    Action iAction = CL_RUN;
    // -window-id ID / --window-id ID / --window-id=ID: the host's window. A missing value is kept as empty, so
    // that the start refuses it with the layer's own line.
    bool bWindowId = false;
    std::string sWindowId;
    bool bOrdinaryWindow = false; // -window / --window: an ordinary window showing the screen at its size
    // -images DIR / --images DIR / --images=DIR: the folder the six JPEG pictures are taken from.
    bool bImages = false;
    std::string sImages;
    std::string sModeArgs; // the arguments left, joined by single blanks
    std::string sError;
};

// Reads argv[1] to argv[argc - 1]. -root / --root (a host's "full screen") is read and dropped.
CommandLine CommandLineRead(int argc, const char* const* argv);

// The text that --help prints, for the program named szProgram.
std::string CommandLineUsage(const char* szProgram);
