// MonitorCovers.h — black windows over every monitor but the saver's own, for as long as the saver runs.
#pragma once

// Watches the windows of the calling thread. The first top-level window shown top-most is the saver's; as it is
// shown, every other monitor gets a black, top-most window of its own without a pointer, that never takes the
// focus and that hands its keys, clicks and mouse moves to the saver's window as its own. Call once, before
// WinMain, on the thread that runs it.
void WatchForSaverWindow();

// Takes the covers away, destroys the saver's window where it is left, and stops watching. Call once WinMain has
// returned.
void CloseSaverWindows();
