// fuzz_midi.cpp — libFuzzer target: the check of a Standard MIDI File that every song passes before a synthesizer
// sees it, on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/sdl/internal/MidiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cbData)
{
    // The input is copied into a buffer of exactly its size, so that a read one byte past the end is caught.
    std::vector<unsigned char> vFile(pData, pData + cbData);
    const bool bAccepted = PlatformIsStandardMidiFile(vFile.empty() ? nullptr : vFile.data(), vFile.size());
    // What follows the announced tracks is never read: the file with one more byte is accepted too.
    if (bAccepted) {
        vFile.push_back(0xFF);
        if (!PlatformIsStandardMidiFile(vFile.data(), vFile.size()))
            std::abort();
    }
    return 0;
}
