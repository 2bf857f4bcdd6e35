// Entry.h — the program's entry: the three screen-saver modes and the frame loop.
#pragma once

#include <windows.h>

// Runs the program for its argument string (the command line without the program's name): "p" as second
// character previews (exit 1), "c" shows the configure box (exit 1), anything else runs the saver and returns
// the quit message's code.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR szCmdLine, int iCmdShow);
