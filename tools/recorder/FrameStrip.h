// FrameStrip.h — frames scaled down and laid side by side, left to right, into one picture.
#pragma once

#include <vector>

class FrameStrip {
public:
    // Each frame is shrunk by iDivisor in both directions (averaging iDivisor x iDivisor blocks) and the frames
    // are parted by iGap columns of a neutral grey.
    explicit FrameStrip(int iDivisor = 4, int iGap = 4);

    // Appends one frame of RGBA rows, top row first. Every frame must have the size of the first; false if not.
    bool AddFrame(const unsigned char* pRgba, int iWidth, int iHeight);

    // The strip so far, RGBA, and its size (0 x 0 without frames).
    const std::vector<unsigned char>& GetPixels() const { return m_vRgba; }
    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }

private:
    int m_iDivisor;
    int m_iGap;
    int m_iFrameWidth; // the size of the frames added, 0 before the first
    int m_iFrameHeight;
    int m_iFrames;
    int m_iWidth;
    int m_iHeight;
    std::vector<unsigned char> m_vRgba;
};
