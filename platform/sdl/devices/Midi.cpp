// Midi.cpp — the MCI "sequencer" device: one Standard MIDI File at a time, synthesized by SDL_mixer's FluidSynth
// backend with a General MIDI soundfont and played on the default audio output.
//
// The audio device is opened with the song and closed with it, so nothing holds the sound card while no song
// is open. The file is checked before the synthesizer sees it: the synthesizer reads a damaged file only once it
// plays, and would then fail silently instead of failing the open.
#include <SDL.h>
#include <SDL_mixer.h>

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/internal/DeviceState.h"
#include "platform/sdl/internal/MidiFile.h"
#include <mmsystem.h>
#include <windows.h>

namespace {
constexpr char kDefaultSoundFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr MCIERROR kErrHardware = 262;
constexpr MCIERROR kErrInvalidDeviceName = 263;
constexpr MCIERROR kErrUnsupportedFunction = 274;
constexpr MCIERROR kErrInvalidFile = 296;
constexpr MCIERROR kErrNullParameterBlock = 297;
constexpr DWORD kMciOpenAlias = 0x00000400;
constexpr long kMaxFileBytes = 16L << 20; // far beyond any song; keeps a stray huge file out of memory
constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;

enum class SeqState { AtStart, Playing, Paused, AtEnd };

struct Sequencer {
    MCIDEVICEID wDeviceID;
    Mix_Music* pMusic;
    std::vector<unsigned char> vFile; // the file's bytes, kept while the music may read them
    SeqState ssState;
};

Sequencer* g_pSequencer = nullptr; // the open device, or null
MCIDEVICEID g_wNextDeviceID = 1;
unsigned g_uCommandCount = 0;

// Reads a song through the layer's own file calls, so that a name that is not a regular file (a FIFO, a folder)
// fails at once instead of waiting for a writer.
bool ReadWholeFile(const char* szFileName, std::vector<unsigned char>* pvData, MCIERROR* pError)
{
    HANDLE hFile =
        CreateFileA(szFileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        *pError = MCIERR_FILE_NOT_FOUND;
        return false;
    }
    DWORD dwSize = SetFilePointer(hFile, 0, nullptr, FILE_END);
    bool bOk = dwSize != INVALID_SET_FILE_POINTER && dwSize > 0 && dwSize <= static_cast<DWORD>(kMaxFileBytes) &&
               SetFilePointer(hFile, 0, nullptr, FILE_BEGIN) == 0;
    if (bOk) {
        pvData->resize(dwSize);
        DWORD dwRead = 0;
        bOk = ReadFile(hFile, pvData->data(), dwSize, &dwRead, nullptr) && dwRead == dwSize;
    }
    CloseHandle(hFile);
    if (!bOk)
        *pError = kErrInvalidFile;
    return bOk;
}

// The soundfonts to load: the user's SDL_SOUNDFONTS list when set, else the General MIDI font we ship with.
// Empty when none of them can be read.
std::string ReadableSoundFonts()
{
    const char* szEnv = std::getenv("SDL_SOUNDFONTS");
    std::string sList = (szEnv != nullptr && *szEnv != '\0') ? szEnv : kDefaultSoundFont;
    size_t uStart = 0;
    while (uStart <= sList.size()) {
        size_t uEnd = sList.find(':', uStart);
        if (uEnd == std::string::npos)
            uEnd = sList.size();
        std::string sPath = sList.substr(uStart, uEnd - uStart);
        if (!sPath.empty()) {
            if (std::FILE* pFile = std::fopen(sPath.c_str(), "rb")) {
                std::fclose(pFile);
                return sList;
            }
        }
        uStart = uEnd + 1;
    }
    return std::string();
}

void CloseAudio(int iMixInit, bool bAudioOpen)
{
    if (bAudioOpen)
        Mix_CloseAudio();
    if (iMixInit != 0)
        Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MCIERROR Open(DWORD_PTR dwFlags, MCI_OPEN_PARMSA* pParms)
{
    if (pParms == nullptr)
        return kErrNullParameterBlock;
    if ((dwFlags & (MCI_OPEN_TYPE | MCI_OPEN_ELEMENT)) != (MCI_OPEN_TYPE | MCI_OPEN_ELEMENT) ||
        (dwFlags & ~(MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | kMciOpenAlias | MCI_WAIT)) != 0)
        return kErrUnsupportedFunction;
    if (pParms->lpstrDeviceType == nullptr || strcasecmp(pParms->lpstrDeviceType, "sequencer") != 0)
        return kErrInvalidDeviceName;
    if (pParms->lpstrElementName == nullptr || *pParms->lpstrElementName == '\0')
        return MCIERR_FILE_NOT_FOUND;
    if (g_pSequencer != nullptr)
        return MCIERR_DEVICE_OPEN; // one song at a time

    MCIERROR mciError = 0;
    std::vector<unsigned char> vFile;
    if (!ReadWholeFile(pParms->lpstrElementName, &vFile, &mciError))
        return mciError;
    if (!PlatformIsStandardMidiFile(vFile.data(), vFile.size()))
        return kErrInvalidFile;
    std::string sSoundFonts = ReadableSoundFonts();
    if (sSoundFonts.empty())
        return MCIERR_CANNOT_LOAD_DRIVER;

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return kErrHardware;
    int iMixInit = Mix_Init(MIX_INIT_MID);
    if ((iMixInit & MIX_INIT_MID) == 0) {
        CloseAudio(iMixInit, false);
        return MCIERR_CANNOT_LOAD_DRIVER;
    }
    Mix_SetSoundFonts(sSoundFonts.c_str());
    // 16-bit stereo exactly: SDL converts for the device, so what reaches the output is always this format.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
        CloseAudio(iMixInit, false);
        return kErrHardware;
    }
    SDL_RWops* pRW = SDL_RWFromConstMem(vFile.data(), static_cast<int>(vFile.size()));
    Mix_Music* pMusic = pRW != nullptr ? Mix_LoadMUSType_RW(pRW, MUS_MID, 1) : nullptr;
    if (pMusic == nullptr) {
        CloseAudio(iMixInit, true);
        return MCIERR_CANNOT_LOAD_DRIVER;
    }

    g_pSequencer = new Sequencer{g_wNextDeviceID, pMusic, std::move(vFile), SeqState::AtStart};
    if (++g_wNextDeviceID == 0)
        g_wNextDeviceID = 1;
    pParms->wDeviceID = g_pSequencer->wDeviceID;
    return 0;
}

// A song that has played to its end stays at its end until it is rewound.
void NoteEnd()
{
    if (g_pSequencer->ssState == SeqState::Playing && !Mix_PlayingMusic())
        g_pSequencer->ssState = SeqState::AtEnd;
}

MCIERROR Play(DWORD_PTR dwFlags)
{
    if (dwFlags != 0)
        return kErrUnsupportedFunction; // no waiting, notifying or ranges
    NoteEnd();
    switch (g_pSequencer->ssState) {
    case SeqState::AtStart:
        if (Mix_PlayMusic(g_pSequencer->pMusic, 1) != 0)
            return kErrHardware;
        break;
    case SeqState::Paused:
        Mix_ResumeMusic();
        break;
    case SeqState::Playing:
    case SeqState::AtEnd:
        return 0;
    }
    g_pSequencer->ssState = SeqState::Playing;
    return 0;
}

MCIERROR Seek(DWORD_PTR dwFlags)
{
    if ((dwFlags & ~MCI_WAIT) != MCI_SEEK_TO_START)
        return kErrUnsupportedFunction;
    // Seeking stops the song; the next play starts it from the beginning.
    Mix_HaltMusic();
    g_pSequencer->ssState = SeqState::AtStart;
    return 0;
}

MCIERROR Pause(DWORD_PTR dwFlags)
{
    if ((dwFlags & ~MCI_WAIT) != 0)
        return kErrUnsupportedFunction;
    NoteEnd();
    if (g_pSequencer->ssState == SeqState::Playing) {
        Mix_PauseMusic();
        g_pSequencer->ssState = SeqState::Paused;
    }
    return 0;
}

MCIERROR Close(DWORD_PTR dwFlags)
{
    if ((dwFlags & ~MCI_WAIT) != 0)
        return kErrUnsupportedFunction;
    Mix_HaltMusic();
    Mix_FreeMusic(g_pSequencer->pMusic);
    CloseAudio(MIX_INIT_MID, true);
    delete g_pSequencer;
    g_pSequencer = nullptr;
    return 0;
}
} // namespace

MCIERROR mciSendCommandA(MCIDEVICEID wDeviceID, UINT uMessage, DWORD_PTR dwFlags, DWORD_PTR dwParam)
{
    ++g_uCommandCount;
    if (uMessage == MCI_OPEN)
        return Open(dwFlags, reinterpret_cast<MCI_OPEN_PARMSA*>(dwParam));
    if (uMessage != MCI_CLOSE && uMessage != MCI_PLAY && uMessage != MCI_SEEK && uMessage != MCI_PAUSE)
        return MCIERR_UNRECOGNIZED_COMMAND;
    if (g_pSequencer == nullptr || wDeviceID != g_pSequencer->wDeviceID)
        return MCIERR_INVALID_DEVICE_ID;
    switch (uMessage) {
    case MCI_PLAY:
        return Play(dwFlags);
    case MCI_SEEK:
        return Seek(dwFlags);
    case MCI_PAUSE:
        return Pause(dwFlags);
    default:
        return Close(dwFlags);
    }
}

unsigned MidiCommandCount()
{
    return g_uCommandCount;
}

bool MidiIsSounding()
{
    if (g_pSequencer == nullptr)
        return false;
    NoteEnd();
    return g_pSequencer->ssState == SeqState::Playing;
}
