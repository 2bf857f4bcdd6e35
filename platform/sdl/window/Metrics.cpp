// Metrics.cpp — the sizes the layer reports: the program's screen, the caption and frame it draws, icons.
#include "platform/sdl/internal/WindowState.h"
#include <windows.h>

namespace {
constexpr int kCaptionHeight = 22;
constexpr int kFixedFrame = 3;
constexpr int kIconSize = 32;
} // namespace

int GetSystemMetrics(int iIndex)
{
    switch (iIndex) {
    case SM_CXSCREEN:
        return DisplayScreenWidth();
    case SM_CYSCREEN:
        return DisplayScreenHeight();
    case SM_CYCAPTION:
        return kCaptionHeight;
    case SM_CXFIXEDFRAME:
    case SM_CYFIXEDFRAME:
        return kFixedFrame;
    case SM_CXICON:
    case SM_CYICON:
        return kIconSize;
    default:
        return 0;
    }
}
