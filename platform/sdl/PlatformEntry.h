// PlatformEntry.h — what the Linux entry tells the layer before WinMain runs, and asks of it afterwards.
#pragma once

// With TRUE, the program's screen is shown in an ordinary window of the desktop at the screen's own size (a
// display-mode change neither covers the monitors nor takes the input), for trying the program out. Call
// before the program's window is created; a host's window, when one is named, comes first.
void PlatformUseOrdinaryWindow(bool bOrdinary);

// True when the layer refused the program's window class or its first window for a reason of its own: no
// display could be opened, the host's window cannot be used, SDL could not make the window. WinMain reports
// such a start with its own code (0); the entry turns it into a failure of the process.
bool PlatformStartRefused();
