// PlatformSeams.h — the points where a driver other than the saver (tests, benchmarks, the recorder) takes over
// a service of the layer: the clock, the empty queue's wait, message boxes and display-mode changes. With the
// probes (PlatformProbes.h), the one door through which testing/ reaches the backend.
#pragma once

#include <windows.h>

// Each entry starts as the layer's own service; the saver never changes them, so its calls go straight through.
// testing/ installs its own entries (and may keep the originals to call on).
struct PlatformSeams {
    // The tick count that GetTickCount answers.
    DWORD (*pfnTickCount)();
    // MsgWaitForMultipleObjects with an empty queue: waits up to dwMilliseconds (INFINITE: no limit) for input,
    // and answers WAIT_OBJECT_0 once a message is queued, WAIT_TIMEOUT otherwise.
    DWORD (*pfnWaitForInput)(DWORD dwMilliseconds);
    // What MessageBoxA does with a box: shows it and answers the button pressed.
    int (*pfnMessageBox)(HWND hOwner, LPCSTR szText, LPCSTR szCaption, UINT uType);
    // ChangeDisplaySettingsA and EnumDisplaySettingsA.
    LONG (*pfnChangeDisplaySettings)(DEVMODEA* pMode, DWORD dwFlags);
    BOOL (*pfnEnumDisplaySettings)(LPCSTR szDevice, DWORD iModeNum, DEVMODEA* pMode);
};

// The layer's seams, for reading and replacing entries.
PlatformSeams& PlatformGetSeams();
