#!/usr/bin/env bash
# e2e_desktop.sh — the saver on a desktop as a new user meets it: --help, -h and --version print and exit 0
# without opening anything; -window shows the 800 x 600 screen in an ordinary window at that size; the saver's
# own window is left out of taskbars, stays above a window mapped over it, and keeps the keys when another
# window takes the focus.
source "$(dirname "$0")/e2e_lib.sh"
xvfb_start 1024x768x24 -noreset

# Help and version: the text on standard output, code 0, and no display needed at all.
check_prints() {
  local what=$1 want=$2
  shift 2
  local out code=0
  out=$(cd "$E2E_TMP" && env -u DISPLAY "$ZEROD" "$@" 2>"$E2E_TMP/err") || code=$?
  [ "$code" = 0 ] || fail "$what: exit code $code, expected 0"
  grep -q -- "$want" <<<"$out" || fail "$what printed: $out"
  [ ! -s "$E2E_TMP/err" ] || fail "$what wrote to stderr: $(cat "$E2E_TMP/err")"
}
check_prints "--help" "^  --images DIR" --help
check_prints "-h" "^Usage: zerod" -h
check_prints "--version" "^zerod [0-9]" --version
check_prints "--help after the mode" "^Usage: zerod" /s --help
before=$(xwininfo -root -children | grep -c '^ *0x' || true)
"$ZEROD" --help >/dev/null
[ "$(xwininfo -root -children | grep -c '^ *0x' || true)" = "$before" ] || fail "--help left a window"
echo "--help, -h, --version: printed, exit code 0, no display opened"

# An ordinary window: 800 x 600, managed like any other, showing the screen at its size; asked for on the
# command line, it comes before a host's window named in the environment.
XSCREENSAVER_WINDOW=0x7ffff00 start_zerod -window
id=$(wait_window "Zerod Screen Saver" 30)
info=$(xwininfo -id "$id")
grep -q "Width: 800" <<<"$info" && grep -q "Height: 600" <<<"$info" || fail "-window: the window is not 800 x 600: $info"
grep -q "Override Redirect State: no" <<<"$info" || fail "-window: the window is not an ordinary one"
# The first picture, once revealed (longer on a busy machine), pixel for pixel.
shot="$E2E_TMP/window.png"
d=""
for _ in $(seq 50); do
  xwd -id "$id" -silent | convert xwd:- "$shot"
  d=$( { compare -metric MAE "$shot" "$(resource_file 2000)" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p' |
      awk '{printf "%d", $1 * 255 * 3}')
  [ -n "$d" ] && [ "$d" -le 6 ] && break
  sleep 0.2
done
[ -n "$d" ] && [ "$d" -le 6 ] || fail "-window: the window does not show picture 2000 at its size (mean distance $d)"
pointer_over_window 400 300
xdotool key a
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "-window: exit code $EXIT_CODE after a key, expected 0"
echo "-window: an ordinary 800 x 600 window showing the screen 1:1 (mean distance $d); a key ends it"

# Its own window: not for taskbars, above a window mapped later, the keys its own.
xdotool mousemove 900 700
start_zerod /s
id=$(wait_window "Zerod Screen Saver" 30)
sleep 1
state=$(xprop -id "$id" _NET_WM_STATE)
for atom in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER _NET_WM_STATE_ABOVE; do
  grep -q "$atom" <<<"$state" || fail "the saver's window does not ask for $atom: $state"
done
xmessage -geometry 300x100+50+50 -name intruder "a window mapped over the saver" &
intruder_pid=$!
for _ in $(seq 50); do
  intruder=$(xdotool search --classname intruder 2>/dev/null | head -n1 || true)
  [ -n "$intruder" ] && break
  sleep 0.05
done
[ -n "$intruder" ] || fail "the other window did not appear"
sleep 1
top=$(xwininfo -root -children | awk '/^ *0x/ {print $1; exit}')
[ "$(printf '%d' "$top")" = "$(printf '%d' "$id")" ] || fail "the window mapped later stays above the saver's (top: $top)"
xdotool windowfocus "$intruder"
sleep 0.3
xdotool key a
wait_exit
kill "$intruder_pid" 2>/dev/null || true
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after a key while another window had the focus, expected 0"
echo "own window: out of taskbars and pagers, back above a later window, a key ends it whatever has the focus"
