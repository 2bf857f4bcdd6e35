// Files.cpp — file handles over the C library: opening (paths written the Windows way), reading, seeking, closing.
#include <cstdio>
#include <string>
#include <unordered_set>

#include <windows.h>
#include "platform/sdl/internal/ThreadBoxes.h"

namespace {

struct FileRecord {
    std::FILE* pFile = nullptr;
    bool bRead = false;
};

std::unordered_set<const void*>& OpenFiles()
{
    static std::unordered_set<const void*> s_setFiles;
    return s_setFiles;
}

FileRecord* LookupFile(HANDLE hFile)
{
    if (hFile == nullptr || hFile == INVALID_HANDLE_VALUE || OpenFiles().count(hFile) == 0)
        return nullptr;
    return static_cast<FileRecord*>(hFile);
}

}  // namespace

std::FILE* PlatformOpenFile(LPCSTR szFileName, const char* szMode)
{
    if (szFileName == nullptr || szMode == nullptr)
        return nullptr;
    // The program writes its relative file names with '\\' between folders; here the separator is '/'.
    std::string sPath(szFileName);
    if (sPath[0] != '/')
        for (char& c : sPath)
            if (c == '\\')
                c = '/';
    return std::fopen(sPath.c_str(), szMode);
}

HANDLE CreateFileA(LPCSTR szFileName, DWORD dwAccess, DWORD, void*, DWORD dwCreation, DWORD, HANDLE)
{
    if (szFileName == nullptr || szFileName[0] == '\0')
        return INVALID_HANDLE_VALUE;
    const char* szMode = nullptr;
    if (dwCreation == OPEN_EXISTING && dwAccess == GENERIC_READ)
        szMode = "rb";
    else if (dwCreation == OPEN_EXISTING && dwAccess == (GENERIC_READ | GENERIC_WRITE))
        szMode = "r+b";
    else if (dwCreation == CREATE_ALWAYS && (dwAccess & GENERIC_WRITE) != 0)
        szMode = (dwAccess & GENERIC_READ) != 0 ? "w+b" : "wb";
    if (szMode == nullptr)
        return INVALID_HANDLE_VALUE;
    std::FILE* pFile = PlatformOpenFile(szFileName, szMode);
    if (pFile == nullptr)
        return INVALID_HANDLE_VALUE;
    FileRecord* pRecord = new FileRecord;
    pRecord->pFile = pFile;
    pRecord->bRead = (dwAccess & GENERIC_READ) != 0;
    OpenFiles().insert(pRecord);
    return pRecord;
}

BOOL ReadFile(HANDLE hFile, void* pBuffer, DWORD cbToRead, DWORD* pcbRead, void*)
{
    if (pcbRead != nullptr)
        *pcbRead = 0;
    FileRecord* pRecord = LookupFile(hFile);
    if (pRecord == nullptr || !pRecord->bRead || (pBuffer == nullptr && cbToRead != 0))
        return FALSE;
    // Reading at the end of the file succeeds with fewer bytes, or none.
    const size_t cbRead = cbToRead == 0 ? 0 : std::fread(pBuffer, 1, cbToRead, pRecord->pFile);
    if (cbRead < cbToRead && std::ferror(pRecord->pFile)) {
        std::clearerr(pRecord->pFile);
        return FALSE;
    }
    if (pcbRead != nullptr)
        *pcbRead = static_cast<DWORD>(cbRead);
    return TRUE;
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistance, LONG* plDistanceHigh, DWORD dwMethod)
{
    FileRecord* pRecord = LookupFile(hFile);
    if (pRecord == nullptr || dwMethod > FILE_END)
        return INVALID_SET_FILE_POINTER;
    // With a high part the distance is 64 bits, signed; without it the 32-bit distance is signed.
    int64_t iDistance = lDistance;
    if (plDistanceHigh != nullptr)
        iDistance = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*plDistanceHigh)) << 32) |
                                         static_cast<uint32_t>(lDistance));
    const long iNow = std::ftell(pRecord->pFile);
    if (iNow < 0)
        return INVALID_SET_FILE_POINTER;
    int64_t iStart = 0;
    if (dwMethod == FILE_CURRENT) {
        iStart = iNow;
    } else if (dwMethod == FILE_END) {
        if (std::fseek(pRecord->pFile, 0, SEEK_END) != 0)
            return INVALID_SET_FILE_POINTER;
        iStart = std::ftell(pRecord->pFile);
        std::fseek(pRecord->pFile, iNow, SEEK_SET);
    }
    const int64_t iTarget = iStart + iDistance;
    if (iStart < 0 || iTarget < 0)
        return INVALID_SET_FILE_POINTER;  // before the start: the position stays where it was
    if (std::fseek(pRecord->pFile, static_cast<long>(iTarget), SEEK_SET) != 0)
        return INVALID_SET_FILE_POINTER;
    if (plDistanceHigh != nullptr)
        *plDistanceHigh = static_cast<LONG>(static_cast<uint64_t>(iTarget) >> 32);
    return static_cast<DWORD>(iTarget);
}

BOOL CloseHandle(HANDLE hObject)
{
    if (ThreadsCloseHandle(hObject))
        return TRUE;
    FileRecord* pRecord = LookupFile(hObject);
    if (pRecord == nullptr)
        return FALSE;
    std::fclose(pRecord->pFile);
    OpenFiles().erase(pRecord);
    delete pRecord;
    return TRUE;
}
