// MidiFile.h — the check that a buffer holds a well-formed Standard MIDI File, before a synthesizer sees it.
#pragma once

#include <cstddef>

// True for a header chunk of format 0, 1 or 2 with a nonzero division, followed by at least as many track
// chunks as the header announces (format 0: exactly one announced), each a sequence of complete events that
// ends inside its chunk. Chunks of other types are skipped. Never reads outside the buffer.
bool PlatformIsStandardMidiFile(const unsigned char* pData, size_t cbData);
