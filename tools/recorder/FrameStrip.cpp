// FrameStrip.cpp — box-filtered shrinking of frames and their placement on the strip.
#include "tools/recorder/FrameStrip.h"

#include <algorithm>
#include <cstddef>

namespace {
constexpr unsigned char kGapGrey = 96;
} // namespace

FrameStrip::FrameStrip(int iDivisor, int iGap)
    : m_iDivisor(iDivisor < 1 ? 1 : iDivisor), m_iGap(iGap < 0 ? 0 : iGap), m_iFrameWidth(0), m_iFrameHeight(0),
      m_iFrames(0), m_iWidth(0), m_iHeight(0)
{
}

bool FrameStrip::AddFrame(const unsigned char* pRgba, int iWidth, int iHeight)
{
    if (pRgba == nullptr || iWidth < m_iDivisor || iHeight < m_iDivisor)
        return false;
    if (m_iFrames > 0 && (iWidth != m_iFrameWidth || iHeight != m_iFrameHeight))
        return false;
    m_iFrameWidth = iWidth;
    m_iFrameHeight = iHeight;

    // Columns and rows that do not fill a whole block at the right and bottom are dropped.
    const int iTileW = iWidth / m_iDivisor, iTileH = iHeight / m_iDivisor;
    const int iLeft = m_iFrames == 0 ? 0 : m_iWidth + m_iGap;
    const int iNewWidth = iLeft + iTileW;

    // Widen the strip: the old rows keep their pixels, the gap and the new tile start grey and opaque.
    std::vector<unsigned char> vWide(static_cast<std::size_t>(iNewWidth) * iTileH * 4, kGapGrey);
    for (std::size_t i = 3; i < vWide.size(); i += 4)
        vWide[i] = 255;
    for (int y = 0; y < m_iHeight; ++y) {
        const unsigned char* pOld = &m_vRgba[static_cast<std::size_t>(y) * m_iWidth * 4];
        std::copy(pOld, pOld + static_cast<std::size_t>(m_iWidth) * 4,
                  &vWide[static_cast<std::size_t>(y) * iNewWidth * 4]);
    }

    const int iArea = m_iDivisor * m_iDivisor;
    for (int ty = 0; ty < iTileH; ++ty) {
        for (int tx = 0; tx < iTileW; ++tx) {
            unsigned uSum[3] = {0, 0, 0};
            for (int dy = 0; dy < m_iDivisor; ++dy) {
                const unsigned char* p =
                    pRgba + (static_cast<std::size_t>(ty * m_iDivisor + dy) * iWidth + tx * m_iDivisor) * 4;
                for (int dx = 0; dx < m_iDivisor; ++dx, p += 4)
                    for (int c = 0; c < 3; ++c)
                        uSum[c] += p[c];
            }
            unsigned char* q = &vWide[(static_cast<std::size_t>(ty) * iNewWidth + iLeft + tx) * 4];
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<unsigned char>((uSum[c] + iArea / 2) / iArea);
            q[3] = 255;
        }
    }

    m_vRgba.swap(vWide);
    m_iWidth = iNewWidth;
    m_iHeight = iTileH;
    ++m_iFrames;
    return true;
}
