// crash_mode.cpp — wine_crash_mode.exe: a program with the saver's display-mode keeping that switches the display
// to 800 x 600, as the saver does, and then crashes (an access violation nobody handles). The crash report it
// hands on to is this program's own: it ends the process with code 99, so no debugger is started.
#include <windows.h>

#include "platform/win32/DisplayModeKeeper.h"

namespace {
LONG WINAPI EndWith99(EXCEPTION_POINTERS*)
{
    TerminateProcess(GetCurrentProcess(), 99);
    return EXCEPTION_EXECUTE_HANDLER;
}
} // namespace

int main()
{
    SetUnhandledExceptionFilter(EndWith99);
    RememberDisplayMode();
    DEVMODEA dm = {};
    dm.dmSize = sizeof dm;
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &dm))
        return 3;
    dm.dmPelsWidth = 800;
    dm.dmPelsHeight = 600;
    if (ChangeDisplaySettingsA(&dm, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL)
        return 4;
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    return 0;
}
