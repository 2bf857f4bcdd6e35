// MessageBox.cpp — modal message boxes through SDL, or lines on standard error where no box can be answered.
#include <SDL.h>

#include <cstdio>
#include <string>

#include <windows.h>

#include "platform/sdl/PlatformSeams.h"
#include "platform/sdl/internal/Signals.h"
#include "platform/sdl/internal/WindowState.h"

namespace {
// "Caption: text" on one line of standard error, where a user or a host's log can still read it: the text's
// line breaks become blanks, and any other control character an escape, so that nothing in it speaks to a
// terminal.
void WriteLine(const char* szCaption, const char* szText)
{
    std::string sText;
    for (const char* p = szText; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\n' || c == '\r') {
            sText += ' ';
        } else if (c < 0x20 || c == 0x7f) {
            char szEscape[8];
            std::snprintf(szEscape, sizeof szEscape, "\\x%02x", c);
            sText += szEscape;
        } else {
            sText += static_cast<char>(c);
        }
    }
    while (!sText.empty() && sText.back() == ' ')
        sText.pop_back();
    // Nobody may be reading: a closed standard error loses the line (SIGPIPE is ignored), and nothing else.
    if (std::fprintf(stderr, "%s: %s\n", szCaption, sText.c_str()) < 0)
        std::clearerr(stderr);
}

Uint32 SdlIconFlags(UINT uType)
{
    switch (uType & 0xF0) {
    case MB_ICONERROR:
        return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING:
        return SDL_MESSAGEBOX_WARNING;
    case MB_ICONINFORMATION:
    case MB_ICONQUESTION:
        return SDL_MESSAGEBOX_INFORMATION;
    default:
        return 0;
    }
}
} // namespace

int MessageBoxA(HWND hOwner, LPCSTR szText, LPCSTR szCaption, UINT uType)
{
    return PlatformGetSeams().pfnMessageBox(hOwner, szText ? szText : "", szCaption ? szCaption : "Error", uType);
}

int MessageBoxShow(HWND hOwner, LPCSTR szSafeText, LPCSTR szSafeCaption, UINT uType)
{
    // Under a host nobody could answer a box: its screen is the host's, its input the host's.
    if (HostIsRequested()) {
        WriteLine(szSafeCaption, szSafeText);
        return IDOK;
    }

    SDL_MessageBoxButtonData button = {};
    button.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    button.buttonid = IDOK;
    button.text = "OK";
    SDL_MessageBoxData box = {};
    box.flags = SdlIconFlags(uType);
    if (WindowRecord* pOwner = WindowFind(hOwner))
        box.window = pOwner->pSdlWindow; // the box stays over its owner
    box.title = szSafeCaption;
    box.message = szSafeText;
    box.numbuttons = 1;
    box.buttons = &button;
    int iButton = IDOK;
    // SDL shows the box from a process of its own and waits for it here, where no message loop runs: a signal
    // meanwhile ends the program at once, and the box's process with it.
    SignalsBoxShowing(true);
    int iShown = SDL_ShowMessageBox(&box, &iButton);
    SignalsBoxShowing(false);
    if (iShown != 0) {
        // No way to show a box (no display, no fonts): say it where a user can still read it.
        WriteLine(szSafeCaption, szSafeText);
        return IDOK;
    }
    return iButton;
}
