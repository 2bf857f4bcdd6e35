// FrameScaler.h — enlarges a picture of 32-bit pixels to any larger size with a bicubic (Catmull-Rom)
// filter, one rectangle of the output at a time: any part scaled alone equals that part of the whole.
#pragma once

#include <cstdint>
#include <vector>

class FrameScaler {
public:
    // Sets the filter for a source of iSourceW x iSourceH shown at iOutW x iOutH. False (and the scaler
    // unused) unless that enlarges: at least as large both ways, larger one way, and a source of 4 x 4 or more.
    bool Prepare(int iSourceW, int iSourceH, int iOutW, int iOutH);
    bool Active() const { return m_iSourceW > 0; }

    // The output columns (or rows) [*pBegin, *pEnd) whose pixels depend on source columns (or rows) [iFrom, iTo).
    void OutputSpanX(int iFrom, int iTo, int* pBegin, int* pEnd) const { Span(m_vTapX, iFrom, iTo, pBegin, pEnd); }
    void OutputSpanY(int iFrom, int iTo, int* pBegin, int* pEnd) const { Span(m_vTapY, iFrom, iTo, pBegin, pEnd); }

    // Scales the output rectangle [iX0, iX1) x [iY0, iY1) from pSource (rows iSourcePitch pixels apart) into
    // pOut (rows iOutPitch pixels apart, pointing at output pixel (iX0, iY0)). Each channel is filtered alike,
    // the fourth byte too; results are clamped to 0..255.
    void Scale(const uint32_t* pSource, int iSourcePitch, int iX0, int iX1, int iY0, int iY1, uint32_t* pOut,
               int iOutPitch);

    // For one output coordinate: the first of four neighbouring source coordinates, and their weights in
    // units of 1/16384 (summing to 16384).
    struct Taps {
        int iFirst;
        int16_t aWeight[4];
        int32_t aPair[2]; // the weights two by two, as the SIMD paths multiply them
    };

private:
    static void Build(int iSource, int iOut, std::vector<Taps>* pTaps);
    static void Span(const std::vector<Taps>& vTaps, int iFrom, int iTo, int* pBegin, int* pEnd);

    int m_iSourceW = 0, m_iSourceH = 0;
    std::vector<Taps> m_vTapX, m_vTapY;
    std::vector<int16_t> m_vRows; // source rows filtered across, 1/64 units, one row per source row needed
};
