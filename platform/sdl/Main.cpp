// Main.cpp — the program's main: hands a host's window to the platform and the command line, without the
// program's name, to WinMain.
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/sdl/host/HostWindow.h"
#include <windows.h>
#include "engine/Entry.h"

int main(int argc, char** argv)
{
    // Screen-saver hosts name the window to draw into with --window-id ID (or -window-id, or =ID); a name
    // without its value is passed on as empty, so that the start fails and says why.
    const char* szWindowId = NULL;
    for (int i = 1; i < argc && szWindowId == NULL; ++i) {
        const char* szArg = argv[i];
        if (std::strncmp(szArg, "--", 2) == 0)
            ++szArg;
        if (std::strcmp(szArg, "-window-id") == 0)
            szWindowId = i + 1 < argc ? argv[i + 1] : "";
        else if (std::strncmp(szArg, "-window-id=", 11) == 0)
            szWindowId = szArg + 11;
    }
    PlatformUseHostWindow(szWindowId);

    // The arguments joined by single blanks, as the argument string of the screen-saver starter.
    std::string sArgs;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            sArgs += ' ';
        sArgs += argv[i];
    }
    return WinMain(GetModuleHandleA(NULL), NULL, sArgs.data(), SW_SHOWDEFAULT);
}
