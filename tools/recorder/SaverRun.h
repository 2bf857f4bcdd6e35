// SaverRun.h — the saver run headless on the test clock, one frame at a time, on the program's own code path.
#pragma once

#include <string>
#include <vector>

class SaverRun {
public:
    // Milliseconds of the saver's clock per frame: the pace of its frame loop, one frame every 15 ms, so that
    // every frame is due when it is asked for.
    static constexpr unsigned kFrameMs = 15;

    SaverRun() = default;
    ~SaverRun();
    SaverRun(const SaverRun&) = delete;
    SaverRun& operator=(const SaverRun&) = delete;

    // Starts the saver as its entry does, with the clock at ulSeed (GameStart seeds rand from it), message
    // boxes recorded and written to stderr. False, with the reason in sError, when the saver does not start.
    bool Start(unsigned long ulSeed, std::string& sError);

    // Takes every queued message, then runs the engine's frame and moves the clock on by one frame. False once
    // the saver has ended (a quit message) or when the engine sleeps, and then no frame runs.
    bool RunFrame();

    // The window's client pixels now: RGBA rows, top row first. False when there is no window.
    bool Capture(std::vector<unsigned char>& vRgba, int& iWidth, int& iHeight) const;

    // Ends the saver with GameEnd, unless it has ended by itself.
    void End();

    int GetFrames() const { return m_iFrames; }

private:
    bool DispatchAll(); // false on the quit message

    bool m_bStarted = false;
    bool m_bEnded = false;
    int m_iFrames = 0;
};

// Writes the message boxes recorded so far to stderr, one line each, and forgets them.
void ReportMessageBoxes();
