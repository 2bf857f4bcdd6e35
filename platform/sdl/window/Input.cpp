// Input.cpp — SDL events become the window messages of the queue: keys, pointer, buttons, wheel, focus, paint.
#include <SDL.h>

#include <atomic>

#include "platform/sdl/internal/Signals.h"
#include "platform/sdl/internal/WindowState.h"
#include "platform/sdl/internal/XQueueMemory.h"
#include <windows.h>

namespace {
// SDL events taken in one turn of the loop, and how many are fetched from SDL at a time.
constexpr int kEventsPerTurn = 1024;
constexpr int kEventsPerFetch = 64;
constexpr WPARAM kMkLButton = 0x0001;
constexpr WPARAM kMkRButton = 0x0002;
constexpr WPARAM kMkMButton = 0x0010;
constexpr int kWheelDelta = 120;
// Once SDL holds this many events that the layer has not taken, events that end nothing are dropped as they come,
// so that SDL's queue (65,535 events, after which it drops whatever comes) always has room for keys and buttons.
constexpr int kQueuedBeforeDropping = 4096;

// After this many events taken or dropped, the memory a flood left behind is given back once the queues are empty.
constexpr int kEventsBeforeGivingBack = 16384;

// Events SDL has queued since the layer last found its queue empty, less those taken since; pushed on any thread.
std::atomic<int> g_iQueued{0};
// Events taken or dropped since memory was last given back.
std::atomic<int> g_iSinceGiveBack{0};

// Pointer movement, the wheel, the middle and side buttons, touch and joystick motion: input that ends nothing,
// where one more of the same after a flood of it changes nothing either.
bool EndsNothing(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERMOTION:
    case SDL_JOYAXISMOTION:
    case SDL_JOYBALLMOTION:
    case SDL_JOYHATMOTION:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_SENSORUPDATE:
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT;
    default:
        return false;
    }
}

int SDLCALL AdmitEvent(void*, SDL_Event* pEvent)
{
    if (g_iQueued.load(std::memory_order_relaxed) >= kQueuedBeforeDropping && EndsNothing(*pEvent)) {
        g_iSinceGiveBack.fetch_add(1, std::memory_order_relaxed);
        return 0;
    }
    g_iQueued.fetch_add(1, std::memory_order_relaxed);
    return 1;
}

// Events name their SDL window; those that name none (the keyboard without focus) go to the program's window.
// A host's window takes no input: the host watches it and ends the saver itself.
WindowRecord* Target(Uint32 uWindowId)
{
    WindowRecord* pW = WindowFindBySdlId(uWindowId);
    if (!pW)
        pW = WindowMain();
    return (pW && !pW->bDestroying && !pW->bHost) ? pW : nullptr;
}

