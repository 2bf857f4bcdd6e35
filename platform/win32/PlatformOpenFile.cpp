// PlatformOpenFile.cpp — the layer's fopen on Windows, where the system reads the program's file names as given.
#include "platform/win32/PlatformOpenFile.h"

std::FILE* PlatformOpenFile(LPCSTR szFileName, const char* szMode) { return std::fopen(szFileName, szMode); }
