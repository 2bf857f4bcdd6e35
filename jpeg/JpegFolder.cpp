// JpegFolder.cpp — the list of the picture folder's JPEG files, kept from the entry to the saver's start.
#include "jpeg/JpegFolder.h"

namespace {
std::vector<std::string>& Files()
{
    static std::vector<std::string> s_vFiles;
    return s_vFiles;
}
} // namespace

void JpegFolder::Use(const std::vector<std::string>& vFiles)
{
    Files() = vFiles;
}

bool JpegFolder::IsInUse()
{
    return !Files().empty();
}

size_t JpegFolder::GetCount()
{
    return Files().size();
}

const char* JpegFolder::GetFile(size_t i)
{
    return i < Files().size() ? Files()[i].c_str() : nullptr;
}
