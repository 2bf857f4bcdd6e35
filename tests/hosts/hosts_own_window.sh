#!/usr/bin/env bash
# hosts_own_window.sh — no host window: the saver makes its own, full-screen. The pointer's first reported place,
# the window moving under the still pointer (it appears centred on the 1024 x 768 screen, then covers it) and
# warps that leave the pointer where it is are no movements: 19 real ones leave the saver running, the 20th
# ends it.
# Floods of thousands of key or pointer events queued at once end it on the first ending event, leaving nothing
# behind.
source "$(dirname "$0")/hosts_lib.sh"
start_xvfb 1024x768x24
before=$(root_children)

# The pointer is over the screen, off the centre, before the window appears.
xdotool mousemove 300 200
[ "$(xdotool getmouselocation | cut -d' ' -f1-2)" = "x:300 y:200" ] || fail "the pointer could not be placed"
start_zerod_in "$ZEROD_SOURCE_DIR" /s
sleep 1.5
running || fail "the saver ended by itself"
[ "$(root_children)" -gt "$before" ] || fail "no window of the saver's own appeared"
# Warps onto the spot where the pointer already is move nothing.
for _ in $(seq 5); do
  xdotool mousemove 300 200
  sleep 0.05
done
for i in $(seq 19); do
  xdotool mousemove $((20 + 37 * i)) $((15 + 29 * i))
  sleep 0.08
done
sleep 0.5
running || fail "the saver ended before the 20th real movement"
echo "first report, 5 warps in place and 19 movements: still running"
xdotool mousemove 5 5
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the 20th movement, expected 0"
echo "20th movement: exit code 0 after $ELAPSED_MS ms"

# Another program holds the keyboard and the pointer while the saver's window appears: the saver's own grabs
# fail then, and it takes both once they are let go (it tries again every quarter of a second).
"$HOST_WINDOW" --hold-grabs 2500 >"$HOSTS_TMP/holder" &
holder=$!
for _ in $(seq 100); do grep -q . "$HOSTS_TMP/holder" && break; sleep 0.05; done
[ "$(head -n1 "$HOSTS_TMP/holder")" = held ] || fail "the other program could not take the input: $(cat "$HOSTS_TMP/holder")"
start_zerod_in "$ZEROD_SOURCE_DIR" /s
wait "$holder"
running || fail "the saver ended while another program held the input"
grabs=""
for _ in $(seq 400); do
  grabs=$("$HOST_WINDOW" --grabs)
  [ "$grabs" = "keyboard AlreadyGrabbed pointer AlreadyGrabbed" ] && break
  sleep 0.05
done
[ "$grabs" = "keyboard AlreadyGrabbed pointer AlreadyGrabbed" ] ||
  fail "the saver did not take the input within 20 s of its being let go: $grabs"
echo "input held by another program at the start: the saver holds it once it is let go"
xdotool key a
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after a key, expected 0"

# Floods: thousands of events queued in one go.
flood() {
  start_zerod_in "$ZEROD_SOURCE_DIR" /s
  sleep 1.5
  running || fail "the saver ended by itself before the $1 flood"
  xdotool "${@:2}" &
  local sender=$!
  wait_exit
  wait "$sender" 2>/dev/null || true
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the $1 flood, expected 0"
  echo "$1 flood: exit code 0 after $ELAPSED_MS ms"
}
keys=()
for _ in $(seq 3000); do keys+=(a); done
xdotool mousemove 400 300
flood key key --delay 0 "${keys[@]}"
moves=()
for i in $(seq 3000); do moves+=(mousemove $((i % 800)) $((i % 600))); done
flood pointer "${moves[@]}"

# Nothing of the saver's is left (wait_exit checked its processes): no window either.
[ "$(root_children)" = "$before" ] || fail "a window was left behind"
echo "nothing left behind"
