// AnimationWriter.h — collects RGBA frames of one size and writes them as one animated WebP picture.
#pragma once

#include <string>

struct AnimationEncoderState;

class AnimationWriter {
public:
    // An animation of iWidth x iHeight frames, lossy at iQuality (0 worst .. 100 best), looping for ever.
    AnimationWriter(int iWidth, int iHeight, int iQuality);
    ~AnimationWriter();
    AnimationWriter(const AnimationWriter&) = delete;
    AnimationWriter& operator=(const AnimationWriter&) = delete;

    // Encodes one frame (RGBA rows, top row first, the animation's size) shown from iTimestampMs on; timestamps
    // must not decrease. False when the frame cannot be encoded; GetError says why.
    bool AddFrame(const unsigned char* pRgba, int iTimestampMs);

    // Ends the animation at iEndMs (the last frame lasts until then) and writes the file. Nothing can be added
    // afterwards. False when there is no frame, the encoder fails or the file cannot be written.
    bool Write(const char* szFileName, int iEndMs);

    int GetFrameCount() const { return m_iFrames; }
    const std::string& GetError() const { return m_sError; }

private:
    AnimationEncoderState* m_pState;
    int m_iWidth;
    int m_iHeight;
    int m_iQuality;
    int m_iFrames;
    int m_iLastTimestampMs;
    bool m_bFinished;
    std::string m_sError;
};
