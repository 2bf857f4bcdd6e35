#!/usr/bin/env bash
# e2e_signals.sh — signals end the saver as a host expects, whatever it is doing. SIGTERM, SIGINT and SIGHUP run
# its exit sequence (it destroys its own window) and then end the process by the signal itself, so that a waiting
# parent sees a process ended by that signal. A SIGTERM right after a flood of 40,000 clicks ends it as promptly,
# through its exit sequence. A SIGTERM while its pictures are still loading from a slow disk ends it within a
# moment, though the loading would take many seconds more.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_watch.sh"
: "${CLICK_FLOOD:?CLICK_FLOOD must name the click flood program}"
start_xvfb

# Each ending signal, while the saver shows its pictures.
for signal in TERM INT HUP; do
  start_watched_in "$ZEROD_SOURCE_DIR" /s
  wait_window "Zerod Screen Saver" 30 >/dev/null
  sleep 0.5
  kill -"$signal" "$SAVER_PID"
  wait_ended
  expect_end "signal $(kill -l "$signal")"
  expect_window_destroyed "SIG$signal"
  echo "SIG$signal: exit sequence run, ended by SIG$signal after $ELAPSED_MS ms"
done

# A flood of middle-button clicks (which end nothing) on the saver's window, then SIGTERM.
start_watched_in "$ZEROD_SOURCE_DIR" /s
wait_window "Zerod Screen Saver" 30 >/dev/null
pointer_over_window 400 300
rss_before=$(saver_rss)
"$CLICK_FLOOD" 2 40000 >"$E2E_TMP/flood.log" || fail "the click flood failed: $(cat "$E2E_TMP/flood.log")"
sleep 0.5
running || fail "the saver ended during the flood"
rss_after=$(saver_rss)
kill -TERM "$SAVER_PID"
wait_ended
expect_end "signal 15"
expect_window_destroyed "SIGTERM after the flood"
# Memory is told, not judged: how much a flood leaves behind depends on how long a busy machine kept the saver
# from reading it.
echo "$(cat "$E2E_TMP/flood.log"): memory $rss_before kB to $rss_after kB; SIGTERM ended it after $ELAPSED_MS ms"

# A slow disk: every picture file takes 20 s to open, so that loading takes 20 s at the very least. SIGTERM 1 s
# into it. Here the limit is what is tested: 10 s is far more than the exit takes on a loaded machine, and far less
# than the loading that a saver deaf to the signal would finish first.
ZEROD_PROBE_SLOW_OPEN_MS=20000 start_watched_in "$ZEROD_SOURCE_DIR" /s
sleep 1
id=$(find_window "Zerod Screen Saver")
if [ -n "$id" ] && xwininfo -id "$id" | grep -q "Map State: IsViewable"; then
  fail "the saver had finished its start 1 s into a slow start"
fi
kill -TERM "$SAVER_PID"
wait_ended 10
expect_end "signal 15"
echo "SIGTERM during a slow start: ended by SIGTERM after $ELAPSED_MS ms"
