// GameEngineJoystick.cpp — the engine's joystick: the per-frame poll, the set-up of its dead zone, and capture.
#include "engine/GameEngine.h"

#include <mmsystem.h>

void GameEngine::CheckJoystick()
{
    if (m_uiJoystickID != 0)
        return;

    JoyState jsJoystickState = JOY_NONE;
    JOYINFO jiInfo;
    if (joyGetPos(m_uiJoystickID, &jiInfo) == JOYERR_NOERROR) {
        // The dead zone's edges are compared as unsigned 16-bit positions; a position on an edge is inside.
        UINT uiLeft = LOWORD(static_cast<DWORD>(m_rcJoystickTrip.left));
        UINT uiRight = LOWORD(static_cast<DWORD>(m_rcJoystickTrip.right));
        UINT uiTop = LOWORD(static_cast<DWORD>(m_rcJoystickTrip.top));
        UINT uiBottom = LOWORD(static_cast<DWORD>(m_rcJoystickTrip.bottom));
        if (jiInfo.wXpos < uiLeft)
            jsJoystickState |= JOY_LEFT;
        else if (jiInfo.wXpos > uiRight)
            jsJoystickState |= JOY_RIGHT;
        if (jiInfo.wYpos < uiTop)
            jsJoystickState |= JOY_UP;
        else if (jiInfo.wYpos > uiBottom)
            jsJoystickState |= JOY_DOWN;
        if (jiInfo.wButtons & JOY_BUTTON1)
            jsJoystickState |= JOY_FIRE1;
        if (jiInfo.wButtons & JOY_BUTTON2)
            jsJoystickState |= JOY_FIRE2;
    }
    HandleJoystick(jsJoystickState);
}

BOOL GameEngine::InitJoystick()
{
    if (joyGetNumDevs() == 0)
        return FALSE;

    // Any answer but "unplugged" counts as a joystick present.
    JOYINFO jiInfo;
    if (joyGetPos(JOYSTICKID1, &jiInfo) == JOYERR_UNPLUGGED)
        return FALSE;

    // The capabilities' result is not looked at; a record that stays zeroed (the stick pulled out in between)
    // gives an all-zero dead zone instead of one made of whatever the stack held.
    m_uiJoystickID = JOYSTICKID1;
    JOYCAPSA jcCaps = {};
    joyGetDevCapsA(m_uiJoystickID, &jcCaps, sizeof(JOYCAPSA));

    // Each edge halfway between the centre and the matching end of the range, in unsigned arithmetic on the
    // low 16 bits of the centres: 16383..49151 for a range of 0..65535.
    DWORD dwXCenter = (static_cast<DWORD>(jcCaps.wXmin) + jcCaps.wXmax) / 2;
    DWORD dwYCenter = (static_cast<DWORD>(jcCaps.wYmin) + jcCaps.wYmax) / 2;
    m_rcJoystickTrip.left = static_cast<LONG>((LOWORD(dwXCenter) + jcCaps.wXmin) / 2);
    m_rcJoystickTrip.right = static_cast<LONG>((LOWORD(dwXCenter) + jcCaps.wXmax) / 2);
    m_rcJoystickTrip.top = static_cast<LONG>((LOWORD(dwYCenter) + jcCaps.wYmin) / 2);
    m_rcJoystickTrip.bottom = static_cast<LONG>((LOWORD(dwYCenter) + jcCaps.wYmax) / 2);
    return TRUE;
}

void GameEngine::CaptureJoystick()
{
    // Moves only: messages come when the position changes, at the service's shortest period.
    if (m_uiJoystickID == JOYSTICKID1)
        joySetCapture(m_hWindow, m_uiJoystickID, 0, TRUE);
}

void GameEngine::ReleaseJoystick()
{
    if (m_uiJoystickID == JOYSTICKID1)
        joyReleaseCapture(m_uiJoystickID);
}
