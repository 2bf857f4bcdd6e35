// WindowState.h — the window layer's records and the calls its parts (windows, messages, input, display) share.
// Included only by platform sources.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "platform/sdl/internal/FrameScaler.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Cursor;
struct SDL_Rect;

// What the last present left on a window's SDL surface, so that the next one uploads only what changed since.
struct PresentedFrame {
    SDL_Surface* pTarget = nullptr; // the SDL window surface it went to; null: the next present is whole
    void* pTargetPixels = nullptr;
    int iTargetW = 0, iTargetH = 0;
    int aSource[4] = {0, 0, 0, 0};    // x, y, w, h of the client pixels shown (backing surface coordinates)
    int aPicture[4] = {0, 0, 0, 0};   // x, y, w, h where they went (target pixels)
    SDL_Surface* pSource = nullptr;   // a copy of the client pixels shown, kept only when they were scaled
    std::vector<int> vColumns, vRows; // scaled: for each picture column and row, the source one it shows
    FrameScaler scaler;               // enlarged: the filter that shows the source at the picture's size
};

// A monitor's rectangle, in the pixels of the SDL window that covers every monitor.
struct MonitorArea {
    int x = 0, y = 0, w = 0, h = 0;
};

// Covering where one SDL window cannot span the monitors (Wayland places every window itself): a full-screen SDL
// window on one of the monitors after the first, showing the same picture.
struct OutputWindow {
    SDL_Window* pSdlWindow = nullptr;
    unsigned uSdlId = 0;
    MonitorArea area; // the monitor it is full-screen on
    std::vector<PresentedFrame> vPresented;
};

// A registered window class.
struct WindowClassRecord {
    std::string sName;
    WNDPROC pfnProc = nullptr;
    HICON hIcon = nullptr;
    HICON hIconSm = nullptr;
    HCURSOR hCursor = nullptr;
    SDL_Cursor* pCursor = nullptr; // made from hCursor when the first window of the class appears
    bool bCursorMade = false;
    bool bHidePointer = false; // the cursor shows nothing: hide the pointer over the window
};

// A window: its rectangles in screen coordinates, its backing surface and the SDL window that presents it.
struct WindowRecord {
    HWND hWnd = nullptr;
    SDL_Window* pSdlWindow = nullptr;
    unsigned uSdlId = 0;
    SDL_Surface* pBacking = nullptr; // client size, XRGB8888
    WNDPROC pfnProc = nullptr;
    DWORD dwStyle = 0;
    RECT rcWindow = {0, 0, 0, 0};
    RECT rcClient = {0, 0, 0, 0};
    bool bVisible = false;
    bool bTopmost = false;
    bool bChanged = false;                  // the backing surface (or the presentation) changed since the last present
    bool bPresentAll = false;               // the screen needs the whole window again (shown, exposed, moved, resized)
    std::vector<PresentedFrame> vPresented; // one for each area the picture goes to (each monitor covered)
    bool bDestroying = false;               // inside DestroyWindow: no second destruction, no more messages
    bool bHost = false;     // drawn into a host's window: its placement, look, focus and input are the host's
    bool bCovering = false; // while the program's screen is changed: over every monitor, above all, input held
    std::vector<MonitorArea> vMonitors; // covering: where each monitor lies in the SDL window
    bool bOnOutput = false;             // covering one monitor per SDL window: this one is full-screen on outputArea
    MonitorArea outputArea;             // (the first monitor), and vOutputWindows on the others
    std::vector<OutputWindow> vOutputWindows;
    bool bPointerKnown = false;
    int iPointerX = 0; // last known pointer position, client coordinates
    int iPointerY = 0;
    int iPointerScreenX = 0; // the same on the screen: only a change of it is a movement
    int iPointerScreenY = 0;
    WPARAM wButtons = 0; // MK_ bits of the buttons held down
};

// Windows and classes (Window.cpp, WindowClass.cpp).
WindowRecord* WindowFind(HWND hWnd); // null for the desktop, unknown or destroyed windows
WindowRecord* WindowFindBySdlId(unsigned uSdlId);
WindowRecord* WindowMain(); // the most recently created window still alive, or null
template <typename F> void WindowForEach(F f);
void WindowForEachRecord(void (*pfn)(WindowRecord&, void*), void* pContext);
WindowClassRecord* WindowClassFind(LPCSTR szName);
void WindowClassResetAll(); // forgets every class and frees their cursors
void WindowApplyClassCursor(WindowClassRecord& wc);
HWND WindowDesktopHandle();

// Placement (WindowPlacement.cpp).
void WindowClientFromOuter(DWORD dwStyle, const RECT& rcOuter, RECT* pClient);
bool WindowResizeBacking(WindowRecord& w);   // keeps the content, new parts black
void WindowSyncSdlGeometry(WindowRecord& w); // the SDL window at the client rectangle, or full-screen

// The services behind the layer's seams (PlatformSeams.h): Clock.cpp, MessagesWait.cpp, MessageBox.cpp, Display.cpp.
DWORD ClockTickCount();
DWORD MessagesWaitForInput(DWORD dwMilliseconds); // the real sleep until input or the timeout
int MessageBoxShow(HWND hOwner, LPCSTR szText, LPCSTR szCaption, UINT uType); // texts never null
LONG DisplayChangeSettings(DEVMODEA* pMode, DWORD dwFlags);
BOOL DisplayEnumSettings(LPCSTR szDevice, DWORD iModeNum, DEVMODEA* pMode);

