#!/usr/bin/env bash
# wine_folder.sh — zerod.scr started as Windows starts a saver, from the system folder, with its Screenshots
# folder beside it in a folder of its own: it finds the pictures there (no "Can't open" box) and runs.
# ZEROD (zerod.scr), ZEROD_SOURCE_DIR, ZEROD_WINE_TEMPLATE set.
source "$(dirname "$0")/wine_lib.sh"
: "${ZEROD:?ZEROD must name zerod.scr}"
start_watchdog 150
start_wine_display
home="$WINEPREFIX/drive_c/Zerod Saver"
mkdir -p "$home"
cp "$ZEROD" "$home/zerod.scr"
cp -r "$ZEROD_SOURCE_DIR/Screenshots" "$home/"
[ ! -e "$WINEPREFIX/drive_c/windows/system32/Screenshots" ] || fail "the prefix's system folder holds Screenshots"

start_program_in 'C:\windows\system32' 'C:\Zerod Saver\zerod.scr' /s
await_shown_without_box 30
sleep 0.5
[ -z "$(find_window "Error")" ] || fail "a box came up after the window"
xdotool key a
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after a key, expected 0"
echo "started in C:\\windows\\system32 with the pictures beside the .scr: no box, exit code 0 after a key"
