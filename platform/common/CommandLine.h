// CommandLine.h — the options that a backend's own main reads before the screen-saver mode rule, and what it
// leaves for WinMain.
#pragma once

#include <string>
#include <vector>

// What the command line asks for. Help, the version and the host's options are read first, wherever they stand;
// every other argument is left, in order, for the mode rule of WinMain (its second character picks the mode).
struct CommandLine {
    enum Action {
        CL_RUN,     // start: WinMain gets sModeArgs
        CL_HELP,    // -h, -help, --help: print the usage, exit 0
        CL_VERSION, // -version, --version: print the version, exit 0
    };
    Action iAction = CL_RUN;
    // -window-id ID / --window-id ID / --window-id=ID: the host's window. A missing value is kept as empty, so
    // that the start refuses it with the layer's own line.
    bool bWindowId = false;
    std::string sWindowId;
    bool bOrdinaryWindow = false; // -window / --window: an ordinary window showing the screen at its size
    // -images DIR / --images DIR / --images=DIR: the folder the six JPEG pictures are taken from. Without a
    // folder it is a warning, and the saver shows its own pictures.
    bool bImages = false;
    std::string sImages;
    // -display NAME: the X display to show on, as for any X program (in place of DISPLAY).
    bool bDisplay = false;
    std::string sDisplay;
    std::string sModeArgs; // the arguments left, joined by single blanks
    // One line each (without the program's name) for what was read and ignored: the options that hosts pass to
    // programs of other kinds (-fps, -delay N, -mono and the like), an option without its value.
    std::vector<std::string> vWarnings;
};

// Reads argv[1] to argv[argc - 1]. -root / --root (a host's "full screen") is read and dropped; so are the
// other options of screen-saver hosts that this saver has no use for, each with a warning.
CommandLine CommandLineRead(int argc, const char* const* argv);

// The text that --help prints, for the program named szProgram.
std::string CommandLineUsage(const char* szProgram);
