// Files.cpp — file handles over the C library: opening (paths written the Windows way, regular files only),
// reading, writing, seeking, closing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <unordered_set>

#include "platform/sdl/internal/DataFolder.h"
#include <windows.h>

namespace {

struct FileRecord {
    std::FILE* pFile = nullptr;
    bool bRead = false;
    bool bWrite = false;
};

// The open handles.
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

// The program writes its relative file names with '\\' between folders; here the separator is '/'.
std::string NativePath(LPCSTR szFileName)
{
    std::string sPath(szFileName);
    if (!sPath.empty() && sPath[0] != '/')
        for (char& c : sPath)
            if (c == '\\')
                c = '/';
    return sPath;
}

// Opens a regular file, or nothing. A FIFO would make open wait for its other end, and a directory or a device
// is no file to read a picture from; O_NONBLOCK lets the check see what the path names without waiting, and
// O_TRUNC waits for the check so that nothing but a regular file is ever emptied.
std::FILE* OpenRegularFile(const std::string& sPath, int iFlags, bool bTruncate, const char* szMode)
{
    const int fd = open(sPath.c_str(), iFlags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (bTruncate && ftruncate(fd, 0) != 0) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    std::FILE* pFile = fdopen(fd, szMode);
    if (pFile == nullptr)
        close(fd);
    return pFile;
}

} // namespace

// Opens an existing file (OPEN_EXISTING) or an empty one (CREATE_ALWAYS), for reading, writing or both. What is
// not a regular file (a directory, a FIFO, a device) cannot be opened, and finding that out never waits.
HANDLE CreateFileA(LPCSTR szFileName, DWORD dwAccess, DWORD, void*, DWORD dwCreation, DWORD, HANDLE)
{
    if (szFileName == nullptr || szFileName[0] == '\0')
        return INVALID_HANDLE_VALUE;
    const bool bRead = (dwAccess & GENERIC_READ) != 0, bWrite = (dwAccess & GENERIC_WRITE) != 0;
    if ((dwCreation != OPEN_EXISTING && dwCreation != CREATE_ALWAYS) || (!bRead && !bWrite) ||
        (dwCreation == CREATE_ALWAYS && !bWrite))
        return INVALID_HANDLE_VALUE;
    const int iAccess = bRead && bWrite ? O_RDWR : bWrite ? O_WRONLY : O_RDONLY;
    const bool bCreate = dwCreation == CREATE_ALWAYS;
    const char* szMode = bRead && bWrite ? "r+b" : bWrite ? "wb" : "rb"; // fdopen truncates nothing
    std::string sPath = NativePath(szFileName);
    // A file only read that the current folder lacks may be one of the program's own, in its data folder.
    if (!bWrite) {
        std::string sInData = DataFolderFind(sPath);
        if (!sInData.empty())
            sPath = sInData;
    }
    std::FILE* pFile = OpenRegularFile(sPath, iAccess | (bCreate ? O_CREAT : 0), bCreate, szMode);
    if (pFile == nullptr)
        return INVALID_HANDLE_VALUE;
    FileRecord* pRecord = new FileRecord;
    pRecord->pFile = pFile;
    pRecord->bRead = bRead;
    pRecord->bWrite = bWrite;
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

BOOL WriteFile(HANDLE hFile, const void* pBuffer, DWORD cbToWrite, DWORD* pcbWritten, void*)
{
    if (pcbWritten != nullptr)
        *pcbWritten = 0;
    FileRecord* pRecord = LookupFile(hFile);
    if (pRecord == nullptr || !pRecord->bWrite || (pBuffer == nullptr && cbToWrite != 0))
        return FALSE;
    // Flushed at once, as the system's own call hands the bytes over: a full disk fails this call, not the close.
    const size_t cbWritten = cbToWrite == 0 ? 0 : std::fwrite(pBuffer, 1, cbToWrite, pRecord->pFile);
    const bool bFlushed = std::fflush(pRecord->pFile) == 0;
    if (pcbWritten != nullptr)
        *pcbWritten = static_cast<DWORD>(cbWritten);
    if (cbWritten < cbToWrite || !bFlushed) {
        std::clearerr(pRecord->pFile);
        return FALSE;
    }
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
        return INVALID_SET_FILE_POINTER; // before the start: the position stays where it was
    if (std::fseek(pRecord->pFile, static_cast<long>(iTarget), SEEK_SET) != 0)
        return INVALID_SET_FILE_POINTER;
    if (plDistanceHigh != nullptr)
        *plDistanceHigh = static_cast<LONG>(static_cast<uint64_t>(iTarget) >> 32);
    return static_cast<DWORD>(iTarget);
}

BOOL CloseHandle(HANDLE hObject)
{
    FileRecord* pRecord = LookupFile(hObject);
    if (pRecord == nullptr)
        return FALSE;
    OpenFiles().erase(pRecord);
    std::fclose(pRecord->pFile);
    delete pRecord;
    return TRUE;
}