LPARAM PointParam(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

void OnKey(const SDL_KeyboardEvent& key)
{
    WindowRecord* pW = Target(key.windowID);
    if (!pW)
        return;
    bool bDown = key.type == SDL_KEYDOWN;
    SDL_Keycode iSym = key.keysym.sym;
    WPARAM vk = InputVirtualKeyFromSdl(iSym, key.keysym.scancode);
    bool bAltKey = iSym == SDLK_LALT || iSym == SDLK_RALT;
    bool bAltHeld = (key.keysym.mod & KMOD_ALT) != 0 || (bAltKey && bDown);
    // Alt, F10 and whatever is pressed with Alt are system keys; the window menu would take them.
    bool bSystem = bAltKey || vk == VK_F10 || bAltHeld;
    DWORD dwParam = 1 | ((static_cast<DWORD>(key.keysym.scancode) & 0xFF) << 16);
    if (bAltHeld)
        dwParam |= 1u << 29;
    if (!bDown || key.repeat)
        dwParam |= 1u << 30;
    if (!bDown)
        dwParam |= 1u << 31;
    UINT uMsg = bSystem ? (bDown ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (bDown ? WM_KEYDOWN : WM_KEYUP);
    MessagesPost(pW->hWnd, uMsg, vk, static_cast<LPARAM>(dwParam));
}

void OnMotion(const SDL_MouseMotionEvent& motion)
{
    WindowRecord* pW = Target(motion.windowID);
    int x = 0, y = 0;
    if (!pW || !DisplayWindowToClient(*pW, motion.x, motion.y, &x, &y))
        return;
    // The first report for a window only tells where the pointer is; after that only a new position on the
    // screen is a move. A window moved or resized under a still pointer reports a new place in the window.
    int iWindowX = 0, iWindowY = 0;
    SDL_GetWindowPosition(pW->pSdlWindow, &iWindowX, &iWindowY);
    int iScreenX = iWindowX + motion.x, iScreenY = iWindowY + motion.y;
    bool bMoved = pW->bPointerKnown ? (iScreenX != pW->iPointerScreenX || iScreenY != pW->iPointerScreenY)
                                    : (motion.xrel != 0 || motion.yrel != 0);
    pW->bPointerKnown = true;
    pW->iPointerScreenX = iScreenX;
    pW->iPointerScreenY = iScreenY;
    pW->iPointerX = x;
    pW->iPointerY = y;
    if (bMoved)
        MessagesPost(pW->hWnd, WM_MOUSEMOVE, pW->wButtons, PointParam(x, y));
}

void OnButton(const SDL_MouseButtonEvent& button)
{
    WindowRecord* pW = Target(button.windowID);
    int x = 0, y = 0;
    if (!pW || !DisplayWindowToClient(*pW, button.x, button.y, &x, &y))
        return;
    bool bDown = button.type == SDL_MOUSEBUTTONDOWN;
    WPARAM wBit = 0;
    UINT uMsg = 0;
    switch (button.button) {
    case SDL_BUTTON_LEFT:
        wBit = kMkLButton, uMsg = bDown ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        break;
    case SDL_BUTTON_RIGHT:
        wBit = kMkRButton, uMsg = bDown ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        break;
    case SDL_BUTTON_MIDDLE:
        wBit = kMkMButton, uMsg = bDown ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        break;
    default:
        return; // side buttons have no message here
    }
    pW->wButtons = bDown ? (pW->wButtons | wBit) : (pW->wButtons & ~wBit);
    MessagesPost(pW->hWnd, uMsg, pW->wButtons, PointParam(x, y));
}

void OnWheel(const SDL_MouseWheelEvent& wheel)
{
    WindowRecord* pW = Target(wheel.windowID);
    if (!pW || wheel.y == 0)
        return;
    int iSteps = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    int iDelta = SDL_clamp(iSteps * kWheelDelta, -32768, 32767);
    WPARAM wParam = (pW->wButtons & 0xFFFF) | (static_cast<WPARAM>(static_cast<WORD>(iDelta)) << 16);
    // The wheel reports where the pointer is on the screen, not in the window.
    MessagesPost(pW->hWnd, WM_MOUSEWHEEL, wParam,
                 PointParam(pW->rcClient.left + pW->iPointerX, pW->rcClient.top + pW->iPointerY));
}

void OnWindowEvent(const SDL_WindowEvent& event)
{
    WindowRecord* pW = WindowFindBySdlId(event.windowID);
    if (!pW || pW->bDestroying)
        return;
    if (pW->bHost && (event.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.event == SDL_WINDOWEVENT_FOCUS_LOST))
        return; // the host's focus, not ours
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        MessagesPost(pW->hWnd, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // A window that already has the focus (given when it was shown) is not activated twice.
        if (MessagesFocus() != pW->hWnd) {
            MessagesSetFocus(pW->hWnd);
            MessagesPost(pW->hWnd, WM_ACTIVATE, WA_ACTIVE, 0);
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (MessagesFocus() == pW->hWnd) {
            MessagesSetFocus(nullptr);
            MessagesPost(pW->hWnd, WM_KILLFOCUS, 0, 0);
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        pW->bChanged = true;
        pW->bPresentAll = true;
        MessagesPostPaintOnce(pW->hWnd);
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
        pW->bChanged = true; // the screen shows the window anew: present it again
        pW->bPresentAll = true;
        break;
    default:
        break;
    }
}

void Translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        OnKey(event.key);
        break;
    case SDL_MOUSEMOTION:
        OnMotion(event.motion);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        OnButton(event.button);
        break;
    case SDL_MOUSEWHEEL:
        OnWheel(event.wheel);
        break;
    case SDL_WINDOWEVENT:
        OnWindowEvent(event.window);
        break;
    case SDL_QUIT:
        // SDL's own quit request (signals are the layer's, not SDL's) closes the windows as their close
        // buttons would.
        WindowForEach([](WindowRecord& w) {
            if (!w.bDestroying)
                MessagesPost(w.hWnd, WM_CLOSE, 0, 0);
        });
        break;
    default:
        break;
    }
}

// Takes up to iMax events from SDL's queue; answers how many.
int TakeQueued(int iMax)
{
    SDL_Event aEvents[kEventsPerFetch];
    int iTaken = 0;
    while (iTaken < iMax) {
        int iAsked = SDL_min(kEventsPerFetch, iMax - iTaken);
        int iGot = SDL_PeepEvents(aEvents, iAsked, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (iGot < iAsked)
            g_iQueued.store(0, std::memory_order_relaxed); // SDL's queue is empty now
        else
            g_iQueued.fetch_sub(iGot, std::memory_order_relaxed);
        if (iGot <= 0)
            break;
        g_iSinceGiveBack.fetch_add(iGot, std::memory_order_relaxed);
        for (int i = 0; i < iGot; ++i)
            Translate(aEvents[i]);
        iTaken += iGot;
    }
    return iTaken;
}

// A close to every window of the kind that bHostOnly names, ahead of whatever the queue holds.
void CloseFirst(bool bHostOnly)
{
    WindowForEach([bHostOnly](WindowRecord& w) {
        if (!w.bDestroying && (w.bHost || !bHostOnly))
            MessagesPostFirst(w.hWnd, WM_CLOSE, 0, 0);
    });
}
} // namespace

void InputAdmitEvents()
{
    SDL_SetEventFilter(AdmitEvent, nullptr);
    g_iQueued.store(0, std::memory_order_relaxed);
}

void InputTakeRequests()
{
    // A signal asks the program to end: its windows close as if their close buttons were pressed, so that the
    // program's own exit sequence runs.
    if (SignalsTakeRequest() != 0)
        CloseFirst(false);
    // The host destroyed its window: the saver ends as it would on a close request.
    if (DisplayTakeHostWindowGone())
        CloseFirst(true);
}

void InputPumpEvents()
{
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return;
    // Every press and release would grab and sync the pointer (0.2 ms each, and a backlog behind a flood of
    // clicks); a full-screen window has no use for the pointer outside it.
    static const bool bCaptureOff = SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    (void)bCaptureOff;
    // The display is read every turn: what it holds back for the program meanwhile would come in whole at the
    // next read, into Xlib's memory. Of what SDL then holds one turn takes a bounded share, so a flood of input
    // cannot hold the caller here.
    SDL_PumpEvents();
    InputTakeRequests(); // a signal, or the host's window gone meanwhile
    TakeQueued(kEventsPerTurn);
    // Once a flood has been taken (SDL's queue is empty again), what it left in memory goes back.
    if (g_iSinceGiveBack.load(std::memory_order_relaxed) >= kEventsBeforeGivingBack &&
        !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        WindowRecord* pW = WindowMain();
        if (XQueueGiveBackMemory(pW ? pW->pSdlWindow : nullptr))
            g_iSinceGiveBack.store(0, std::memory_order_relaxed);
    }
}
