// JpegFolder.h — the JPEG files of the picture folder that the user named, which the saver's photographs come from.
#pragma once

#include <string>
#include <vector>

// Filled once by the program's entry, before the saver starts; empty (not in use) unless a folder was named.
class JpegFolder {
public:
    // Every JPEG file found in the folder and below it. An empty list puts the folder out of use.
    static void Use(const std::vector<std::string>& vFiles);
    static bool IsInUse();
    static size_t GetCount();
    // The path of file i (0 to GetCount() - 1), as found; null past the end.
    static const char* GetFile(size_t i);
};
