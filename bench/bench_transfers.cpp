// bench_transfers.cpp — the cost of the frame's block transfers on an 800 x 600 surface, beside a plain copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/WinGdi.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A memory context with its own bitmap.
struct Surface {
    HDC hDC;
    HBITMAP hBitmap;
    HGDIOBJ hOld;
    Surface(int cx, int cy)
    {
        hDC = CreateCompatibleDC(nullptr);
        hBitmap = CreateCompatibleBitmap(hDC, cx, cy);
        hOld = SelectObject(hDC, hBitmap);
    }
    ~Surface()
    {
        SelectObject(hDC, hOld);
        DeleteObject(hBitmap);
        DeleteDC(hDC);
    }
};

// A strand as the scene draws it: a band about 14 pixels thick along the diagonal, shaded, on magenta.
void PaintStrand(HDC hDC, int cx, int cy)
{
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const int iDistance = (x * cy - y * cx) / (cx > cy ? cx : cy);
            const bool bOnStrand = iDistance > -7 && iDistance < 7;
            SetPixel(hDC, x, y, bOnStrand ? RGB(20 + 10 * (iDistance + 7), 120, 40) : kMagenta);
        }
}

void BM_Memcpy(benchmark::State& state)
{
    std::vector<uint32_t> vFrom(kWidth * kHeight, 0x123456), vTo(kWidth * kHeight);
    for (auto _ : state) {
        std::memcpy(vTo.data(), vFrom.data(), vFrom.size() * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_Memcpy);

void BM_BitBltFrame(benchmark::State& state)
{
    Surface from(kWidth, kHeight), to(kWidth, kHeight);
    PatBlt(from.hDC, 0, 0, kWidth, kHeight, WHITENESS);
    for (auto _ : state) {
        BitBlt(to.hDC, 0, 0, kWidth, kHeight, from.hDC, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_BitBltFrame);

void BM_TransparentBltStrand(benchmark::State& state)
{
    Surface strand(128, 128), to(kWidth, kHeight);
    PaintStrand(strand.hDC, 128, 128);
    for (auto _ : state) {
        TransparentBlt(to.hDC, 300, 200, 128, 128, strand.hDC, 0, 0, 128, 128, kMagenta);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 128 * 128 * 4);
}
BENCHMARK(BM_TransparentBltStrand);

void BM_TransparentBltFrame(benchmark::State& state)
{
    Surface from(kWidth, kHeight), to(kWidth, kHeight);
    PaintStrand(from.hDC, kWidth, kHeight);
    for (auto _ : state) {
        TransparentBlt(to.hDC, 0, 0, kWidth, kHeight, from.hDC, 0, 0, kWidth, kHeight, kMagenta);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_TransparentBltFrame);

void BM_PatBltFrame(benchmark::State& state)
{
    Surface to(kWidth, kHeight);
    for (auto _ : state) {
        PatBlt(to.hDC, 0, 0, kWidth, kHeight, BLACKNESS);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_PatBltFrame);

}  // namespace

BENCHMARK_MAIN();
