#!/usr/bin/env bash
# wine_crash.sh — a program that keeps the display mode as zerod.scr does, switched to 800 x 600 and crashed,
# leaves the display at the 1024 x 768 it found (Xorg's dummy driver), and the crash still reaches the report
# that was there before (the program's own, which ends it with code 99). ZEROD_CRASH_MODE (wine_crash_mode.exe),
# ZEROD_SOURCE_DIR, ZEROD_WINE_TEMPLATE set.
source "$(dirname "$0")/wine_lib.sh"
: "${ZEROD_CRASH_MODE:?ZEROD_CRASH_MODE must name wine_crash_mode.exe}"
start_watchdog 120
start_wine_xorg 1
code=0
wine "$ZEROD_CRASH_MODE" >"$WINE_TMP/crash.log" 2>&1 || code=$?
[ "$code" != 3 ] && [ "$code" != 4 ] || fail "wine_crash_mode.exe could not switch the display (code $code)"
[ "$code" = 99 ] || fail "wine_crash_mode.exe ended with code $code, not through the crash report before ours (99)"
await_mode DUMMY0 30 1024x768
echo "crashed with code $code after switching to 800 x 600: the display is back at 1024 x 768"
