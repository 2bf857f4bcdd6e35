// crash_mode.cpp — wine_crash_mode.exe: a program with the saver's display-mode keeping that switches the display
// to 800 x 600, as the saver does, and then crashes (an access violation nobody handles).
#include <windows.h>

#include "platform/win32/DisplayModeKeeper.h"

int main()
{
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
