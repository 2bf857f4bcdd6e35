// black_frames.cpp — the measured runs' yardstick: presents a black 800 x 600 frame every 15 ms through SDL's
// window surface and does nothing else, full-screen (scaled with its aspect kept, as the saver shows its screen)
// or into a host's window (--window-id ID). With $ZEROD_FRAME_LOG set, appends each frame's start tick to it.
// Ends on SIGTERM or SIGINT.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    unsigned long ulHost = 0;
    for (int i = 1; i + 1 < argc; i++)
        if (std::strcmp(argv[i], "--window-id") == 0 || std::strcmp(argv[i], "-window-id") == 0)
            ulHost = std::strtoul(argv[i + 1], nullptr, 0);
    // The same software path as the saver's: no accelerated framebuffer, the host's screen saver left alone.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "black_frames: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* pWindow = ulHost != 0 ? SDL_CreateWindowFrom(reinterpret_cast<void*>(ulHost))
                                      : SDL_CreateWindow("black frames", 0, 0, 800, 600, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_Surface* pFrame = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_XRGB8888);
    if (pWindow == nullptr || pFrame == nullptr) {
        std::fprintf(stderr, "black_frames: %s\n", SDL_GetError());
        return 1;
    }
    const char* szLog = std::getenv("ZEROD_FRAME_LOG");
    std::FILE* pLog = szLog != nullptr ? std::fopen(szLog, "a") : nullptr;
    Uint32 uNext = SDL_GetTicks();
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) {
                if (pLog != nullptr)
                    std::fclose(pLog);
                SDL_Quit();
                return 0;
            }
        const Uint32 uNow = SDL_GetTicks();
        if (static_cast<Sint32>(uNext - uNow) > 0) {
            SDL_Delay(uNext - uNow);
            continue;
        }
        uNext = uNow + 15;
        if (pLog != nullptr)
            std::fprintf(pLog, "%u\n", uNow);
        SDL_Surface* pTarget = SDL_GetWindowSurface(pWindow);
        if (pTarget == nullptr)
            continue;
        // Scaled to fit, centred, with black bars: the whole window every frame.
        SDL_Rect rcFit = {0, 0, pTarget->w, pTarget->w * 600 / 800};
        if (rcFit.h > pTarget->h)
            rcFit = {0, 0, pTarget->h * 800 / 600, pTarget->h};
        rcFit.x = (pTarget->w - rcFit.w) / 2;
        rcFit.y = (pTarget->h - rcFit.h) / 2;
        SDL_FillRect(pTarget, nullptr, 0);
        SDL_BlitScaled(pFrame, nullptr, pTarget, &rcFit);
        SDL_UpdateWindowSurface(pWindow);
    }
}
