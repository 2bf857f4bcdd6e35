// GdiObjects.cpp — the registry of drawing objects, the pool of contexts, and the round of idle releases.
#include <unordered_map>
#include <vector>

#include "platform/sdl/internal/GdiObjects.h"
#include <windows.h>

namespace {

std::unordered_map<const void*, GdiKind>& Registry()
{
    // Never destroyed: objects the program still holds at exit (the window class's icons, say) stay
    // reachable through it instead of being orphaned by static destruction.
    static std::unordered_map<const void*, GdiKind>* s_pmapObjects = new std::unordered_map<const void*, GdiKind>;
    return *s_pmapObjects;
}

// The object of each kind found last: a frame looks up the same few handles again and again. An entry is
// dropped when its object leaves the registry, so it always names a live object of its kind.
const void* s_apLastFound[GDI_KINDS] = {};

// Contexts waiting to be used again; a few at a time are ever alive.
constexpr size_t DC_POOL_SIZE = 64;
std::vector<GdiDc*>& DcPool()
{
    static std::vector<GdiDc*> s_vPool;
    return s_vPool;
}

} // namespace

void GdiRegister(GdiObject* pObject)
{
    Registry()[pObject] = pObject->kind;
}

void GdiUnregister(GdiObject* pObject)
{
    for (const void*& pLast : s_apLastFound)
        if (pLast == pObject)
            pLast = nullptr;
    Registry().erase(pObject);
}

GdiObject* GdiLookup(const void* hHandle, GdiKind kind)
{
    if (hHandle == nullptr)
        return nullptr;
    const void*& pLast = s_apLastFound[static_cast<int>(kind)];
    if (hHandle != pLast) {
        const auto& mapObjects = Registry();
        auto it = mapObjects.find(hHandle);
        if (it == mapObjects.end() || it->second != kind)
            return nullptr;
        pLast = hHandle;
    }
    return static_cast<GdiObject*>(const_cast<void*>(hHandle));
}

GdiDc* GdiNewDc()
{
    std::vector<GdiDc*>& vPool = DcPool();
    GdiDc* pDc = nullptr;
    if (vPool.empty()) {
        pDc = new GdiDc;
        vPool.reserve(DC_POOL_SIZE);
    } else {
        pDc = vPool.back();
        vPool.pop_back();
        *pDc = GdiDc();
    }
    GdiRegister(pDc);
    return pDc;
}

void GdiFreeDc(GdiDc* pDc)
{
    // The registry keeps its entry, marked as no context, so that the next use of the pooled context does not
    // have to allocate one.
    for (const void*& pLast : s_apLastFound)
        if (pLast == pDc)
            pLast = nullptr;
    std::vector<GdiDc*>& vPool = DcPool();
    if (vPool.size() < DC_POOL_SIZE) {
        Registry()[pDc] = GdiKind::Free;
        vPool.push_back(pDc);
    } else {
        Registry().erase(pDc);
        delete pDc;
    }
}

namespace {
uint64_t g_uRound = 1;
}

uint64_t GdiRound()
{
    return g_uRound;
}

void GdiNextRound()
{
    ++g_uRound;
}
