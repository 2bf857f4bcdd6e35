// PlatformEntry.h — the entry's contract: what a backend's own main tells the layer before WinMain runs, asks of
// it afterwards, and has it find on disk. A backend whose entry is the system's (win32) needs none of it.
#pragma once

#include <string>
#include <vector>

// With TRUE, the program's screen is shown in an ordinary window of the desktop at the screen's own size (a
// display-mode change neither covers the monitors nor takes the input), for trying the program out. Call
// before the program's window is created; a host's window, when one is named, comes first.
void PlatformUseOrdinaryWindow(bool bOrdinary);

// True when the layer refused the program's window class or its first window for a reason of its own: no
// display could be opened, the host's window cannot be used, SDL could not make the window. WinMain reports
// such a start with its own code (0); the entry turns it into a failure of the process.
bool PlatformStartRefused();

// The JPEG files (named .jpg, .jpeg, .jpe or .jfif, in any case) in the folder szPath and the folders below it,
// sorted; hidden files and folders (named from a dot), folders reached through links and folders that cannot be
// read are left out. A file given for szPath stands for the folder it lies in, as a file chooser gives. False,
// with *psError saying why in one line, when the folder cannot be read or holds no JPEG file.
bool PlatformFindJpegFiles(const char* szPath, std::vector<std::string>* pvFiles, std::string* psError);

// The program's data folder, which holds the folder named szMarker: szFromProgram (a relative path, such as
// "../share/zerod") from the folder the running program lies in, when that holds szMarker; otherwise, for a
// program that lies in its build folder szBuildFolder, its source folder szSourceFolder. Empty when neither
// holds szMarker (the build and source folders may be null).
std::string PlatformFindDataFolder(const char* szMarker, const char* szFromProgram, const char* szBuildFolder,
                                   const char* szSourceFolder);

// A relative name of a file opened for reading (only to read: nothing is ever written there) that the current
// folder has nothing of is then looked for in sFolder. The current folder always comes first; empty: nowhere else.
void PlatformUseDataFolder(const std::string& sFolder);
