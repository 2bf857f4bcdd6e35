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
                line.iAction = CommandLine::CL_REFUSE;
                line.sError = "--images needs a folder";
                return line;
            }
            line.bImages = true;
            line.sImages = sValue;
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
           "  --images DIR             take the six photographs from the JPEG files in DIR and below,\n"
           "                           chosen at random at each start and fitted to the screen\n"
           "  -h, --help               print this text and exit\n"
           "  --version                print the version and exit\n"
           "\n"
           "Mode: the second character of what is left picks it, as screen-saver starters pass it:\n"
           "  /p 1234, -p              preview: does nothing, exit code 1\n"
           "  /c, /c:1234              configure: a box says there is nothing to set, exit code 1\n"
           "  /s, anything else, none  the saver over every monitor; a key, a click or moving the mouse ends it\n"
           "\n"
           "Exit code: 0 when the saver ends; 1 in preview and configure mode, and when it cannot start\n"
           "(no display, a host window that cannot be used, an option without its value, an unreadable\n"
           "picture folder).\n";
}
