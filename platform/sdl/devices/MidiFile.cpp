// MidiFile.cpp — checks the structure of a Standard MIDI File: header, chunks and every event of every track.
#include "platform/sdl/internal/MidiFile.h"

#include <cstdint>

namespace {
uint32_t Big32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool IsTag(const unsigned char* p, const char* szTag)
{
    return p[0] == szTag[0] && p[1] == szTag[1] && p[2] == szTag[2] && p[3] == szTag[3];
}

// A variable-length quantity: at most four bytes, seven bits each, high bit set on all but the last.
bool ReadVarLen(const unsigned char*& p, const unsigned char* pEnd, uint32_t* pValue)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        if (p == pEnd)
            return false;
        unsigned char b = *p++;
        v = (v << 7) | (b & 0x7F);
        if ((b & 0x80) == 0) {
            *pValue = v;
            return true;
        }
    }
    return false;
}

bool IsTrackWellFormed(const unsigned char* p, const unsigned char* pEnd)
{
    unsigned char bRunning = 0; // running status: the last channel status byte, 0 when there is none
    while (p < pEnd) {
        uint32_t uDelta;
        if (!ReadVarLen(p, pEnd, &uDelta) || p == pEnd)
            return false;
        unsigned char bStatus = *p;
        if (bStatus & 0x80)
            ++p;
        else if (bRunning != 0)
            bStatus = bRunning;
        else
            return false; // data byte with no status to run on

        if (bStatus < 0xF0) {
            bRunning = bStatus;
            int iData = ((bStatus & 0xF0) == 0xC0 || (bStatus & 0xF0) == 0xD0) ? 1 : 2;
            for (int i = 0; i < iData; ++i)
                if (p == pEnd || (*p++ & 0x80))
                    return false;
            continue;
        }

        bRunning = 0;
        unsigned char bMetaType = 0;
        if (bStatus == 0xFF) { // meta event: type, length, data
            if (p == pEnd || (*p & 0x80))
                return false;
            bMetaType = *p++;
        } else if (bStatus != 0xF0 && bStatus != 0xF7) {
            return false; // real-time and common messages have no place in a file
        }
        uint32_t uLength;
        if (!ReadVarLen(p, pEnd, &uLength) || uLength > static_cast<size_t>(pEnd - p))
            return false;
        bool bEndOfTrack = bStatus == 0xFF && bMetaType == 0x2F;
        p += uLength;
        if (bEndOfTrack)
            return true; // whatever follows the end of the track is not played
    }
    return true;
}
} // namespace

bool PlatformIsStandardMidiFile(const unsigned char* pData, size_t cbData)
{
    if (pData == nullptr || cbData < 14 || !IsTag(pData, "MThd"))
        return false;
    uint32_t uHeaderLength = Big32(pData + 4);
    if (uHeaderLength < 6 || uHeaderLength > cbData - 8)
        return false;
    unsigned uFormat = (unsigned(pData[8]) << 8) | pData[9];
    unsigned uTracks = (unsigned(pData[10]) << 8) | pData[11];
    unsigned uDivision = (unsigned(pData[12]) << 8) | pData[13];
    if (uFormat > 2 || uTracks == 0 || (uFormat == 0 && uTracks != 1) || uDivision == 0)
        return false;
    if ((uDivision & 0x8000) && (uDivision & 0xFF) == 0)
        return false; // frames per second with no ticks per frame

    const unsigned char* p = pData + 8 + uHeaderLength;
    const unsigned char* pEnd = pData + cbData;
    unsigned uFound = 0;
    while (uFound < uTracks) {
        if (pEnd - p < 8)
            return false;
        uint32_t uLength = Big32(p + 4);
        if (uLength > static_cast<size_t>(pEnd - p) - 8)
            return false;
        if (IsTag(p, "MTrk")) {
            if (!IsTrackWellFormed(p + 8, p + 8 + uLength))
                return false;
            ++uFound;
        }
        p += 8 + uLength;
    }
    return true;
}
