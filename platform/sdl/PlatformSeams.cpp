// PlatformSeams.cpp — the layer's seams, each starting as the layer's own service.
#include "platform/sdl/PlatformSeams.h"

#include "platform/sdl/internal/WindowState.h"

PlatformSeams& PlatformGetSeams()
{
    static PlatformSeams seams = {ClockTickCount, MessagesWaitForInput, MessageBoxShow, DisplayChangeSettings,
                                  DisplayEnumSettings};
    return seams;
}
