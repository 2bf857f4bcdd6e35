#!/usr/bin/env bash
# wine_crash.sh — a program that keeps the display mode as zerod.scr does, switched to 800 x 600 and crashed,
# leaves the display at the 1024 x 768 it found (Xorg's dummy driver). ZEROD_CRASH_MODE (wine_crash_mode.exe),
# ZEROD_SOURCE_DIR, ZEROD_WINE_TEMPLATE set.
source "$(dirname "$0")/wine_lib.sh"
: "${ZEROD_CRASH_MODE:?ZEROD_CRASH_MODE must name wine_crash_mode.exe}"
start_watchdog 120
start_wine_xorg 1
# The crash goes to Wine's debugger, which reports it on standard error and shows no box.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 ||
  fail "could not turn Wine's crash box off"
code=0
wine "$ZEROD_CRASH_MODE" >"$WINE_TMP/crash.log" 2>&1 || code=$?
[ "$code" != 0 ] || fail "wine_crash_mode.exe did not crash"
[ "$code" != 3 ] && [ "$code" != 4 ] || fail "wine_crash_mode.exe could not switch the display (code $code)"
await_mode DUMMY0 30 1024x768
echo "crashed with code $code after switching to 800 x 600: the display is back at 1024 x 768"
