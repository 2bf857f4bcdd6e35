#!/usr/bin/env bash
# hosts_window_id.sh — a host's 320 x 240 preview window handed over with --window-id: the saver draws its
# screen there scaled, follows the window's size, makes no window of its own, leaves the focus alone, and SIGTERM
# ends it at once (the process ends by the signal, as a host expects).
source "$(dirname "$0")/hosts_lib.sh"
start_xvfb
start_host 320 240
before=$(root_children)

start_zerod_in "$ZEROD_SOURCE_DIR" --window-id "$HOST_ID"
sleep 1
running || fail "the saver ended by itself"
expect_picture_2000 "$HOST_ID" 320x240 320x240
after=$(root_children)
[ "$after" = "$before" ] || fail "the root had $before children before the saver and $after with it"
echo "windows under the root: $before before, $after with the saver"
if grep -q "focus taken" "$HOSTS_TMP/host.out"; then fail "the saver took the keyboard focus"; fi

# The host resizes its window: the picture follows, aspect kept, with bars left and right.
xdotool windowsize "$HOST_ID" 400 200
expect_picture_2000 "$HOST_ID" 266x200 400x200
xwininfo -id "$HOST_ID" | grep -q 'Width: 400' || fail "the saver changed the host window's size"

# Keys and clicks in the window are the host's business: they do not end the saver.
xdotool mousemove 200 100 click 1 key a
sleep 0.5
running || fail "input in the host's window ended the saver"

if grep -q "Can't open" "$HOSTS_TMP/zerod.err"; then fail "pictures were not found"; fi
kill -TERM "$ZEROD_PID"
wait_exit
[ "$EXIT_CODE" = 143 ] || fail "exit code $EXIT_CODE after SIGTERM, expected 143 (ended by SIGTERM)"
echo "SIGTERM: ended by SIGTERM after $ELAPSED_MS ms"

# The same window named in decimal, the way some hosts write it.
start_zerod_in "$ZEROD_SOURCE_DIR" -window-id "$((HOST_ID))"
sleep 1
running || fail "the saver ended by itself with a decimal window id"
expect_picture_2000 "$HOST_ID" 266x200 400x200
kill -TERM "$ZEROD_PID"
wait_exit
[ "$EXIT_CODE" = 143 ] || fail "exit code $EXIT_CODE after SIGTERM, expected 143 (ended by SIGTERM)"
echo "decimal id: ended by SIGTERM after $ELAPSED_MS ms"
