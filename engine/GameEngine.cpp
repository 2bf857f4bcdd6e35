// GameEngine.cpp — the engine object's construction and destruction, and the one engine's pointer.
#include "engine/GameEngine.h"

#include <cstddef>

#include <windows.h>

GameEngine* GameEngine::m_pGameEngine = nullptr;

namespace {
// Copies a name into one of the engine's 32-char fields when it is not empty, cut to fit with its NUL.
void CopyName(char (&szField)[32], const char* szName)
{
    if (szName != nullptr && lstrlenA(szName) > 0)
        lstrcpynA(szField, szName, sizeof szField);
}
} // namespace

GameEngine::GameEngine(HINSTANCE hInstance, const char* szWindowClass, const char* szTitle, WORD wIcon, WORD wSmallIcon,
                       WORD wCursor, int iWidth, int iHeight)
    : m_vSprites()
{
    m_pGameEngine = this;
    m_hInstance = hInstance;
    m_hWindow = nullptr;
    m_szWindowClass[0] = '\0';
    m_szTitle[0] = '\0';
    CopyName(m_szWindowClass, szWindowClass);
    CopyName(m_szTitle, szTitle);
    m_wIcon = wIcon;
    m_wSmallIcon = wSmallIcon;
    m_wCursor = wCursor;
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    m_iFrameDelay = 50;
    m_bSleep = TRUE;
    m_uiJoystickID = 0;
    m_rcJoystickTrip = RECT{0, 0, 0, 0};
    m_vSprites.reserve(100);
    m_uiMIDIPlayerID = 0;
    m_bEnding = FALSE;
}

GameEngine::~GameEngine()
{
    // The sprites were deleted by CleanupSprites; the vector releases its own storage. Messages that still
    // arrive find no engine and take default processing.
    if (m_pGameEngine == this)
        m_pGameEngine = nullptr;
}
