// Threads.cpp — threads made by CreateThread, waited for with WaitForSingleObject; the message boxes they ask
// for are shown by the thread that waits for them, so that boxes come one at a time and in a known order.
#include <malloc.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>

#include "platform/sdl/internal/ThreadBoxes.h"
#include <windows.h>

namespace {

struct ThreadRecord {
    LPTHREAD_START_ROUTINE pfnStart = nullptr;
    LPVOID pParameter = nullptr;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    bool bEnded = false;
    bool bClosed = false; // the handle was closed before the thread ended: it shows its own boxes
    // A box the thread waits to have shown.
    bool bBoxAsked = false;
    bool bBoxAnswered = false;
    HWND hOwner = nullptr;
    std::string sText, sCaption;
    UINT uType = 0;
    int iAnswer = 0;
};

// The records of open handles; only the threads that make, wait for and close them touch it.
std::mutex g_mutexHandles;
std::unordered_set<const void*> g_setHandles;

thread_local ThreadRecord* t_pSelf = nullptr;

ThreadRecord* Lookup(HANDLE hObject)
{
    std::lock_guard<std::mutex> lock(g_mutexHandles);
    return g_setHandles.count(hObject) != 0 ? static_cast<ThreadRecord*>(hObject) : nullptr;
}

void Run(ThreadRecord* pRecord)
{
    t_pSelf = pRecord;
    pRecord->pfnStart(pRecord->pParameter);
    t_pSelf = nullptr;
    std::unique_lock<std::mutex> lock(pRecord->mutex);
    pRecord->bEnded = true;
    pRecord->changed.notify_all();
    if (pRecord->bClosed) {
        // Nobody holds the handle any more: the thread is the last to know its record.
        lock.unlock();
        pRecord->thread.detach();
        delete pRecord;
    }
}

} // namespace

HANDLE CreateThread(void*, size_t, LPTHREAD_START_ROUTINE pfnStart, LPVOID pParameter, DWORD dwFlags,
                    DWORD* pdwThreadId)
{
    if (pfnStart == nullptr || dwFlags != 0)
        return nullptr;
    // Threads here are short and allocate little: they share the main heap rather than keep one each, whose
    // pages would stay with the process after they end.
    static const bool bOneHeap = mallopt(M_ARENA_MAX, 1) != 0;
    (void)bOneHeap;
    ThreadRecord* pRecord = new ThreadRecord;
    pRecord->pfnStart = pfnStart;
    pRecord->pParameter = pParameter;
    {
        std::lock_guard<std::mutex> lock(g_mutexHandles);
        g_setHandles.insert(pRecord);
    }
    try {
        pRecord->thread = std::thread(Run, pRecord);
    } catch (...) {
        std::lock_guard<std::mutex> lock(g_mutexHandles);
        g_setHandles.erase(pRecord);
        delete pRecord;
        return nullptr;
    }
    if (pdwThreadId != nullptr)
        *pdwThreadId = 0;
    return pRecord;
}

DWORD WaitForSingleObject(HANDLE hObject, DWORD dwMilliseconds)
{
    ThreadRecord* pRecord = Lookup(hObject);
    if (pRecord == nullptr || pRecord == t_pSelf)
        return WAIT_FAILED;
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwMilliseconds);
    std::unique_lock<std::mutex> lock(pRecord->mutex);
    for (;;) {
        auto fnReady = [pRecord] { return pRecord->bEnded || (pRecord->bBoxAsked && !pRecord->bBoxAnswered); };
        if (dwMilliseconds == INFINITE)
            pRecord->changed.wait(lock, fnReady);
        else if (!pRecord->changed.wait_until(lock, tEnd, fnReady))
            return WAIT_TIMEOUT;
        if (pRecord->bEnded)
            return WAIT_OBJECT_0;
        // The thread's box, shown here while it waits.
        const HWND hOwner = pRecord->hOwner;
        const std::string sText = pRecord->sText, sCaption = pRecord->sCaption;
        const UINT uType = pRecord->uType;
        lock.unlock();
        const int iAnswer = MessageBoxA(hOwner, sText.c_str(), sCaption.c_str(), uType);
        lock.lock();
        pRecord->iAnswer = iAnswer;
        pRecord->bBoxAnswered = true;
        pRecord->changed.notify_all();
    }
}

bool ThreadsHandOverBox(HWND hOwner, LPCSTR szText, LPCSTR szCaption, UINT uType, int* piAnswer)
{
    ThreadRecord* pRecord = t_pSelf;
    if (pRecord == nullptr)
        return false;
    std::unique_lock<std::mutex> lock(pRecord->mutex);
    if (pRecord->bClosed)
        return false;
    pRecord->hOwner = hOwner;
    pRecord->sText = szText;
    pRecord->sCaption = szCaption;
    pRecord->uType = uType;
    pRecord->bBoxAsked = true;
    pRecord->bBoxAnswered = false;
    pRecord->changed.notify_all();
    pRecord->changed.wait(lock, [pRecord] { return pRecord->bBoxAnswered || pRecord->bClosed; });
    pRecord->bBoxAsked = false;
    if (!pRecord->bBoxAnswered)
        return false; // closed meanwhile: nobody will show it
    *piAnswer = pRecord->iAnswer;
    return true;
}

bool ThreadsCloseHandle(HANDLE hObject)
{
    ThreadRecord* pRecord = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_mutexHandles);
        if (g_setHandles.erase(hObject) == 0)
            return false;
        pRecord = static_cast<ThreadRecord*>(hObject);
    }
    std::unique_lock<std::mutex> lock(pRecord->mutex);
    if (pRecord->bEnded) {
        lock.unlock();
        pRecord->thread.join();
        delete pRecord;
        return true;
    }
    // Still running: it goes on by itself and frees its record at its end.
    pRecord->bClosed = true;
    pRecord->changed.notify_all();
    return true;
}
