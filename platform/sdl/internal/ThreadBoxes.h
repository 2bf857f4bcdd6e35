// ThreadBoxes.h — what the message boxes and handles of the layer ask of its threads (Threads.cpp).
#pragma once

#include <windows.h>

// On a thread made by CreateThread: hands the box to the thread that waits for this one, blocks until it has
// been shown and closed, and gives its answer in *piAnswer. False on any other thread: show the box here.
bool ThreadsHandOverBox(HWND hOwner, LPCSTR szText, LPCSTR szCaption, UINT uType, int* piAnswer);
// Closes a thread handle (true), or says it is none (false).
bool ThreadsCloseHandle(HANDLE hObject);
