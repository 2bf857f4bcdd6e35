// MidiFixtures.h — small Standard MIDI Files made by the tests, and the reading of SDL's disk audio output.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace midi_fixtures {

typedef std::vector<unsigned char> Bytes;

inline void Append(Bytes& v, std::initializer_list<int> il)
{
    for (int b : il)
        v.push_back(static_cast<unsigned char>(b));
}

inline void AppendBig32(Bytes& v, uint32_t u)
{
    Append(v, {int(u >> 24), int((u >> 16) & 0xFF), int((u >> 8) & 0xFF), int(u & 0xFF)});
}

inline void AppendVarLen(Bytes& v, uint32_t u)
{
    unsigned char a[4];
    int n = 0;
    do {
        a[n++] = static_cast<unsigned char>(u & 0x7F);
        u >>= 7;
    } while (u != 0 && n < 4);
    while (n-- > 0)
        v.push_back(static_cast<unsigned char>(a[n] | (n > 0 ? 0x80 : 0)));
}

// A whole file: header of the given format, track count and division, then the given track bodies.
inline Bytes File(int iFormat, int iTracks, int iDivision, const std::vector<Bytes>& vTracks)
{
    Bytes v = {'M', 'T', 'h', 'd'};
    AppendBig32(v, 6);
    Append(v, {iFormat >> 8, iFormat & 0xFF, iTracks >> 8, iTracks & 0xFF, iDivision >> 8, iDivision & 0xFF});
    for (const Bytes& t : vTracks) {
        Append(v, {'M', 'T', 'r', 'k'});
        AppendBig32(v, static_cast<uint32_t>(t.size()));
        v.insert(v.end(), t.begin(), t.end());
    }
    return v;
}

inline Bytes EndOfTrack()
{
    return {0x00, 0xFF, 0x2F, 0x00};
}

// A song of iNotes short organ notes, each iOnMs sounding and iOffMs silent, at 1 tick = 1 ms (division 500
// at the default tempo), with reverb and chorus off so that each note falls silent before the next.
inline Bytes Song(int iNotes, int iOnMs = 40, int iOffMs = 260)
{
    Bytes t;
    Append(t, {0x00, 0xC0, 16});    // drawbar organ: a steady tone that stops when released
    Append(t, {0x00, 0xB0, 91, 0}); // no reverb
    Append(t, {0x00, 0xB0, 93, 0}); // no chorus
    for (int i = 0; i < iNotes; ++i) {
        AppendVarLen(t, i == 0 ? 0 : static_cast<uint32_t>(iOffMs));
        Append(t, {0x90, 60 + (i % 12), 100});
        AppendVarLen(t, static_cast<uint32_t>(iOnMs));
        Append(t, {0x80, 60 + (i % 12), 0});
    }
    AppendVarLen(t, static_cast<uint32_t>(iOffMs));
    Append(t, {0xFF, 0x2F, 0x00});
    return File(0, 1, 500, {t});
}

inline bool WriteBytes(const std::string& sPath, const Bytes& v)
{
    std::FILE* p = std::fopen(sPath.c_str(), "wb");
    if (p == nullptr)
        return false;
    bool bOk = v.empty() || std::fwrite(v.data(), 1, v.size(), p) == v.size();
    return std::fclose(p) == 0 && bOk;
}

// The 16-bit samples written so far (both channels interleaved).
inline std::vector<int16_t> ReadSamples(const std::string& sPath)
{
    std::vector<int16_t> v;
    std::FILE* p = std::fopen(sPath.c_str(), "rb");
    if (p == nullptr)
        return v;
    int16_t a[4096];
    size_t n;
    while ((n = std::fread(a, sizeof(int16_t), 4096, p)) > 0)
        v.insert(v.end(), a, a + n);
    std::fclose(p);
    return v;
}

constexpr int kLoud = 1000; // a sample beyond this is sound: a note's peak is several times more, its fading tail less

// Runs of sound parted by at least iGapFrames quiet stereo frames, from frame iFrom on.
inline int CountBursts(const std::vector<int16_t>& v, size_t uFromFrame = 0, int iGapFrames = 44100 * 50 / 1000)
{
    int iBursts = 0, iQuiet = iGapFrames;
    for (size_t f = uFromFrame; 2 * f + 1 < v.size(); ++f) {
        bool bLoud = std::abs(v[2 * f]) > kLoud || std::abs(v[2 * f + 1]) > kLoud;
        if (bLoud) {
            if (iQuiet >= iGapFrames)
                ++iBursts;
            iQuiet = 0;
        } else {
            ++iQuiet;
        }
    }
    return iBursts;
}

inline bool AllQuiet(const std::vector<int16_t>& v, size_t uFromSample)
{
    for (size_t i = uFromSample; i < v.size(); ++i)
        if (std::abs(v[i]) > kLoud)
            return false;
    return true;
}

} // namespace midi_fixtures
