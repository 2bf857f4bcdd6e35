// InputKeys.cpp — SDL key codes to virtual-key codes and back.
#include <SDL.h>

#include "platform/sdl/internal/WindowState.h"
#include <windows.h>

namespace {
// Translates keys in both directions: contiguous runs such as letters, digits, function keys and
// keypad digits go by offset arithmetic, and the remaining keys go through one table scanned from
// the top. The way from SDL has a last resort, the key's physical position, which the way back
// lacks, so a key named by position comes back as the plain letter or digit key. No state is kept
// between calls.
struct KeyPair {
    SDL_Keycode iSdl;
    WPARAM vk;
};

// Keys whose virtual-key code is not simply their letter, digit or function number. Where two SDL keys give one
// code (left and right Shift), the first is the one a virtual key turns back into.
const KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB},        {SDLK_RETURN, VK_RETURN},  {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},   {SDLK_RSHIFT, VK_SHIFT},   {SDLK_LCTRL, VK_CONTROL},  {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},      {SDLK_RALT, VK_MENU},      {SDLK_PAUSE, 0x13},        {SDLK_CAPSLOCK, 0x14},
    {SDLK_ESCAPE, VK_ESCAPE},  {SDLK_SPACE, VK_SPACE},    {SDLK_PAGEUP, 0x21},       {SDLK_PAGEDOWN, 0x22},
    {SDLK_END, 0x23},          {SDLK_HOME, 0x24},         {SDLK_LEFT, VK_LEFT},      {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},    {SDLK_DOWN, VK_DOWN},      {SDLK_PRINTSCREEN, 0x2C},  {SDLK_INSERT, 0x2D},
    {SDLK_DELETE, 0x2E},       {SDLK_LGUI, 0x5B},         {SDLK_RGUI, 0x5C},         {SDLK_APPLICATION, 0x5D},
    {SDLK_KP_0, 0x60},         {SDLK_KP_MULTIPLY, 0x6A},  {SDLK_KP_PLUS, 0x6B},      {SDLK_KP_MINUS, 0x6D},
    {SDLK_KP_PERIOD, 0x6E},    {SDLK_KP_DIVIDE, 0x6F},    {SDLK_NUMLOCKCLEAR, 0x90}, {SDLK_SCROLLLOCK, 0x91},
    {SDLK_SEMICOLON, 0xBA},    {SDLK_EQUALS, 0xBB},       {SDLK_COMMA, 0xBC},        {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE},       {SDLK_SLASH, 0xBF},        {SDLK_BACKQUOTE, 0xC0},    {SDLK_LEFTBRACKET, 0xDB},
    {SDLK_BACKSLASH, 0xDC},    {SDLK_RIGHTBRACKET, 0xDD}, {SDLK_QUOTE, 0xDE},
};
constexpr WPARAM kVkNumpad1 = 0x61;
// F13 follows F12 directly here (0x70 + 12 = 0x7C), but SDL's codes for the two are not adjacent,
// so each dozen needs its own range.
constexpr WPARAM kVkF13 = 0x7C;
// No table row holds this value, so turning it back gives SDLK_UNKNOWN.
constexpr WPARAM kVkUnknown = 0xFF;
} // namespace

// The key code is tried before the scancode, so the layout's own letter wins over the key's
// position.
WPARAM InputVirtualKeyFromSdl(int iSdlKey, int iSdlScancode)
{
    if (iSdlKey >= SDLK_a && iSdlKey <= SDLK_z)
        return 'A' + static_cast<WPARAM>(iSdlKey - SDLK_a);
    if (iSdlKey >= SDLK_0 && iSdlKey <= SDLK_9)
        return '0' + static_cast<WPARAM>(iSdlKey - SDLK_0);
    if (iSdlKey >= SDLK_F1 && iSdlKey <= SDLK_F12)
        return VK_F1 + static_cast<WPARAM>(iSdlKey - SDLK_F1);
    if (iSdlKey >= SDLK_F13 && iSdlKey <= SDLK_F24)
        return kVkF13 + static_cast<WPARAM>(iSdlKey - SDLK_F13);
    // SDL puts keypad 0 after keypad 9, so 0 falls outside this run and has its own table row.
    if (iSdlKey >= SDLK_KP_1 && iSdlKey <= SDLK_KP_9)
        return kVkNumpad1 + static_cast<WPARAM>(iSdlKey - SDLK_KP_1);
    for (const KeyPair& key : kKeys)
        if (key.iSdl == iSdlKey)
            return key.vk;
    // Layouts whose letter keys type other scripts: the key's place on the keyboard still names it.
    if (iSdlScancode >= SDL_SCANCODE_A && iSdlScancode <= SDL_SCANCODE_Z)
        return 'A' + static_cast<WPARAM>(iSdlScancode - SDL_SCANCODE_A);
    // Reached when a digit key types something else: an unshifted '&' on the 1 key is in no range
    // or row above, so it gives '1'.
    if (iSdlScancode >= SDL_SCANCODE_1 && iSdlScancode <= SDL_SCANCODE_9)
        return '1' + static_cast<WPARAM>(iSdlScancode - SDL_SCANCODE_1);
    // SDL's scancode for 0 comes after 9, so the offset above would give ':' instead.
    if (iSdlScancode == SDL_SCANCODE_0)
        return '0';
    // OnKey posts this code like any other, so an unrecognised key still produces a key message.
    return kVkUnknown;
}

// Expects virtual-key codes, not characters: lowercase 'a' is 0x61 and comes back as keypad 1.
int InputSdlKeyFromVirtual(WPARAM vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return SDLK_a + static_cast<int>(vk - 'A');
    if (vk >= '0' && vk <= '9')
        return SDLK_0 + static_cast<int>(vk - '0');
    if (vk >= VK_F1 && vk < VK_F1 + 12)
        return SDLK_F1 + static_cast<int>(vk - VK_F1);
    if (vk >= kVkF13 && vk < kVkF13 + 12)
        return SDLK_F13 + static_cast<int>(vk - kVkF13);
    if (vk >= kVkNumpad1 && vk < kVkNumpad1 + 9)
        return SDLK_KP_1 + static_cast<int>(vk - kVkNumpad1);
    // The first match wins, so row order matters: VK_RETURN gives the main Return key, not keypad
    // Enter.
    for (const KeyPair& key : kKeys)
        if (key.vk == vk)
            return key.iSdl;
    return SDLK_UNKNOWN;
}
