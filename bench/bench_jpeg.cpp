// bench_jpeg.cpp — decoding an 800 x 600 noisy JPEG with JpegFileToRGB.
// Usage: bench_jpeg [--jpeg-file=PATH] [benchmark flags]. The picture is written with RGBToJpegFile to PATH
// (or a temporary file) first, so that a script can time another decoder on the very same file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "jpeg/jpegfile.h"

namespace {

std::string g_sJpegPath;

// A photo-like picture: smooth gradients with speckle, so the entropy data is as busy as a real screenshot's.
std::vector<unsigned char> NoisyPicture(unsigned int uiWidth, unsigned int uiHeight)
{
    std::vector<unsigned char> v(size_t(uiWidth) * uiHeight * 3);
    unsigned int uiSeed = 2024;
    for (unsigned int y = 0; y < uiHeight; ++y)
        for (unsigned int x = 0; x < uiWidth; ++x)
            for (int c = 0; c < 3; ++c) {
                uiSeed = uiSeed * 1103515245u + 12345u;
                int iBase = c == 0   ? x * 255 / uiWidth
                            : c == 1 ? y * 255 / uiHeight
                                     : (x + y) * 127 / (uiWidth + uiHeight);
                int iValue = iBase + int((uiSeed >> 16) % 49) - 24;
                iValue = iValue < 0 ? 0 : iValue > 255 ? 255 : iValue;
                v[(size_t(y) * uiWidth + x) * 3 + c] = static_cast<unsigned char>(iValue);
            }
    return v;
}

void BM_JpegFileToRGB_800x600(benchmark::State& state)
{
    for (auto _ : state) {
        unsigned int uiWidth = 0, uiHeight = 0;
        unsigned char* pRgb = JpegFile::JpegFileToRGB(&g_sJpegPath[0], &uiWidth, &uiHeight);
        if (pRgb == nullptr || uiWidth != 800 || uiHeight != 600) {
            state.SkipWithError("decoding failed");
            delete[] pRgb;
            break;
        }
        benchmark::DoNotOptimize(pRgb[0]);
        delete[] pRgb;
    }
}
BENCHMARK(BM_JpegFileToRGB_800x600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bool bTemporary = true;
    std::vector<char*> vArgs;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--jpeg-file=", 12) == 0) {
            g_sJpegPath = argv[i] + 12;
            bTemporary = false;
        } else {
            vArgs.push_back(argv[i]);
        }
    }
    if (g_sJpegPath.empty())
        g_sJpegPath = "/tmp/zerod_bench_" + std::to_string(getpid()) + ".jpg";
    std::vector<unsigned char> vPicture = NoisyPicture(800, 600);
    if (!JpegFile::RGBToJpegFile(&g_sJpegPath[0], vPicture.data(), 800, 600, 1, 90)) {
        std::fprintf(stderr, "bench_jpeg: cannot write %s\n", g_sJpegPath.c_str());
        return 1;
    }
    int iArgs = static_cast<int>(vArgs.size());
    benchmark::Initialize(&iArgs, vArgs.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bTemporary)
        std::remove(g_sJpegPath.c_str());
    return 0;
}
