// GameEngineWindow.cpp — the engine's window: class registration and creation, the routing of window messages,
// the exit sequence, the error box and the window procedure.
#include "engine/GameEngine.h"

#include <cstddef>
#include <cstdint>

#include <windows.h>

namespace {
constexpr DWORD kWindowStyle = 0x80C80080; // popup, caption, system menu, and bit 0x0080 of the low word
} // namespace

BOOL GameEngine::Initialize(int iCmdShow)
{
    WNDCLASSEXA wndclass;
    wndclass.cbSize = sizeof(WNDCLASSEXA);
    wndclass.style = CS_HREDRAW | CS_VREDRAW;
    wndclass.lpfnWndProc = WndProc;
    wndclass.cbClsExtra = 0;
    wndclass.cbWndExtra = 0;
    wndclass.hInstance = m_hInstance;
    wndclass.hIcon = LoadIconA(m_hInstance, MAKEINTRESOURCEA(m_wIcon));
    wndclass.hCursor = LoadCursorA(m_hInstance, MAKEINTRESOURCEA(m_wCursor));
    wndclass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
    wndclass.lpszMenuName = nullptr;
    wndclass.lpszClassName = m_szWindowClass;
    wndclass.hIconSm = LoadIconA(m_hInstance, MAKEINTRESOURCEA(m_wSmallIcon));
    if (RegisterClassExA(&wndclass) == 0)
        return FALSE;

    // The outer size puts a client area of exactly m_iWidth x m_iHeight inside a dialog frame with a caption,
    // centred on the screen.
    int iWindowWidth = m_iWidth + GetSystemMetrics(SM_CXFIXEDFRAME) * 2;
    int iWindowHeight = m_iHeight + GetSystemMetrics(SM_CYFIXEDFRAME) * 2 + GetSystemMetrics(SM_CYCAPTION);
    int iXWindowPos = (GetSystemMetrics(SM_CXSCREEN) - iWindowWidth) / 2;
    int iYWindowPos = (GetSystemMetrics(SM_CYSCREEN) - iWindowHeight) / 2;

    // WM_CREATE, and with it GameStart, arrives inside this call.
    HWND hWindow = CreateWindowExA(0, m_szWindowClass, m_szTitle, kWindowStyle, iXWindowPos, iYWindowPos, iWindowWidth,
                                   iWindowHeight, nullptr, nullptr, m_hInstance, nullptr);
    // An exit sequence inside creation, showing or painting deletes this engine: touch it no more then.
    if (m_pGameEngine != this)
        return FALSE;
    m_hWindow = hWindow;
    if (m_hWindow == nullptr)
        return FALSE;

    ShowWindow(m_hWindow, iCmdShow);
    if (m_pGameEngine != this)
        return FALSE;
    UpdateWindow(m_hWindow);
    if (m_pGameEngine != this)
        return FALSE;
    return TRUE;
}

void GameEngine::RunExitSequence()
{
    // Set first: GameEnd deletes this engine, and anything sent to the window meanwhile must not reach it.
    m_bEnding = TRUE;
    m_bSleep = TRUE;
    GameEnd();
    // The engine may be gone now: nothing below may touch it.
    PostQuitMessage(0);
}

LRESULT GameEngine::HandleEvent(HWND hWindow, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (m_bEnding)
        return DefWindowProcA(hWindow, msg, wParam, lParam);

    switch (msg) {
    case WM_CREATE:
        // Stored before GameStart: creation has not returned yet, and the scene reads the window.
        SetWindow(hWindow);
        GameStart(hWindow);
        return 0;

    case WM_DESTROY:
        RunExitSequence();
        return 0;

    case WM_SIZE:
        SizedWindow(lParam);
        return DefWindowProcA(hWindow, msg, wParam, lParam);

    case WM_SETFOCUS:
        GameActivate(hWindow);
        SetSleep(FALSE);
        return 0;

    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hDC = BeginPaint(hWindow, &ps);
        GamePaint(hDC);
        EndPaint(hWindow, &ps);
        return 0;
    }

    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        RunExitSequence();
        return 0;

    case WM_MOUSEMOVE:
        // The pointer position is not passed on.
        if (MouseMove(0, 0))
            RunExitSequence();
        return 0;

    default:
        return DefWindowProcA(hWindow, msg, wParam, lParam);
    }
}

LRESULT CALLBACK WndProc(HWND hWindow, UINT msg, WPARAM wParam, LPARAM lParam)
{
    GameEngine* pGameEngine = GameEngine::GetEngine();
    if (pGameEngine == nullptr)
        return DefWindowProcA(hWindow, msg, wParam, lParam);
    return pGameEngine->HandleEvent(hWindow, msg, wParam, lParam);
}

void GameEngine::ErrorQuit(const char* szErrorMsg)
{
    MessageBoxA(GetWindow(), szErrorMsg, "Critical Error", MB_OK | MB_ICONERROR);
    PostQuitMessage(0);
}
