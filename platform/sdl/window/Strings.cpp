// Strings.cpp — the string helpers of the window services.
#include <cstring>

#include <windows.h>

int lstrlenA(LPCSTR sz)
{
    // A null string counts as length 0.
    return sz ? static_cast<int>(std::strlen(sz)) : 0;
}

LPSTR lstrcpyA(LPSTR szDest, LPCSTR szSource)
{
    if (!szDest || !szSource)
        return nullptr;
    // The caller must provide room for all of szSource plus its terminator.
    return std::strcpy(szDest, szSource);
}

LPSTR lstrcpynA(LPSTR szDest, LPCSTR szSource, int iMaxLength)
{
    if (!szDest || !szSource || iMaxLength <= 0)
        return nullptr;
    int i = 0;
    // iMaxLength counts the terminator: with 4, "abcdef" is cut to "abc"; with 1, only the
    // terminator is written.
    for (; i < iMaxLength - 1 && szSource[i] != '\0'; ++i)
        szDest[i] = szSource[i];
    szDest[i] = '\0';
    return szDest;
}
