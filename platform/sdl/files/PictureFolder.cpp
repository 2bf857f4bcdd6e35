// PictureFolder.cpp — finding the JPEG files of the picture folder the user named, the folders below it included.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "platform/common/PlatformEntry.h"

namespace {
// Bounds on what one start reads, so that naming the root of a disk costs a moment, not minutes.
constexpr int kMaxDepth = 32;
constexpr size_t kMaxEntries = 200000;
constexpr size_t kMaxFiles = 100000;

// The folder's name as the line shows it, in quotes: control characters written as escapes, so that a name never
// breaks or colours the line that a terminal or a host's log shows.
std::string Quoted(const std::string& sName)
{
    std::string sQuoted = "\"";
    for (unsigned char c : sName) {
        if (c == '\n') {
            sQuoted += "\\n";
        } else if (c < 0x20 || c == 0x7f) {
            char szEscape[8];
            std::snprintf(szEscape, sizeof szEscape, "\\x%02x", c);
            sQuoted += szEscape;
        } else {
            sQuoted += static_cast<char>(c);
        }
    }
    return sQuoted + "\"";
}

bool IsJpegName(const char* szName)
{
    const char* szDot = std::strrchr(szName, '.');
    if (!szDot || szDot == szName)
        return false;
    for (const char* szExtension : {".jpg", ".jpeg", ".jpe", ".jfif"})
        if (strcasecmp(szDot, szExtension) == 0)
            return true;
    return false;
}

struct Walk {
    std::vector<std::string>* pvFiles;
    size_t uEntries = 0;
};

void Visit(const std::string& sFolder, int iDepth, Walk& walk)
{
    DIR* pDir = opendir(sFolder.c_str());
    if (!pDir)
        return;
    std::vector<std::string> vFolders;
    while (dirent* pEntry = readdir(pDir)) {
        if (++walk.uEntries > kMaxEntries || walk.pvFiles->size() >= kMaxFiles)
            break;
        if (pEntry->d_name[0] == '.')
            continue; // ".", "..", and what the user keeps hidden (thumbnail caches and the like)
        std::string sPath = sFolder + (sFolder.back() == '/' ? "" : "/") + pEntry->d_name;
        unsigned char uType = pEntry->d_type;
        if (uType == DT_UNKNOWN || uType == DT_LNK) {
            struct stat st;
            struct stat lst;
            if (stat(sPath.c_str(), &st) != 0 || lstat(sPath.c_str(), &lst) != 0)
                continue;
            // A link to a folder could lead back up the tree: only real folders are entered.
            uType = S_ISREG(st.st_mode) ? DT_REG : (S_ISDIR(st.st_mode) && !S_ISLNK(lst.st_mode) ? DT_DIR : DT_UNKNOWN);
        }
        if (uType == DT_DIR)
            vFolders.push_back(sPath);
        else if (uType == DT_REG && IsJpegName(pEntry->d_name))
            walk.pvFiles->push_back(sPath);
    }
    closedir(pDir);
    if (iDepth >= kMaxDepth)
        return;
    for (const std::string& sSub : vFolders)
        Visit(sSub, iDepth + 1, walk);
}
} // namespace

bool PlatformFindJpegFiles(const char* szPath, std::vector<std::string>* pvFiles, std::string* psError)
{
    pvFiles->clear();
    std::string sFolder = szPath ? szPath : "";
    struct stat st;
    if (sFolder.empty() || stat(sFolder.c_str(), &st) != 0) {
        *psError = "picture folder " + Quoted(sFolder) + ": " + std::strerror(sFolder.empty() ? ENOENT : errno);
        return false;
    }
    if (S_ISREG(st.st_mode)) {
        size_t uSlash = sFolder.rfind('/');
        sFolder = uSlash == std::string::npos ? "." : (uSlash == 0 ? "/" : sFolder.substr(0, uSlash));
    } else if (!S_ISDIR(st.st_mode)) {
        *psError = "picture folder " + Quoted(sFolder) + ": not a folder";
        return false;
    }
    while (sFolder.size() > 1 && sFolder.back() == '/')
        sFolder.pop_back();
    DIR* pTop = opendir(sFolder.c_str());
    if (!pTop) {
        *psError = "picture folder " + Quoted(sFolder) + ": " + std::strerror(errno);
        return false;
    }
    closedir(pTop);
    Walk walk;
    walk.pvFiles = pvFiles;
    Visit(sFolder, 0, walk);
    if (pvFiles->empty()) {
        *psError = "picture folder " + Quoted(sFolder) + ": no JPEG files in it or the folders below it (" +
                   std::to_string(kMaxDepth) + " levels at most)";
        return false;
    }
    std::sort(pvFiles->begin(), pvFiles->end());
    return true;
}
