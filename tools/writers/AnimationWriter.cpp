// AnimationWriter.cpp — AnimationWriter over libwebp's animation encoder.
#include "tools/writers/AnimationWriter.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cstdio>

// Keeps the libwebp types out of the header. A null pEncoder marks a writer whose constructor
// failed, and AddFrame and Write both test for it.
struct AnimationEncoderState {
    WebPAnimEncoder* pEncoder = nullptr;
    WebPConfig config;
};

// A constructor has no result to return, so a failure leaves its reason in m_sError and pEncoder
// null; the caller learns of it from the first AddFrame that returns false.
AnimationWriter::AnimationWriter(int iWidth, int iHeight, int iQuality)
    : m_pState(new AnimationEncoderState), m_iWidth(iWidth), m_iHeight(iHeight), m_iQuality(iQuality), m_iFrames(0),
      m_iLastTimestampMs(0), m_bFinished(false)
{
    WebPAnimEncoderOptions options;
    // Both calls fill in defaults and compare the library's version with the headers', so they
    // must come before any field is set.
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&m_pState->config)) {
        m_sError = "libwebp version mismatch";
        return;
    }
    options.anim_params.loop_count = 0;        // for ever
    options.anim_params.bgcolor = 0xff000000u; // opaque black, as the saver's empty screen
    options.allow_mixed = 0;

    WebPConfig& config = m_pState->config;
    config.lossless = 0;
    config.quality = static_cast<float>(iQuality < 0 ? 0 : (iQuality > 100 ? 100 : iQuality));
    config.method = 4; // the library's balance of speed and size
    if (!WebPValidateConfig(&config)) {
        m_sError = "invalid encoder settings";
        return;
    }
    if (iWidth <= 0 || iHeight <= 0) {
        m_sError = "empty frame size";
        return;
    }
    m_pState->pEncoder = WebPAnimEncoderNew(iWidth, iHeight, &options);
    if (m_pState->pEncoder == nullptr)
        m_sError = "cannot create the animation encoder";
}

AnimationWriter::~AnimationWriter()
{
    if (m_pState->pEncoder != nullptr)
        WebPAnimEncoderDelete(m_pState->pEncoder);
    delete m_pState;
}

bool AnimationWriter::AddFrame(const unsigned char* pRgba, int iTimestampMs)
{
    // m_sError is left alone here, so the constructor's reason is still there for GetError.
    if (m_pState->pEncoder == nullptr || m_bFinished || pRgba == nullptr)
        return false;
    // Equal timestamps pass; only a step back is refused.
    if (m_iFrames > 0 && iTimestampMs < m_iLastTimestampMs) {
        m_sError = "frame timestamps go backwards";
        return false;
    }

    WebPPicture picture;
    if (!WebPPictureInit(&picture)) {
        m_sError = "libwebp version mismatch";
        return false;
    }
    // Chosen before the import, which otherwise would convert the pixels to YUV instead of ARGB.
    picture.use_argb = 1;
    picture.width = m_iWidth;
    picture.height = m_iHeight;
    bool bOk = WebPPictureImportRGBA(&picture, pRgba, m_iWidth * 4) != 0;
    if (bOk)
        bOk = WebPAnimEncoderAdd(m_pState->pEncoder, &picture, iTimestampMs, &m_pState->config) != 0;
    if (!bOk) {
        // The import can fail without the encoder knowing, so its message may be empty and a
        // general text takes its place.
        const char* szError = WebPAnimEncoderGetError(m_pState->pEncoder);
        m_sError = (szError != nullptr && *szError != '\0') ? szError : "cannot encode the frame";
    }
    WebPPictureFree(&picture);
    // A frame that failed is not counted and does not move the last timestamp, so a later frame is
    // still compared with the last good one.
    if (bOk) {
        ++m_iFrames;
        m_iLastTimestampMs = iTimestampMs;
    }
    return bOk;
}

bool AnimationWriter::Write(const char* szFileName, int iEndMs)
{
    if (m_pState->pEncoder == nullptr || m_bFinished)
        return false;
    // Set before anything can fail: a writer gets one attempt, and a second Write returns false.
    m_bFinished = true;
    if (m_iFrames == 0) {
        m_sError = "no frames";
        return false;
    }
    if (iEndMs <= m_iLastTimestampMs)
        iEndMs = m_iLastTimestampMs + 1; // the last frame lasts at least a millisecond

    WebPData data;
    WebPDataInit(&data);
    // A null frame tells the encoder that no more will come, and its timestamp gives the last
    // frame its duration: with the last frame at 90 and iEndMs 180 it lasts 90 ms.
    if (!WebPAnimEncoderAdd(m_pState->pEncoder, nullptr, iEndMs, nullptr) ||
        !WebPAnimEncoderAssemble(m_pState->pEncoder, &data)) {
        const char* szError = WebPAnimEncoderGetError(m_pState->pEncoder);
        m_sError = (szError != nullptr && *szError != '\0') ? szError : "cannot assemble the animation";
        WebPDataClear(&data);
        return false;
    }

    bool bOk = false;
    if (FILE* pFile = std::fopen(szFileName, "wb")) {
        bOk = std::fwrite(data.bytes, 1, data.size, pFile) == data.size;
        // fclose stands first so that it runs even after a short write; it also reveals errors in
        // flushing buffered data.
        bOk = (std::fclose(pFile) == 0) && bOk;
    }
    if (!bOk)
        m_sError = std::string("cannot write ") + szFileName;
    // The assembled bytes belong to the caller and are released whether or not the file was
    // written.
    WebPDataClear(&data);
    return bOk;
}
