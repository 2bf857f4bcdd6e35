// XConnection.h — SDL's connection to the X server as the message loop sees it: whether input waits there, and
// the one sleep of a turn until it does. Included only by platform sources.
#pragma once

// What ended a sleep on the connection.
enum XConnectionWake {
    XCW_TIMEOUT,  // the time passed
    XCW_READABLE, // the server sent something: SDL's pump has events to read
    XCW_SIGNAL,   // a termination signal was caught (its request waits for InputTakeRequests)
};

// SDL's video runs on X11 and a window exists, so the calls below work; false off X11 (SDL's offscreen driver,
// Wayland), where the loop pumps SDL on every turn and sleeps in SDL.
bool XConnectionFound();

// Something waits for SDL's pump without a system call: events Xlib has read already (with a reply, say), or
// events in SDL's own queue (made by SDL itself, or pushed).
bool XConnectionHasInput();

// Whether SDL's pump may find input: XConnectionHasInput, or, when the loop has not slept on the socket since the
// last call (a late frame runs at once, with no sleep), a look at the socket itself.
bool XConnectionMayHaveInput();

// Sends what Xlib holds for the server, then sleeps until the connection can be read, a termination signal
// arrives, or iMilliseconds pass (negative: no limit). One poll.
XConnectionWake XConnectionWait(int iMilliseconds);