// The windows (Window.cpp).
void WindowResetAll();    // destroys every window without messages and forgets them: the layer as at start
void WindowNoteRefused(); // a class or window was refused: before the first window, the start failed
bool WindowIsOrdinary();  // PlatformUseOrdinaryWindow(true): a changed screen shows in an ordinary window

// Covering every monitor (WindowCover.cpp). Cover and uncover keep the record's SDL window in step with the
// program's screen; Shown takes the input once the window is on the screen; Keep, called at every turn of the
// message loop, checks now and then that a shown covering window is on top and holds the input.
void WindowCover(WindowRecord& w);
void WindowUncover(WindowRecord& w);
void WindowCoverShown(WindowRecord& w);
void WindowCoverKeep();
// Where one SDL window cannot span the monitors (WindowCoverOutputs.cpp): one full-screen SDL window on each.
bool WindowCoversByOutputs();
void WindowCoverOutputs(WindowRecord& w); // in step with the monitors; shows the others' windows when w is visible
void WindowShowOutputs(WindowRecord& w, bool bShow);
void WindowUncoverOutputs(WindowRecord& w); // the others' windows gone, w an ordinary window again

// The message queue (Messages.cpp).
void MessagesPost(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
void MessagesPostFirst(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam); // ahead of everything queued
// Takes in SDL's input (InputPumpEvents) unless this turn of the loop has; a turn ends when PeekMessageA finds
// nothing to answer. On X11 only when something waits for SDL's pump (XConnectionMayHaveInput): the loop's sleep
// pumps what the server sends later.
void MessagesTakeInput();
void MessagesPostPaintOnce(HWND hWnd); // no second WM_PAINT for a window that has one waiting
void MessagesDropPaint(HWND hWnd);
void MessagesDropWindow(HWND hWnd); // forgets every queued message of a destroyed window
bool MessagesHasAny();
void MessagesReset();
HWND MessagesFocus();
void MessagesSetFocus(HWND hWnd);

// SDL events into the queue (Input.cpp, InputKeys.cpp).
void InputPumpEvents();   // at most one turn's worth of SDL's events; SDL reads the display only when it has none
void InputAdmitEvents();  // from the video start on, a flood of input that ends nothing leaves room in SDL's queue
void InputTakeRequests(); // a signal or the host's window gone: WM_CLOSE to the windows, ahead of the queue
WPARAM InputVirtualKeyFromSdl(int iSdlKey, int iSdlScancode); // never 0: unknown keys are still keys
int InputSdlKeyFromVirtual(WPARAM vk);

// The display (Display.cpp, DisplayPresent.cpp, WaylandSeat.cpp).
bool DisplayStartVideo();     // SDL video is up (started on first use)
const char* DisplayFailure(); // why no window can be shown: what the user is told
int DisplayWaylandSeat();     // the Wayland compositor SDL would use has a seat: 1, has none: 0, none answers: -1
bool DisplayIsReal();         // a real display, or a headless driver asked for explicitly
bool DisplayIsChanged();      // the program's screen differs from the real one and is shown full-screen
int DisplayScreenWidth();     // the program's screen
int DisplayScreenHeight();
void DisplayReset();
void DisplayPresentChanged(); // presents every visible window that changed, once
bool DisplayWindowToClient(const WindowRecord& w, int iX, int iY, int* pX, int* pY);
void DisplayResetPresentCount();
unsigned DisplayPresentCount(); // presents since start or the last reset
// The colour presented for the program's screen pixel (x, y) of the main window, read back from its SDL window; 0
// when there is none.
COLORREF DisplayPresentedPixel(int x, int y);
void DisplayForgetPresented(WindowRecord& w); // frees what the last presents kept
void DisplayForgetPresentedOn(std::vector<PresentedFrame>& vPresented);
// What the window's presents went to (its picture, bars and all), as last presented; null without an SDL window.
SDL_Surface* DisplayPresentedSurface(WindowRecord& w);
// For each of iDst pixels of a nearest-neighbour scaling of iSrc pixels, the source pixel it shows.
void DisplayNearestTable(int iSrc, int iDst, std::vector<int>* pTable);

template <typename F> void WindowForEach(F f)
{
    WindowForEachRecord([](WindowRecord& w, void* p) { (*static_cast<F*>(p))(w); }, &f);
}

// The host's window (WindowHost.cpp, DisplayX11.cpp).
bool HostIsRequested();                                         // a host window was named, valid or not
bool HostParseWindowId(const char* szText, unsigned long* pId); // 0x... hexadecimal or decimal, nonzero, 32 bits
bool HostMakeSdlWindow(WindowRecord& w); // the SDL window over the host's window; false after one line on stderr
void HostReset();
void DisplayWatchX11();                              // ends the program promptly when the X server goes away
void DisplayWatchHostWindow(unsigned long ulWindow); // errors about this window mean the host destroyed it
bool DisplayHostWindowGone();
void DisplayHostDrawingFailed(unsigned long ulDrawable); // drawing into it failed: the host's window, if it is, is gone
bool DisplayWindowManagerRuns(SDL_Window* pWindow);      // true off X11; on X11 only when one announces itself
bool DisplayTakeHostWindowGone(); // true once, the first time it is asked after the host's window went
