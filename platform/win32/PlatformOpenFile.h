// PlatformOpenFile.h — the layer's fopen for the program's own file names, declared for the Windows build.
#pragma once

#include <cstdio>

#include <windows.h>

// fopen: Windows reads '\' and '/' in a path alike.
std::FILE* PlatformOpenFile(LPCSTR szFileName, const char* szMode);
