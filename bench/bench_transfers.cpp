// bench_transfers.cpp — the cost of the frame's block transfers and icon mixes on an 800 x 600 surface, beside a
// plain copy of one frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include <windows.h>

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

// A frame copied from a picture that changes between copies (one pixel, so the copy is never left out).
void BM_BitBltFrame(benchmark::State& state)
{
    Surface from(kWidth, kHeight), to(kWidth, kHeight);
    PatBlt(from.hDC, 0, 0, kWidth, kHeight, WHITENESS);
    int i = 0;
    for (auto _ : state) {
        SetPixel(from.hDC, 0, 0, RGB(0, 0, i++ & 1));
        BitBlt(to.hDC, 0, 0, kWidth, kHeight, from.hDC, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_BitBltFrame);

// The same picture copied again into a buffer that still holds it, as the show phase does every frame.
void BM_BitBltFrameHeld(benchmark::State& state)
{
    Surface from(kWidth, kHeight), to(kWidth, kHeight);
    PatBlt(from.hDC, 0, 0, kWidth, kHeight, WHITENESS);
    for (auto _ : state) {
        BitBlt(to.hDC, 0, 0, kWidth, kHeight, from.hDC, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BitBltFrameHeld);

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

// The program's own pictures, as the scene loads them.
HICON StandardIcon(WORD wId)
{
    return LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(wId));
}
HICON OwnSizeIcon(WORD wId)
{
    return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(wId), IMAGE_ICON, 0, 0, 0));
}
HBITMAP ResourceBitmap(WORD wId)
{
    return static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(wId), IMAGE_BITMAP, 0, 0, 0));
}

constexpr WORD kDissolveShade = 1017; // the dissolve's tile: black at a uniform low alpha
constexpr WORD kWipeShade = 1021;     // the wipe sprite's square
constexpr WORD kBalls[3] = {1006, 1003, 1005};
constexpr WORD kStrandIcons[3] = {2005, 2006, 2007};                     // white translucent strands
constexpr WORD kStrandBitmaps[6] = {2008, 2009, 2010, 2011, 2012, 2013}; // black and green, magenta key
constexpr WORD kPicture = 2000;

// A frame holding one of the program's pictures.
struct Frame : Surface {
    Frame() : Surface(kWidth, kHeight)
    {
        HBITMAP hPicture = ResourceBitmap(kPicture);
        HDC hFrom = CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = SelectObject(hFrom, hPicture);
        BitBlt(hDC, 0, 0, kWidth, kHeight, hFrom, 0, 0, SRCCOPY);
        SelectObject(hFrom, hOld);
        DeleteDC(hFrom);
        DeleteObject(hPicture);
    }
};

// Where the i-th of n pictures of cx x cy lands: spread over the frame, a few partly off its edges.
POINT Spread(int i, int cx, int cy)
{
    return POINT{(i * 97) % (kWidth - cx / 2) - cx / 4, (i * 61) % (kHeight - cy / 2) - cy / 4};
}

// Dissolve: 25 x 19 tiles of 32 x 32 over the whole frame.
void BM_MixDissolve475Tiles(benchmark::State& state)
{
    Frame frame;
    HICON hShade = StandardIcon(kDissolveShade);
    for (auto _ : state) {
        for (int c = 0; c < 25; ++c)
            for (int d = 0; d < 19; ++d)
                DrawIcon(frame.hDC, 32 * c, 32 * d, hShade);
        benchmark::ClobberMemory();
    }
    DestroyIcon(hShade);
}
BENCHMARK(BM_MixDissolve475Tiles);

// Wipe: one 32 x 32 square per row of the screen.
void BM_MixWipe19Tiles(benchmark::State& state)
{
    Frame frame;
    HICON hShade = StandardIcon(kWipeShade);
    int iStep = 0;
    for (auto _ : state) {
        for (int d = 0; d < 19; ++d)
            DrawIconEx(frame.hDC, (iStep * 8 + d * 40) % kWidth, 32 * d, hShade, 0, 0, 0, nullptr, DI_NORMAL);
        iStep++;
        benchmark::ClobberMemory();
    }
    DestroyIcon(hShade);
}
BENCHMARK(BM_MixWipe19Tiles);

