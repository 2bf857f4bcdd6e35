// DisplayModeKeeper.h — gives the display back in the mode that the program found it in.
#pragma once

// Remembers the primary display's current mode, and has it given back at exit and on a crash. Call once at
// start, before anything changes it.
void RememberDisplayMode();

// When the primary display no longer runs in the remembered mode (the saver's temporary change to 800 x 600),
// returns it to its default mode, as the system expects of a program that made a temporary change and that the
// system may not undo for it (Wine does not); where the default is not the remembered mode, to that mode. Runs
// once at most, whether called or run at exit; later calls do nothing.
void GiveBackDisplayMode();
