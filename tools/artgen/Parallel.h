// Parallel.h — runs a loop body over 0..n-1 on a few threads; each index is handled once, by one thread.
#pragma once

#include <functional>

// The number of threads the painters share (ZEROD_ARTGEN_THREADS, else 6), at least 1.
int WorkerThreads();
// Calls fn(i) for every i in [0, iCount), spread over WorkerThreads() threads; returns when all are done.
// fn must be safe to call concurrently for different i.
void ParallelFor(int iCount, const std::function<void(int)>& fn);