// Balls: 24 alpha icons of 40 x 40 drawn at 40 x cy. Argument 0: all at 40 x 44; otherwise breathing, each ball
// one step further through the heights 36 to 48 every frame, as the scene's balls do.
void BM_MixBalls24Stretched(benchmark::State& state)
{
    Frame frame;
    HICON ahBalls[3];
    for (int k = 0; k < 3; ++k)
        ahBalls[k] = OwnSizeIcon(kBalls[k]);
    const bool bBreathing = state.range(0) != 0;
    int iStep = 0;
    for (auto _ : state) {
        for (int i = 0; i < 24; ++i) {
            const int cy = bBreathing ? 36 + (i + iStep) % 13 : 44;
            const POINT pt = Spread(i, 40, cy);
            DrawIconEx(frame.hDC, pt.x, pt.y, ahBalls[i % 3], 40, cy, 0, nullptr, DI_NORMAL);
        }
        iStep++;
        benchmark::ClobberMemory();
    }
    for (HICON hBall : ahBalls)
        DestroyIcon(hBall);
}
BENCHMARK(BM_MixBalls24Stretched)->Arg(0)->Arg(1);

// Strands of the black and green schemes: 45 keyed transfers of 128 x 128 (128 x 32 for the horizontal kind).
// Argument 1 makes and deletes a memory context around each transfer, as a picture object draws itself.
void BM_MixStrands45Keyed(benchmark::State& state)
{
    Frame frame;
    HBITMAP ahStrands[6];
    HDC ahFrom[6];
    HGDIOBJ ahOld[6];
    for (int k = 0; k < 6; ++k) {
        ahStrands[k] = ResourceBitmap(kStrandBitmaps[k]);
        ahFrom[k] = CreateCompatibleDC(nullptr);
        ahOld[k] = SelectObject(ahFrom[k], ahStrands[k]);
    }
    const bool bContexts = state.range(0) != 0;
    for (auto _ : state) {
        for (int i = 0; i < 45; ++i) {
            const int k = i % 6;
            const int cy = k % 3 == 2 ? 32 : 128;
            const POINT pt = Spread(i, 128, cy);
            if (bContexts) {
                SelectObject(ahFrom[k], ahOld[k]);
                HDC hFrom = CreateCompatibleDC(frame.hDC);
                HGDIOBJ hOld = SelectObject(hFrom, ahStrands[k]);
                TransparentBlt(frame.hDC, pt.x, pt.y, 128, cy, hFrom, 0, 0, 128, cy, kMagenta);
                SelectObject(hFrom, hOld);
                DeleteDC(hFrom);
                SelectObject(ahFrom[k], ahStrands[k]);
            } else {
                TransparentBlt(frame.hDC, pt.x, pt.y, 128, cy, ahFrom[k], 0, 0, 128, cy, kMagenta);
            }
        }
        benchmark::ClobberMemory();
    }
    for (int k = 0; k < 6; ++k) {
        SelectObject(ahFrom[k], ahOld[k]);
        DeleteDC(ahFrom[k]);
        DeleteObject(ahStrands[k]);
    }
}
BENCHMARK(BM_MixStrands45Keyed)->Arg(0)->Arg(1);

// Strands of the white scheme: 45 translucent strand icons at their own size.
void BM_MixStrands45Icons(benchmark::State& state)
{
    Frame frame;
    HICON ahStrands[3];
    for (int k = 0; k < 3; ++k)
        ahStrands[k] = OwnSizeIcon(kStrandIcons[k]);
    for (auto _ : state) {
        for (int i = 0; i < 45; ++i) {
            const int k = i % 3;
            const POINT pt = Spread(i, 128, k == 2 ? 32 : 128);
            DrawIconEx(frame.hDC, pt.x, pt.y, ahStrands[k], 0, 0, 0, nullptr, DI_NORMAL);
        }
        benchmark::ClobberMemory();
    }
    for (HICON hStrand : ahStrands)
        DestroyIcon(hStrand);
}
BENCHMARK(BM_MixStrands45Icons);

} // namespace

BENCHMARK_MAIN();
