// GameEngineMidi.cpp — the engine's MIDI song through the "sequencer" device: play, pause, close. Apart from
// the joystick, so that a program that plays no song links no MIDI playback.
#include "engine/GameEngine.h"

#include <mmsystem.h>

void GameEngine::PlayMIDISong(const char* szMIDIFileName, BOOL bRestart)
{
    // While a song is open the file name is not looked at: the call resumes or restarts that song.
    if (m_uiMIDIPlayerID == 0) {
        MCI_OPEN_PARMSA mciOpenParms = {};
        mciOpenParms.lpstrDeviceType = "sequencer";
        mciOpenParms.lpstrElementName = szMIDIFileName;
        if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT,
                            reinterpret_cast<DWORD_PTR>(&mciOpenParms)) != 0)
            return;
        m_uiMIDIPlayerID = mciOpenParms.wDeviceID;
    }

    if (bRestart) {
        MCI_SEEK_PARMS mciSeekParms = {};
        if (mciSendCommandA(m_uiMIDIPlayerID, MCI_SEEK, MCI_SEEK_TO_START,
                            reinterpret_cast<DWORD_PTR>(&mciSeekParms)) != 0) {
            // Nothing plays after a failed rewind: the device is gone, so no play command follows.
            CloseMIDIPlayer();
            return;
        }
    }

    // From the current position, without waiting and without a notification.
    MCI_PLAY_PARMS mciPlayParms = {};
    if (mciSendCommandA(m_uiMIDIPlayerID, MCI_PLAY, 0, reinterpret_cast<DWORD_PTR>(&mciPlayParms)) != 0)
        CloseMIDIPlayer();
}

void GameEngine::PauseMIDISong()
{
    if (m_uiMIDIPlayerID != 0)
        mciSendCommandA(m_uiMIDIPlayerID, MCI_PAUSE, 0, 0);
}

void GameEngine::CloseMIDIPlayer()
{
    if (m_uiMIDIPlayerID != 0) {
        mciSendCommandA(m_uiMIDIPlayerID, MCI_CLOSE, 0, 0);
        m_uiMIDIPlayerID = 0;
    }
}
