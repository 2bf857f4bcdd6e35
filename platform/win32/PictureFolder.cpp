// PictureFolder.cpp — the Screenshots folder of the current folder, or else of the program's own folder.
#include "platform/win32/PictureFolder.h"

#include <cstring>

#include <windows.h>

namespace {
const char kPictureFolder[] = "Screenshots";

bool HoldsPictureFolder(const char* szFolder)
{
    char szPath[MAX_PATH];
    size_t uFolder = std::strlen(szFolder);
    if (uFolder + sizeof kPictureFolder > sizeof szPath)
        return false;
    std::memcpy(szPath, szFolder, uFolder);
    std::memcpy(szPath + uFolder, kPictureFolder, sizeof kPictureFolder);
    DWORD dwAttributes = GetFileAttributesA(szPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The folder that holds szProgram, with its final backslash; empty when it names none.
void ProgramFolder(const char* szProgram, char* szFolder, unsigned long uSize)
{
    if (uSize == 0)
        return;
    szFolder[0] = '\0';
    const char* pSlash = std::strrchr(szProgram, '\\');
    const char* pForward = std::strrchr(szProgram, '/');
    if (pForward != nullptr && (pSlash == nullptr || pForward > pSlash))
        pSlash = pForward;
    if (pSlash == nullptr)
        return;
    size_t uLength = static_cast<size_t>(pSlash - szProgram) + 1;
    if (uLength >= uSize)
        return;
    std::memcpy(szFolder, szProgram, uLength);
    szFolder[uLength] = '\0';
}
} // namespace

bool UsePictureFolder()
{
    if (HoldsPictureFolder(""))
        return true;
    char szProgram[MAX_PATH];
    DWORD dwLength = GetModuleFileNameA(nullptr, szProgram, sizeof szProgram);
    // A name that filled the buffer may have been cut short: it names no folder to trust.
    if (dwLength == 0 || dwLength >= sizeof szProgram)
        return false;
    char szFolder[MAX_PATH];
    ProgramFolder(szProgram, szFolder, sizeof szFolder);
    if (szFolder[0] == '\0' || !HoldsPictureFolder(szFolder))
        return false;
    return SetCurrentDirectoryA(szFolder) != 0;
}
