// TestSeams.h — how tests, benchmarks and the headless recorder drive the platform layer: a clock set by hand,
// recorded message boxes, failing display changes, pushed input, frame capture and a virtual joystick.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

// The clock. While the test clock is on, GetTickCount reads it, and MsgWaitForMultipleObjects with an empty
// queue advances it by the time it would have waited and returns at once, so a loop runs as fast as it can.
void TestClockEnable(DWORD dwStart);
void TestClockDisable();
void TestClockSet(DWORD dwNow);
void TestClockAdvance(DWORD dwMilliseconds);
bool TestClockIsEnabled();

// Message boxes. While recording, MessageBoxA shows nothing, records the box and answers IDOK at once.
struct TestMessageBox {
    bool bHasOwner;
    std::string sText;
    std::string sCaption;
    UINT uType;
};
void TestRecordMessageBoxes(bool bRecord);
bool TestIsRecordingMessageBoxes();
std::vector<TestMessageBox> TestTakeMessageBoxes(); // the boxes recorded so far; clears the record

// Display settings that fail on request.
void TestFailDisplayChange(bool bFail);
void TestFailEnumDisplaySettings(bool bFail);

// Input, pushed as real SDL events so that it goes through the layer's own translation.
// Keys are given as virtual-key codes (VK_... or 'A'..'Z', '0'..'9'); bAlt holds Alt down with the key.
void TestPushKey(WPARAM vk, bool bDown, bool bAlt = false);
void TestPushMouseMotion(int x, int y);            // window coordinates
void TestPushMouseButton(int iButton, bool bDown); // 1 left, 2 middle, 3 right
void TestPushMouseWheel(int iSteps);
void TestPushWindowClose(); // the window manager's close button
void TestPushFocusGained();
void TestPushFocusLost();
void TestPushExpose();

// Brings the whole layer back to its state at program start: windows, classes, queue, screen, quit state.
void TestResetPlatform();

// What the layer has presented on screen: how many presents, and the pixel of the program's screen at (x, y)
// in the last one.
unsigned TestPresentCount();
COLORREF TestPresentedPixel(int x, int y);

// Joystick: a virtual stick with two axes and four buttons, driven in the service's units (0..65535, buttons
// as bit values). Attach answers its joystick number, or (UINT)-1 when the stick cannot be made.
UINT TestAttachVirtualJoystick();
void TestSetVirtualJoystick(UINT x, UINT y, UINT uButtons); // seen from the next joystick call on
void TestDetachVirtualJoystick();                           // unplugs it

// MIDI: how many MCI commands have been sent since start, and whether the open song is sounding now
// (played, not paused, not yet at its end).
unsigned TestMciCommandCount();
bool TestMidiIsSounding();

// The window's client area as it stands now (what the drawing services last put there): RGBA rows, top row
// first, alpha 255. False for a window the layer does not know; the outputs are then left unchanged.
bool TestCaptureWindowRgba(HWND hWnd, std::vector<unsigned char>& vRgba, int& iWidth, int& iHeight);
// The whole screen surface of the main window as last presented (picture, bars and all), RGBA, row by row.
bool TestCapturePresentedRgba(std::vector<unsigned char>& vRgba, int& iWidth, int& iHeight);
