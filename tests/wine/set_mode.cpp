// set_mode.cpp — wine_set_mode.exe WIDTH HEIGHT: makes a temporary change of the primary display's mode, as a
// full-screen program would, and ends without undoing it (Wine keeps it). Exit code: ChangeDisplaySettingsA's.
#include <cstdlib>

#include <windows.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    DEVMODEA dm = {};
    dm.dmSize = sizeof dm;
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &dm))
        return 3;
    dm.dmPelsWidth = static_cast<DWORD>(std::atoi(argv[1]));
    dm.dmPelsHeight = static_cast<DWORD>(std::atoi(argv[2]));
    dm.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    return static_cast<int>(ChangeDisplaySettingsA(&dm, CDS_FULLSCREEN));
}
