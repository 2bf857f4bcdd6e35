// Main.cpp — the Windows entry: finds the pictures, watches for the saver's window to cover the other monitors,
// runs WinMain with the argument string and show command that Windows passes, and gives the screen back.
#include "engine/Entry.h"
#include "platform/win32/ArgumentString.h"
#include "platform/win32/DisplayModeKeeper.h"
#include "platform/win32/MonitorCovers.h"
#include "platform/win32/PictureFolder.h"
#include <windows.h>

int main()
{
    UsePictureFolder();
    RememberDisplayMode();
    WatchForSaverWindow();
    // WinMain may change the argument string; it gets a copy of its own.
    static char szArguments[32768];
    lstrcpynA(szArguments, ArgumentString(GetCommandLineA()), sizeof szArguments);
    int iCode = WinMain(GetModuleHandleA(nullptr), nullptr, szArguments, StartupShowCommand());
    CloseSaverWindows();
    GiveBackDisplayMode();
    return iCode;
}
