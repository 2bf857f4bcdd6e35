// GameEngine.h — the one engine object: window, frame clock, sprite list, joystick and MIDI state.
#pragma once

#include <vector>

#include "engine/GameCallbacks.h"
#include <windows.h>

class Sprite;

// The window procedure of the engine's class: hands every message to GetEngine()->HandleEvent unchanged.
LRESULT CALLBACK WndProc(HWND hWindow, UINT msg, WPARAM wParam, LPARAM lParam);

class GameEngine {
protected:
    static GameEngine* m_pGameEngine; // the one engine; set by the constructor

    HINSTANCE m_hInstance;
    HWND m_hWindow;
    char m_szWindowClass[32];
    char m_szTitle[32];
    WORD m_wIcon;
    WORD m_wSmallIcon;
    WORD m_wCursor;
    int m_iWidth;
    int m_iHeight;
    int m_iFrameDelay;
    BOOL m_bSleep;
    UINT m_uiJoystickID;
    RECT m_rcJoystickTrip;
    std::vector<Sprite*> m_vSprites;
    UINT m_uiMIDIPlayerID;

    BOOL CheckSpriteCollision(Sprite* pTestSprite);

private:
    BOOL m_bEnding; // the exit sequence has begun: no further message reaches the scene

    void RunExitSequence(); // GameEnd(), then the quit message; runs once

public:
    // Class name and title are copied when not empty, cut to 31 characters. Asleep, 50 ms frame delay.
    GameEngine(HINSTANCE hInstance, const char* szWindowClass, const char* szTitle, WORD wIcon, WORD wSmallIcon,
               WORD wCursor = 0, int iWidth = 640, int iHeight = 480);
    virtual ~GameEngine(); // releases the list's storage; deletes no sprite; GetEngine() is null after

    static GameEngine* GetEngine() { return m_pGameEngine; }

    // Registers the class, creates the window (GameStart runs inside), shows and paints it. FALSE on failure.
    BOOL Initialize(int iCmdShow);
    // Routes one window message to the scene callbacks; decides which messages end the saver.
    LRESULT HandleEvent(HWND hWindow, UINT msg, WPARAM wParam, LPARAM lParam);
    // A box "Critical Error" with the text, then the quit message. Does not call GameEnd.
    void ErrorQuit(const char* szErrorMsg);

    // The per-frame joystick poll: hands the reading to HandleJoystick, JOY_NONE without a joystick.
    void CheckJoystick();
    // Finds joystick 0 and sets the dead zone halfway between its centre and each end. FALSE without one.
    BOOL InitJoystick();
    void CaptureJoystick();
    void ReleaseJoystick();

    // MIDI through the "sequencer" device: opens szMIDIFileName if nothing is open, rewinds when bRestart, plays.
    void PlayMIDISong(const char* szMIDIFileName = "", BOOL bRestart = TRUE);
    void PauseMIDISong();
    void CloseMIDIPlayer();

    // The sprite list, ordered by z-order; it owns its sprites.
    void AddSprite(Sprite* pSprite);       // null is ignored; after every sprite of equal z-order
    void DrawSprites(HDC hDC);             // first to last
    void UpdateSprites();                  // one pass: move, add, kill, collide
    void CleanupSprites();                 // deletes every sprite, no callback
    Sprite* IsPointInSprite(int x, int y); // top-most visible sprite containing the point, or null

    HINSTANCE GetInstance() const { return m_hInstance; }
    HWND GetWindow() const { return m_hWindow; }
    void SetWindow(HWND hWindow) { m_hWindow = hWindow; }
    WORD GetIcon() const { return m_wIcon; }
    WORD GetSmallIcon() const { return m_wSmallIcon; }
    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    int GetFrameDelay() const { return m_iFrameDelay; }
    void SetFrameRate(int iFrameRate) { m_iFrameDelay = 1000 / iFrameRate; } // iFrameRate > 0
    BOOL GetSleep() const { return m_bSleep; }
    void SetSleep(BOOL bSleep) { m_bSleep = bSleep; }
};
