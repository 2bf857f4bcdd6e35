#!/usr/bin/env bash
# hosts_signals.sh — what a host does to the saver's surroundings does not hold it or kill it: a host that
# destroys its window while the saver holds a picture still (nothing to draw, so no drawing fails) ends the saver
# at once; a host that never reads the saver's standard error (its pipe closed) does not kill it when the saver
# writes its error lines, and SIGTERM still ends it.
source "$(dirname "$0")/hosts_lib.sh"
start_xvfb

# The host's window destroyed while a picture is held (two shots in a row alike, and not black).
start_host 400 300
start_zerod_in "$ZEROD_SOURCE_DIR" --window-id "$HOST_ID"
window_shot "$HOST_ID" "$HOSTS_TMP/a.png"
held=""
for _ in $(seq 60); do
  sleep 0.15
  window_shot "$HOST_ID" "$HOSTS_TMP/b.png"
  if [ "$(picture_mean "$HOSTS_TMP/b.png")" -gt 10 ] && [ "$(picture_distance "$HOSTS_TMP/a.png" "$HOSTS_TMP/b.png")" = 0 ]; then
    held=yes
    break
  fi
  mv "$HOSTS_TMP/b.png" "$HOSTS_TMP/a.png"
done
[ -n "$held" ] || fail "the saver never held a picture still"
running || fail "the saver ended by itself"
stop_pid "$HOST_PID" # the X server destroys the window of a host that goes
HOST_PID=""
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the host's window went, expected 0"
echo "host window destroyed while a picture was held: the saver ended after $ELAPSED_MS ms"

# Standard error a pipe that nobody reads, and six picture errors to write there (no pictures in the folder).
start_host 320 240
mkdir -p "$HOSTS_TMP/empty"
(cd "$HOSTS_TMP/empty" && exec setsid perl -e 'pipe(my $r, my $w) or die; close($r); open(STDERR, ">&", $w) or die;
  close($w); exec(@ARGV) or exit 127' "$ZEROD" --window-id "$HOST_ID") >"$HOSTS_TMP/zerod.out" 2>&1 &
ZEROD_PID=$!
sleep 2
running || fail "the saver died writing to a standard error that nobody reads"
kill -TERM "$ZEROD_PID"
wait_exit
[ "$EXIT_CODE" = 143 ] || fail "exit code $EXIT_CODE after SIGTERM, expected 143 (ended by SIGTERM)"
echo "standard error closed: still running after 2 s of errors, ended by SIGTERM after $ELAPSED_MS ms"
