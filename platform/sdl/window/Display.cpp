// Display.cpp — SDL video start-up, the screen the program sees, and its temporary display-mode changes.
#include <SDL.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl/PlatformSeams.h"
#include "platform/sdl/internal/WindowState.h"
#include <windows.h>

namespace {
constexpr DWORD kCdsTest = 0x00000002;
constexpr DWORD kEnumRegistrySettings = 0xFFFFFFFE;
constexpr DWORD kDefaultFrequency = 60;
constexpr int kLargestScreen = 16384;

int g_iVideoState = 0; // 0 not tried, 1 up, -1 failed
const char* g_szFailure = "no display could be opened";
const char kNoSeat[] = "the Wayland display has no seat (no keyboard, no pointer): nothing could end the saver";
bool g_bChanged = false;
int g_iChangedWidth = 0;
int g_iChangedHeight = 0;

SDL_DisplayMode RealMode()
{
    SDL_DisplayMode mode = {};
    if (!DisplayStartVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        mode = SDL_DisplayMode{};
    return mode;
}

// True when the record, as long as its dmSize says, holds the whole field at that offset.
bool Holds(const DEVMODEA* pMode, size_t uOffset, size_t uSize)
{
    return uOffset + uSize <= pMode->dmSize;
}

template <typename T> void Put(DEVMODEA* pMode, size_t uOffset, T value)
{
    if (Holds(pMode, uOffset, sizeof(T)))
        std::memcpy(reinterpret_cast<BYTE*>(pMode) + uOffset, &value, sizeof(T));
}

template <typename T> bool Get(const DEVMODEA* pMode, size_t uOffset, T* pValue)
{
    if (!Holds(pMode, uOffset, sizeof(T)))
        return false;
    std::memcpy(pValue, reinterpret_cast<const BYTE*>(pMode) + uOffset, sizeof(T));
    return true;
}

void ShowOnAllWindows()
{
    WindowForEach([](WindowRecord& w) {
        WindowSyncSdlGeometry(w);
        w.bChanged = true;
        w.bPresentAll = true;
    });
}

// SDL's video start connects to the desktop's session bus (for input methods and screen-saver inhibition, neither
// of which a screen saver uses), and where no bus address is set libdbus starts a bus daemon of its own through
// dbus-launch, which outlives the saver and can keep the start waiting for seconds. While this object lives the
// address names a transport that does not exist, so the connection fails at once without touching the system;
// SDL then never tries again. The caller's address comes back afterwards for the programs the saver starts.
class WithoutSessionBus {
public:
    WithoutSessionBus()
    {
        const char* szAddress = std::getenv(kVariable);
        m_bHad = szAddress != nullptr;
        if (m_bHad)
            m_sAddress = szAddress;
        setenv(kVariable, "none:", 1);
    }
    ~WithoutSessionBus()
    {
        if (m_bHad)
            setenv(kVariable, m_sAddress.c_str(), 1);
        else
            unsetenv(kVariable);
    }
    WithoutSessionBus(const WithoutSessionBus&) = delete;
    WithoutSessionBus& operator=(const WithoutSessionBus&) = delete;

private:
    static constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";
    bool m_bHad = false;
    std::string m_sAddress;
};

// SDL_VIDEODRIVER names drivers as a comma-separated list.
bool AskedFor(const char* szDriver)
{
    const char* szAsked = std::getenv("SDL_VIDEODRIVER");
    if (!szAsked)
        return false;
    std::string sList = std::string(",") + szAsked + ",";
    for (char& c : sList)
        c = static_cast<char>(SDL_tolower(static_cast<unsigned char>(c)));
    std::string sName = std::string(",") + szDriver + ",";
    for (char& c : sName)
        c = static_cast<char>(SDL_tolower(static_cast<unsigned char>(c)));
    return sList.find(sName) != std::string::npos;
}
// SDL_VIDEODRIVER's list without Wayland's driver, or X11's alone where no list was given.
std::string DriversBesideWayland()
{
    const char* szAsked = std::getenv("SDL_VIDEODRIVER");
    if (!szAsked || !*szAsked)
        return "x11";
    std::string sOthers, sList = std::string(szAsked) + ",";
    for (size_t uStart = 0, uEnd; (uEnd = sList.find(',', uStart)) != std::string::npos; uStart = uEnd + 1) {
        std::string sName = sList.substr(uStart, uEnd - uStart);
        if (sName.empty() || SDL_strcasecmp(sName.c_str(), "wayland") == 0)
            continue;
        sOthers += (sOthers.empty() ? "" : ",") + sName;
    }
    return sOthers;
}

bool StartVideo()
{
    WithoutSessionBus noBus;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}
} // namespace

const char* DisplayFailure()
{
    return g_szFailure;
}

bool DisplayStartVideo()
{
    if (g_iVideoState != 0)
        return g_iVideoState > 0;
    // The host's screen saver is left alone.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Closing the window is the program's decision (WM_CLOSE), not a second quit request from SDL.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A press or release of a button would otherwise take the pointer for SDL and then let it go, and with it
    // the hold that a window over every monitor keeps on it.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // SDL's Wayland driver cannot start on a compositor without a seat, and a saver there could never be ended:
    // another driver that may serve is tried instead, and without one the start fails, saying why.
    const char* szAsked = std::getenv("SDL_VIDEODRIVER");
    bool bSeatless = (!szAsked || !*szAsked || AskedFor("wayland")) && DisplayWaylandSeat() == 0;
    if (bSeatless) {
        std::string sOthers = DriversBesideWayland();
        if (!sOthers.empty())
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, sOthers.c_str(), SDL_HINT_OVERRIDE);
    }
    if ((bSeatless && DriversBesideWayland().empty()) || !StartVideo()) {
        if (bSeatless)
            g_szFailure = kNoSeat;
        g_iVideoState = -1;
        return false;
    }
    const char* szDriver = SDL_GetCurrentVideoDriver();
    // Presentation in software, without a GL context behind it, where the driver shows a window's pixels itself
    // (X11, the headless drivers). Wayland's driver has no window surface of its own: there SDL's is a texture of
    // an accelerated renderer, and without one the window never shows anything. SDL reads the hint when the first
    // window surface is made.
    if (!szDriver || SDL_strcasecmp(szDriver, "wayland") != 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_StopTextInput(); // characters come from TranslateMessage, not from an input method
    InputAdmitEvents();
    if (szDriver && SDL_strcasecmp(szDriver, "x11") == 0)
        DisplayWatchX11();
    g_iVideoState = 1;
    return true;
}

bool DisplayIsReal()
{
    const char* szDriver = SDL_GetCurrentVideoDriver();
    if (!szDriver)
        return false;
    // SDL falls back to drivers that show nothing when there is no display; only a caller who asked for one
    // (the tests, a recorder) may have it.
    if (SDL_strcasecmp(szDriver, "offscreen") == 0 || SDL_strcasecmp(szDriver, "dummy") == 0)
        return AskedFor(szDriver);
    return true;
}

bool DisplayIsChanged()
{
    return g_bChanged;
}
int DisplayScreenWidth()
{
    return g_bChanged ? g_iChangedWidth : RealMode().w;
}
int DisplayScreenHeight()
{
    return g_bChanged ? g_iChangedHeight : RealMode().h;
}

void DisplayReset()
{
    g_bChanged = false;
    g_iChangedWidth = 0;
    g_iChangedHeight = 0;
}

BOOL EnumDisplaySettingsA(LPCSTR szDevice, DWORD iModeNum, DEVMODEA* pMode)
{
    return PlatformGetSeams().pfnEnumDisplaySettings(szDevice, iModeNum, pMode);
}

BOOL DisplayEnumSettings(LPCSTR szDevice, DWORD iModeNum, DEVMODEA* pMode)
{
    if (szDevice || !pMode)
        return FALSE;
    if (iModeNum != ENUM_CURRENT_SETTINGS && iModeNum != kEnumRegistrySettings)
        return FALSE;
    if (!Holds(pMode, offsetof(DEVMODEA, dmFields), sizeof(DWORD)))
        return FALSE;
    SDL_DisplayMode real = RealMode();
    if (real.w <= 0 || real.h <= 0)
        return FALSE;
    bool bCurrent = iModeNum == ENUM_CURRENT_SETTINGS && g_bChanged;
    DWORD dwWidth = static_cast<DWORD>(bCurrent ? g_iChangedWidth : real.w);
    DWORD dwHeight = static_cast<DWORD>(bCurrent ? g_iChangedHeight : real.h);
    DWORD dwFrequency = real.refresh_rate > 0 ? static_cast<DWORD>(real.refresh_rate) : kDefaultFrequency;
    Put(pMode, offsetof(DEVMODEA, dmFields), DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY);
    Put(pMode, offsetof(DEVMODEA, dmBitsPerPel), DWORD{32});
    Put(pMode, offsetof(DEVMODEA, dmPelsWidth), dwWidth);
    Put(pMode, offsetof(DEVMODEA, dmPelsHeight), dwHeight);
    Put(pMode, offsetof(DEVMODEA, dmDisplayFlags), DWORD{0});
    Put(pMode, offsetof(DEVMODEA, dmDisplayFrequency), dwFrequency);
    return TRUE;
}

LONG ChangeDisplaySettingsA(DEVMODEA* pMode, DWORD dwFlags)
{
    return PlatformGetSeams().pfnChangeDisplaySettings(pMode, dwFlags);
}

LONG DisplayChangeSettings(DEVMODEA* pMode, DWORD dwFlags)
{
    if (!DisplayStartVideo())
        return DISP_CHANGE_FAILED;
    if (!pMode) {
        // Back to the real display: the program's screen is the desktop again.
        if (g_bChanged && !(dwFlags & kCdsTest)) {
            DisplayReset();
            ShowOnAllWindows();
        }
        return DISP_CHANGE_SUCCESSFUL;
    }
    DWORD dwFields = 0;
    if (!Get(pMode, offsetof(DEVMODEA, dmFields), &dwFields))
        return DISP_CHANGE_BADMODE;
    int iWidth = DisplayScreenWidth();
    int iHeight = DisplayScreenHeight();
    DWORD dwValue = 0;
    if (dwFields & DM_PELSWIDTH) {
        if (!Get(pMode, offsetof(DEVMODEA, dmPelsWidth), &dwValue))
            return DISP_CHANGE_BADMODE;
        iWidth = dwValue > static_cast<DWORD>(kLargestScreen) ? 0 : static_cast<int>(dwValue);
    }
    if (dwFields & DM_PELSHEIGHT) {
        if (!Get(pMode, offsetof(DEVMODEA, dmPelsHeight), &dwValue))
            return DISP_CHANGE_BADMODE;
        iHeight = dwValue > static_cast<DWORD>(kLargestScreen) ? 0 : static_cast<int>(dwValue);
    }
    if (iWidth <= 0 || iHeight <= 0)
        return DISP_CHANGE_BADMODE;
    if (dwFlags & kCdsTest)
        return DISP_CHANGE_SUCCESSFUL;
    // The real mode stays as it is; the program's screen is scaled onto it when presented.
    g_bChanged = true;
    g_iChangedWidth = iWidth;
    g_iChangedHeight = iHeight;
    ShowOnAllWindows();
    return DISP_CHANGE_SUCCESSFUL;
}
