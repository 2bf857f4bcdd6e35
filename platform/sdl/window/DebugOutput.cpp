// DebugOutput.cpp — the program's debugging output, written to standard error.
#include <cstdio>

#include <windows.h>

void OutputDebugStringA(LPCSTR szText)
{
    // A standard error that nobody reads (or that is closed) must never end the program: a failed write is
    // dropped, and SIGPIPE is ignored by the layer.
    if (szText != nullptr && std::fputs(szText, stderr) >= 0)
        std::fflush(stderr);
}
