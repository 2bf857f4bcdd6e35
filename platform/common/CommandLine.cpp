// CommandLine.cpp — reading the entry's own options out of the command line, and the usage text.
#include "platform/common/CommandLine.h"

#include <cstring>

namespace {
// The option's name without its leading dashes ("-x" and "--x" are the same option), or null for an argument
// that is not an option of this kind (no dash, or a Windows-style "/s").
const char* OptionName(const char* szArg)
{
    if (szArg[0] != '-')
        return nullptr;
    return szArg[1] == '-' ? szArg + 2 : szArg + 1;
}

// For an option that takes a value: true when szName is szOption, alone (the value is the next argument, or
// empty when there is none) or as "option=value".
bool TakeValue(const char* szName, const char* szOption, int argc, const char* const* argv, int* pIndex, bool* pHad,
               std::string* pValue)
{
    size_t uLength = std::strlen(szOption);
    if (std::strncmp(szName, szOption, uLength) != 0)
        return false;
    if (szName[uLength] == '=') {
        *pHad = true;
        *pValue = szName + uLength + 1;
        return true;
    }
    if (szName[uLength] != '\0')
        return false;
    *pHad = *pIndex + 1 < argc;
    *pValue = *pHad ? argv[++*pIndex] : "";
    return true;
}

// Options that screen-saver hosts pass to the programs they run, which this saver has no use for: read with
// their values, so that neither is taken for the mode, and ignored with a warning.
struct HostOption {
    const char* szName;
    bool bValue;
};
const HostOption kIgnoredHostOptions[] = {
    {"fps", false},     {"no-fps", false},    {"delay", true},  {"mono", false},
    {"install", false}, {"noinstall", false}, {"visual", true},
};

// True when szName is one of kIgnoredHostOptions; its warning goes to pLine.
bool IgnoreHostOption(const char* szArg, const char* szName, int argc, const char* const* argv, int* pIndex,
                      CommandLine* pLine)
{
    for (const HostOption& option : kIgnoredHostOptions) {
        bool bHad = false;
        std::string sValue;
        std::string sWhat = szArg;
        if (option.bValue) {
            if (!TakeValue(szName, option.szName, argc, argv, pIndex, &bHad, &sValue))
                continue;
            if (std::strchr(szArg, '=') == nullptr && bHad)
                sWhat += " " + sValue;
        } else if (std::strcmp(szName, option.szName) != 0) {
            continue;
        }
        pLine->vWarnings.push_back(sWhat + ": not an option of this saver, ignored");
        return true;
    }
    return false;
}
} // namespace

CommandLine CommandLineRead(int argc, const char* const* argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const char* szArg = argv[i];
        const char* szName = OptionName(szArg);
        bool bHad = false;
        std::string sValue;
        if (!szName) {
            // not an option of ours: the mode rule's
        } else if (!std::strcmp(szName, "h") || !std::strcmp(szName, "help")) {
            line.iAction = CommandLine::CL_HELP;
            return line;
        } else if (!std::strcmp(szName, "version")) {
            line.iAction = CommandLine::CL_VERSION;
            return line;
        } else if (!std::strcmp(szName, "root")) {
            continue;
        } else if (!std::strcmp(szName, "window")) {
            line.bOrdinaryWindow = true;
            continue;
        } else if (TakeValue(szName, "window-id", argc, argv, &i, &bHad, &sValue)) {
            line.bWindowId = true;
            line.sWindowId = sValue;
            continue;
        } else if (TakeValue(szName, "images", argc, argv, &i, &bHad, &sValue)) {
            if (!bHad || sValue.empty()) {
                line.vWarnings.push_back(std::string(szArg) + " needs a folder: the saver's own pictures are shown");
                continue;
            }
            line.bImages = true;
            line.sImages = sValue;
            continue;
        } else if (TakeValue(szName, "display", argc, argv, &i, &bHad, &sValue)) {
            if (!bHad || sValue.empty()) {
                line.vWarnings.push_back(std::string(szArg) + " needs a display name, ignored");
                continue;
            }
            line.bDisplay = true;
            line.sDisplay = sValue;
            continue;
        } else if (IgnoreHostOption(szArg, szName, argc, argv, &i, &line)) {
            continue;
        }
        if (!line.sModeArgs.empty())
            line.sModeArgs += ' ';
        line.sModeArgs += szArg;
    }
    return line;
}

std::string CommandLineUsage(const char* szProgram)
{
    std::string sProgram = szProgram && szProgram[0] ? szProgram : "zerod";
    size_t uSlash = sProgram.rfind('/');
    if (uSlash != std::string::npos && uSlash + 1 < sProgram.size())
        sProgram.erase(0, uSlash + 1);
    return "Usage: " + sProgram +
           " [OPTION]... [MODE]\n"
           "A screen saver: pictures, then a structure of balls and strands growing by triangles among six\n"
           "wandering balls with eyes.\n"
           "\n"
           "Options, read before the mode wherever they stand:\n"
           "  -window, --window        show the saver's 800 x 600 screen in an ordinary window, to try it out\n"
           "  --window-id ID           draw into the host's window ID (0x... or decimal); without it the\n"
           "                           window named by XSCREENSAVER_WINDOW, if set, is used\n"
           "  --root                   accepted for screen-saver hosts: full screen, or the host's window\n"
           "  --images DIR             take the six photographs from the JPEG files (.jpg, .jpeg, .jpe,\n"
           "                           .jfif, any case) in DIR and its folders, 32 levels deep at most,\n"
           "                           hidden ones left out, chosen at random at each start and fitted to\n"
           "                           the screen; a folder that cannot be read or holds none: a warning,\n"
           "                           and the saver's own pictures\n"
           "  -display NAME            the X display to show on, in place of DISPLAY\n"
           "  -h, --help               print this text and exit\n"
           "  --version                print the version and exit\n"
           "  -fps, -no-fps, -delay N, -mono, -install, -noinstall, -visual V\n"
           "                           other screen savers' options, which hosts may pass: ignored, with a\n"
           "                           warning\n"
           "\n"
           "Mode: the second character of what is left picks it, as screen-saver starters pass it:\n"
           "  /p 1234, -p              preview: does nothing, exit code 1\n"
           "  /c, /c:1234              configure: a box says there is nothing to set, exit code 1\n"
           "  /s, anything else, none  the saver over every monitor; a key, a click or moving the mouse ends it\n"
           "\n"
           "Exit code: 0 when the saver ends; 1 in preview and configure mode, and when it cannot start\n"
           "(no display, a host window that cannot be used). Ended by SIGTERM, SIGINT or SIGHUP, it ends by\n"
           "that signal.\n"
           "\n"
           "The six pictures are read from Screenshots/ in the current folder, or else from the program's\n"
           "data folder (../share/zerod beside an installed program).\n";
}
