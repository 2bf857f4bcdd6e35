#!/usr/bin/env bash
# wine_run.sh — runs one Windows test program under Wine in a private Xvfb and prefix; its exit code is the
# program's. Usage: wine_run.sh PROGRAM [ARGS...]   (ZEROD_SOURCE_DIR and ZEROD_WINE_TEMPLATE set)
source "$(dirname "$0")/wine_lib.sh"
program=${1:?usage: wine_run.sh PROGRAM [ARGS...]}
shift
start_watchdog 170
start_wine_display
code=0
wine "$program" "$@" || code=$?
exit $code
