#!/usr/bin/env bash
# hosts_faults.sh — what the saver survives: window ids that name no window (one line on stderr, no window,
# exit code 1), the X server killed under it with or without a host window or while a message box is up (it ends
# quietly, with one line at most and a non-zero code), and no display at all (it says so, shows nothing and exits
# with code 1); -display names the display in place of DISPLAY.
source "$(dirname "$0")/hosts_lib.sh"
start_xvfb
start_host 320 240
before=$(root_children)

# Ids that name no window: malformed, absent, zero, too large, and well-formed but unknown to the server.
check_refused() {
  local what=$1
  shift
  start_zerod_in "$ZEROD_SOURCE_DIR" "$@"
  wait_exit
  [ "$EXIT_CODE" = 1 ] || fail "$what: exit code $EXIT_CODE, expected 1 for a failed start"
  [ "$(wc -l <"$HOSTS_TMP/zerod.err")" = 1 ] || fail "$what: expected one line on stderr"
  grep -q "^zerod: host window" "$HOSTS_TMP/zerod.err" || fail "$what: the line does not name the host window"
  [ "$(root_children)" = "$before" ] || fail "$what: a window appeared"
  echo "$what: refused in $ELAPSED_MS ms: $(cat "$HOSTS_TMP/zerod.err")"
}
check_refused "unknown id" --window-id 0x7ffff00
check_refused "malformed id" --window-id 12ab
check_refused "missing id" --window-id
check_refused "zero id" --window-id 0
check_refused "too large id" --window-id 0x100000000
XSCREENSAVER_WINDOW=0x7ffff00 check_refused "unknown id in XSCREENSAVER_WINDOW" --root
XSCREENSAVER_WINDOW=nonsense check_refused "malformed XSCREENSAVER_WINDOW" -root

# The X server dies under a running saver.
kill_server_under() {
  local what=$1
  shift
  start_zerod_in "$ZEROD_SOURCE_DIR" "$@"
  sleep 2
  running || fail "$what: the saver ended by itself"
  kill -KILL "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
  wait_exit
  [ "$EXIT_CODE" != 0 ] || fail "$what: exit code 0 after losing its display, expected non-zero"
  [ "$(wc -l <"$HOSTS_TMP/zerod.err")" -le 1 ] || fail "$what: more than one line on stderr"
  echo "$what: ended $ELAPSED_MS ms after the server, code $EXIT_CODE: $(cat "$HOSTS_TMP/zerod.err")"
  stop_pid "$HOST_PID"
  HOST_PID=""
}
kill_server_under "X server killed under a host window" --window-id "$HOST_ID"
start_xvfb
kill_server_under "X server killed under the saver's own window" /s

# The X server dies while a message box is up (a picture missing everywhere: a copy of the program with no data
# folder beside it, started from an empty folder): one line, code 1, and no box program of another desktop
# tried after the box (a stand-in for each on the PATH tells).
mkdir -p "$HOSTS_TMP/bin" "$HOSTS_TMP/empty" "$HOSTS_TMP/box-programs"
cp "$ZEROD" "$HOSTS_TMP/bin/zerod"
for program in zenity kdialog; do
  printf '#!/bin/sh\necho "$0 $*" >>"%s"\n' "$HOSTS_TMP/box-programs.log" >"$HOSTS_TMP/box-programs/$program"
  chmod +x "$HOSTS_TMP/box-programs/$program"
done
start_xvfb
PATH="$HOSTS_TMP/box-programs:$PATH" ZEROD="$HOSTS_TMP/bin/zerod" start_zerod_in "$HOSTS_TMP/empty" /s
for _ in $(seq 600); do
  xwininfo -root -tree 2>/dev/null | grep -q '"Error"' && break
  running || fail "box up: the saver ended before its box came"
  sleep 0.05
done
xwininfo -root -tree | grep -q '"Error"' || fail "box up: no box came"
kill -KILL "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""
wait_exit
[ "$EXIT_CODE" = 1 ] || fail "box up: exit code $EXIT_CODE after losing its display, expected 1"
[ "$(cat "$HOSTS_TMP/zerod.err")" = "zerod: the X display went away" ] || fail "box up: stderr: $(cat "$HOSTS_TMP/zerod.err")"
[ ! -e "$HOSTS_TMP/box-programs.log" ] || fail "box up: another box program was started: $(cat "$HOSTS_TMP/box-programs.log")"
echo "X server killed while a box was up: one line, code 1, no other box program, $ELAPSED_MS ms after the server"

# No display at all: never an invisible saver.
unset DISPLAY
start_zerod_in "$ZEROD_SOURCE_DIR" /s
wait_exit
grep -q "^zerod: no display could be opened$" "$HOSTS_TMP/zerod.err" || fail "no display: nothing said"
[ "$EXIT_CODE" = 1 ] || fail "no display: exit code $EXIT_CODE, expected 1"
echo "no display: code $EXIT_CODE after $ELAPSED_MS ms: $(cat "$HOSTS_TMP/zerod.err")"
# -display names the display, as for any X program; host options it does not take are one warning line each.
start_xvfb
shown_display=$DISPLAY
DISPLAY=:70000 start_zerod_in "$ZEROD_SOURCE_DIR" -display "$shown_display" -fps -delay 20000 /s
for _ in $(seq 600); do
  DISPLAY=$shown_display xwininfo -root -children 2>/dev/null | grep -q '"Zerod Screen Saver"' && break
  running || fail "-display: the saver ended: $(cat "$HOSTS_TMP/zerod.err")"
  sleep 0.05
done
DISPLAY=$shown_display xwininfo -root -children | grep -q '"Zerod Screen Saver"' || fail "-display: no window on $shown_display"
kill -TERM "$ZEROD_PID"
wait_exit
[ "$EXIT_CODE" = 143 ] || fail "-display: exit code $EXIT_CODE after SIGTERM, expected 143"
[ "$(grep -c ': not an option of this saver, ignored$' "$HOSTS_TMP/zerod.err")" = 2 ] &&
  [ "$(wc -l <"$HOSTS_TMP/zerod.err")" = 2 ] || fail "-fps -delay 20000: stderr: $(cat "$HOSTS_TMP/zerod.err")"
echo "-display $shown_display with DISPLAY=:70000: shown there; -fps and -delay 20000: $(tr '\n' '|' <"$HOSTS_TMP/zerod.err")"
stop_pid "$XVFB_PID"
XVFB_PID=""
unset DISPLAY

# A display that names no server, as a user's stale DISPLAY would.
DISPLAY=:70000 start_zerod_in "$ZEROD_SOURCE_DIR" /s
wait_exit
grep -q "^zerod: no display could be opened$" "$HOSTS_TMP/zerod.err" || fail "no server: nothing said"
[ "$EXIT_CODE" = 1 ] || fail "no server: exit code $EXIT_CODE, expected 1"
echo "DISPLAY naming no server: code $EXIT_CODE after $ELAPSED_MS ms"
start_zerod_in "$ZEROD_SOURCE_DIR" --window-id 0x200001
wait_exit
[ -s "$HOSTS_TMP/zerod.err" ] || fail "no display with a window id: nothing said"
[ "$EXIT_CODE" = 1 ] || fail "no display with a window id: exit code $EXIT_CODE, expected 1"
echo "no display, window id given: code $EXIT_CODE after $ELAPSED_MS ms: $(cat "$HOSTS_TMP/zerod.err")"
