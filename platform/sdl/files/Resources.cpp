// Resources.cpp — the program's embedded resources: finding, loading and sizing them, and the module handle.
#include <cstring>

#include "platform/common/ResourceTable.h"
#include "platform/sdl/internal/GdiObjects.h"
#include <windows.h>

// Bounds of the gathered table; weak, so that a program without any resource library sees an empty table.
extern "C" {
extern const ResourceEntry __start_zerod_resources[] __attribute__((weak, visibility("hidden")));
extern const ResourceEntry __stop_zerod_resources[] __attribute__((weak, visibility("hidden")));
}

namespace {

struct ModuleRecord {
    int iUnused;
};
ModuleRecord g_module = {0};

const ResourceEntry* TableBegin()
{
    return __start_zerod_resources;
}
const ResourceEntry* TableEnd()
{
    return __stop_zerod_resources;
}

bool IsTableEntry(const void* p)
{
    const ResourceEntry* pEntry = static_cast<const ResourceEntry*>(p);
    const ResourceEntry* pBegin = TableBegin();
    const ResourceEntry* pEnd = TableEnd();
    if (pBegin == nullptr || pEnd == nullptr || pEntry < pBegin || pEntry >= pEnd)
        return false;
    return (reinterpret_cast<uintptr_t>(pEntry) - reinterpret_cast<uintptr_t>(pBegin)) % sizeof(ResourceEntry) == 0;
}

size_t EntrySize(const ResourceEntry& entry)
{
    return static_cast<size_t>(entry.pEnd - entry.pBegin);
}

// A bitmap resource must read as a packed 24-bit bottom-up DIB with biSizeImage covering its rows.
bool IsPackedBitmapFile(const ResourceEntry& entry)
{
    const size_t cbFile = EntrySize(entry);
    if (cbFile < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPFILEHEADER fileHeader;
    BITMAPINFOHEADER header;
    std::memcpy(&fileHeader, entry.pBegin, sizeof fileHeader);
    std::memcpy(&header, entry.pBegin + sizeof fileHeader, sizeof header);
    if (fileHeader.bfType != 0x4D42 || fileHeader.bfOffBits != sizeof fileHeader + sizeof header)
        return false;
    if (header.biSize != sizeof header || header.biBitCount != 24 || header.biCompression != BI_RGB ||
        header.biClrUsed != 0 || header.biWidth <= 0 || header.biHeight <= 0 || header.biWidth > 16384 ||
        header.biHeight > 16384)
        return false;
    const size_t cbRows = ((static_cast<size_t>(header.biWidth) * 24 + 31) / 32) * 4 * header.biHeight;
    return header.biSizeImage >= cbRows && header.biSizeImage <= cbFile - fileHeader.bfOffBits;
}

} // namespace

const ResourceEntry* ResourceFindEntry(unsigned uiId, unsigned uiType)
{
    for (const ResourceEntry* p = TableBegin(); p != nullptr && p < TableEnd(); ++p) {
        if (p->uiId != uiId || p->uiType != uiType)
            continue;
        if (uiType == reinterpret_cast<uintptr_t>(RT_BITMAP) && !IsPackedBitmapFile(*p))
            return nullptr;
        return p;
    }
    return nullptr;
}

HMODULE GetModuleHandleA(LPCSTR szModule)
{
    // Only the program itself is a module here.
    return szModule == nullptr ? reinterpret_cast<HMODULE>(&g_module) : nullptr;
}

HRSRC FindResourceA(HMODULE, LPCSTR szName, LPCSTR szType)
{
    // The program's resources are numbered; a resource named by a string is never found.
    if (szName == nullptr || szType == nullptr || !IS_INTRESOURCE(szName) || !IS_INTRESOURCE(szType))
        return nullptr;
    const ResourceEntry* pEntry = ResourceFindEntry(static_cast<unsigned>(reinterpret_cast<uintptr_t>(szName)),
                                                    static_cast<unsigned>(reinterpret_cast<uintptr_t>(szType)));
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(pEntry));
}

// A bitmap resource's data starts after the BMP file header: the packed DIB. Others are the whole file.
static size_t DataOffset(const ResourceEntry& entry)
{
    return entry.uiType == reinterpret_cast<uintptr_t>(RT_BITMAP) ? sizeof(BITMAPFILEHEADER) : 0;
}

HGLOBAL LoadResource(HMODULE, HRSRC hResource)
{
    if (!IsTableEntry(hResource))
        return nullptr;
    const ResourceEntry& entry = *reinterpret_cast<const ResourceEntry*>(hResource);
    return const_cast<unsigned char*>(entry.pBegin + DataOffset(entry));
}

LPVOID LockResource(HGLOBAL hData)
{
    return hData;
}

DWORD SizeofResource(HMODULE, HRSRC hResource)
{
    if (!IsTableEntry(hResource))
        return 0;
    const ResourceEntry& entry = *reinterpret_cast<const ResourceEntry*>(hResource);
    return static_cast<DWORD>(EntrySize(entry) - DataOffset(entry));
}

// The data stays where it is, readable through the pointer LockResource gave; its pages go back to the system
// and are read again from the program file if touched. A large DIB section filled from a bitmap's pixels keeps
// those instead of its own copy. Like its namesake, it returns FALSE.
BOOL FreeResource(HGLOBAL hData)
{
    // The embedded data is read in the parts a picture needs and given back after: a read brings in that page
    // alone, not its neighbours as well, which would then stay with the process.
    static const bool bReadAlone = [] {
        for (const ResourceEntry* p = TableBegin(); p != nullptr && p < TableEnd(); ++p)
            GdiReadEmbeddedPagesAlone(p->pBegin, EntrySize(*p));
        return true;
    }();
    (void)bReadAlone;
    for (const ResourceEntry* p = TableBegin(); p != nullptr && p < TableEnd(); ++p) {
        if (p->pBegin + DataOffset(*p) != hData)
            continue;
        if (p->uiType == reinterpret_cast<uintptr_t>(RT_BITMAP) && IsPackedBitmapFile(*p)) {
            BITMAPINFOHEADER header;
            std::memcpy(&header, p->pBegin + sizeof(BITMAPFILEHEADER), sizeof header);
            GdiAdoptEmbeddedPixels(p->pBegin + sizeof(BITMAPFILEHEADER) + header.biSize, header.biSizeImage);
        }
        GdiDropEmbeddedPages(p->pBegin, EntrySize(*p));
        break;
    }
    return FALSE;
}
