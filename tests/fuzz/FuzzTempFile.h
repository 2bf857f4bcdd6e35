// FuzzTempFile.h — the one temporary file a fuzz target writes each input to, since the readers take file names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

// A path in the temporary folder unique to this process, removed when the process ends.
inline std::string& FuzzTempPath()
{
    static std::string s_sPath = [] {
        const char* szDir = std::getenv("TMPDIR");
        std::string sPath = std::string(szDir && *szDir ? szDir : "/tmp") + "/zerod_fuzz_" + std::to_string(getpid());
        return sPath;
    }();
    return s_sPath;
}

inline void RemoveFuzzTempFile()
{
    std::remove(FuzzTempPath().c_str());
}

// Writes the input to the temporary file; false if it cannot (the run is then skipped).
inline bool WriteFuzzTempFile(const uint8_t* pData, size_t cbData)
{
    FILE* pFile = std::fopen(FuzzTempPath().c_str(), "wb");
    if (pFile == nullptr)
        return false;
    bool bOk = cbData == 0 || std::fwrite(pData, 1, cbData, pFile) == cbData;
    return std::fclose(pFile) == 0 && bOk;
}
