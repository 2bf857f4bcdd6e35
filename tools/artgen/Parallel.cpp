// Parallel.cpp — a shared counter hands out the indices, so uneven rows still keep every thread busy.
#include "tools/artgen/Parallel.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

int WorkerThreads()
{
    const char* sz = std::getenv("ZEROD_ARTGEN_THREADS");
    int i = sz ? std::atoi(sz) : 6;
    return std::max(1, std::min(64, i));
}

void ParallelFor(int iCount, const std::function<void(int)>& fn)
{
    int iThreads = std::min(WorkerThreads(), std::max(1, iCount));
    std::atomic<int> iNext{0};
    auto work = [&] {
        for (int i = iNext++; i < iCount; i = iNext++)
            fn(i);
    };
    if (iThreads == 1) {
        work();
        return;
    }
    std::vector<std::thread> vThreads;
    for (int t = 0; t < iThreads; ++t)
        vThreads.emplace_back(work);
    for (auto& t : vThreads)
        t.join();
}
