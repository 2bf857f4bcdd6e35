// DeviceState.h — what the joystick and MIDI services (Joystick.cpp, Midi.cpp) let the layer's drivers see.
#pragma once

// Starts SDL's joystick subsystem for the joystick services (readings kept while no window has the focus).
bool JoystickStartSdl();

// MCI commands sent since start, and whether the open song is sounding now (played, not paused, not at its end).
unsigned MidiCommandCount();
bool MidiIsSounding();
