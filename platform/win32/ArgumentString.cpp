// ArgumentString.cpp — the argument string and the show command that the Windows entry hands to WinMain.
#include "platform/win32/ArgumentString.h"

#include <windows.h>

namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}
} // namespace

const char* ArgumentString(const char* szCommandLine)
{
    if (szCommandLine == nullptr)
        return "";
    const char* p = szCommandLine;
    if (*p == '"') {
        // A quoted name ends at the closing quote; one that is never closed takes the whole line.
        ++p;
        while (*p != '\0' && *p != '"')
            ++p;
        if (*p == '"')
            ++p;
    } else {
        while (*p != '\0' && !IsBlank(*p))
            ++p;
    }
    while (IsBlank(*p))
        ++p;
    return p;
}

int StartupShowCommand()
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    GetStartupInfoA(&si);
    return (si.dwFlags & STARTF_USESHOWWINDOW) != 0 ? si.wShowWindow : SW_SHOWDEFAULT;
}
