// DataFolder.cpp — the program's data folder: found beside the program (installed, or where it was built), and
// where relative names of files to read are looked for when the current folder has none of that name.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/common/PlatformEntry.h"
#include "platform/sdl/internal/DataFolder.h"

namespace {
std::string g_sDataFolder; // empty: relative names are looked for in the current folder only

bool IsFolder(const std::string& sPath)
{
    struct stat st;
    return stat(sPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The real path of sPath (links resolved), or empty.
std::string RealPath(const std::string& sPath)
{
    char* szReal = realpath(sPath.c_str(), nullptr);
    if (!szReal)
        return "";
    std::string sReal = szReal;
    std::free(szReal);
    return sReal;
}

// The folder the running program lies in, its links resolved, or empty.
std::string ProgramFolder()
{
    std::string sProgram = RealPath("/proc/self/exe");
    size_t uSlash = sProgram.rfind('/');
    return uSlash == std::string::npos ? "" : sProgram.substr(0, uSlash);
}
} // namespace

std::string PlatformFindDataFolder(const char* szMarker, const char* szFromProgram, const char* szBuildFolder,
                                   const char* szSourceFolder)
{
    const std::string sProgramFolder = ProgramFolder();
    if (sProgramFolder.empty())
        return "";
    const std::string sMarker = szMarker ? szMarker : "";
    if (szFromProgram && szFromProgram[0]) {
        std::string sInstalled = RealPath(sProgramFolder + "/" + szFromProgram);
        if (!sInstalled.empty() && IsFolder(sInstalled + "/" + sMarker))
            return sInstalled;
    }
    // Run where it was built: the pictures are the repository's own. Only there: an installed program never
    // reads the tree it was built from.
    if (szBuildFolder && szSourceFolder && RealPath(szBuildFolder) == sProgramFolder) {
        std::string sSource = RealPath(szSourceFolder);
        if (!sSource.empty() && IsFolder(sSource + "/" + sMarker))
            return sSource;
    }
    return "";
}

void PlatformUseDataFolder(const std::string& sFolder)
{
    g_sDataFolder = sFolder;
}

std::string DataFolderFind(const std::string& sPath)
{
    if (g_sDataFolder.empty() || sPath.empty() || sPath[0] == '/')
        return "";
    struct stat st;
    if (lstat(sPath.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR))
        return ""; // the current folder has something of that name: it comes first, whatever it is
    std::string sThere = g_sDataFolder + "/" + sPath;
    return lstat(sThere.c_str(), &st) == 0 ? sThere : "";
}
