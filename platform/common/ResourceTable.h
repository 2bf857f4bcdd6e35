// ResourceTable.h — the table of resources embedded into the program (cmake/EmbedResources.cmake writes it for
// every backend without a resource compiler of its own), as a backend's resource and icon code reads it.
#pragma once

#include <cstddef>
#include <cstdint>

// One embedded resource. The build writes these records (32 bytes each) into the section "zerod_resources" of
// every resource library linked into the program; the linker gathers them into one array.
struct ResourceEntry {
    uint32_t uiId;
    uint32_t uiType;             // the number of RT_CURSOR, RT_BITMAP or RT_ICON
    const unsigned char* pBegin; // the file's bytes
    const unsigned char* pEnd;
    int32_t iHotX; // a cursor's hot spot
    int32_t iHotY;
};
static_assert(sizeof(ResourceEntry) == 32, "the generated table lays out 32-byte records");

// The resource of that id and type, or null; the backend that reads the table defines it. A bitmap resource is found
// only if its file is a BMP in the packed form that callers rely on.
const ResourceEntry* ResourceFindEntry(unsigned uiId, unsigned uiType);
