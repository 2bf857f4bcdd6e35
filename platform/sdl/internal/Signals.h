// Signals.h — the process's signals as the window layer sees them: requests to end, and how the process then ends.
// Included only by platform sources.
//
// From the start of the process SIGTERM, SIGINT and SIGHUP ask the program to end (unless they were ignored when
// it started, as a shell ignores SIGINT for a background job); SIGPIPE is ignored, so that writing to a closed
// standard error is a failed write and nothing more. A request is kept until the message loop takes it: the
// layer then closes its windows as the window manager's close button would, so the program's own exit sequence
// runs, and when the loop takes the quit message the process ends by the signal itself, so that whoever waits
// for it sees it ended by that signal. The process also ends by the signal, without the exit sequence, when a
// request made while the program is still starting (its pictures loading) waits a second, when a running loop
// has not ended within five, at a second request, and at once while a message box is up.
#pragma once

// The signal of a request that the loop has not taken yet, once; 0 when there is none. Called on every turn of
// the message loop, which tells that the loop runs.
int SignalsTakeRequest();

// The loop took the quit message: when a signal asked for the end, the process ends now, by that signal.
void SignalsEndIfAsked();

// A modal message box is being shown (bShowing) or has gone. While it is up, a request ends the process at once,
// and a process forked to show it ends when this one does and takes the termination signals as any process does.
void SignalsBoxShowing(bool bShowing);

// A descriptor that becomes readable when a termination signal is caught, on whichever thread: the loop's sleep
// watches it, so that a request is taken at once. -1 when it could not be made. SignalsDrainWake empties it.
int SignalsWakeFd();
void SignalsDrainWake();

// Forgets every request, and the pending end of a request not yet acted on: the layer as at start.
void SignalsReset();
