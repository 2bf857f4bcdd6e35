#!/usr/bin/env bash
# e2e_stall.sh — input after a stall: the saver is stopped (SIGSTOP) while 200,000 middle-button clicks arrive
# through XTest, then continued. The first key after that ends it, and the flood leaves no memory behind: once
# the clicks are taken, its resident memory is back near where it was before. Prints the peak resident memory.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_watch.sh"
: "${CLICK_FLOOD:?CLICK_FLOOD must name the click flood program}"
start_xvfb

# The saver, stopped while the clicks arrive and continued after them; sets RSS_BEFORE (kB).
RSS_BEFORE=""
flood_while_stopped() {
  local end
  start_watched_in "$ZEROD_SOURCE_DIR" /s
  wait_window "Zerod Screen Saver" 15 >/dev/null
  # Once the screen is lit the saver runs its frames: its window is up and holds the pointer, so that every
  # click is the saver's.
  end=$(($(date +%s) + 30))
  until screenshot "$E2E_TMP/lit.png" && [ "$(convert "$E2E_TMP/lit.png" -colorspace Gray -format '%[fx:int(mean*255)]' info:)" -gt 10 ]; do
    [ "$(date +%s)" -lt "$end" ] || fail "the saver's screen stayed black"
    sleep 0.1
  done
  pointer_over_window 400 300
  RSS_BEFORE=$(saver_rss)
  kill -STOP "$SAVER_PID"
  "$CLICK_FLOOD" 2 200000 >"$E2E_TMP/flood.log" || fail "the click flood failed: $(cat "$E2E_TMP/flood.log")"
  kill -CONT "$SAVER_PID"
}
# The saver's peak resident memory so far in kB, or nothing once it is gone.
saver_peak() { awk '/^VmHWM:/ {print $2}' "/proc/$SAVER_PID/status" 2>/dev/null || true; }
# The processor time the saver has used, in clock ticks.
saver_ticks() { awk '{print $14 + $15}' "/proc/$SAVER_PID/stat"; }

flood_while_stopped
keyed=$(date +%s%N)
xdotool key a
peak=""
for _ in $(seq 1500); do
  p=$(saver_peak)
  [ -n "$p" ] || break
  peak=$p
  sleep 0.02
done
wait_ended 30
expect_end "exit 0"
echo "one key after $(cat "$E2E_TMP/flood.log") while stopped: exit code 0 within" \
  "$((($(date +%s%N) - keyed) / 1000000)) ms of the key; memory $RSS_BEFORE kB before, peak $peak kB"

flood_while_stopped
# The flood is taken once the saver is quiet again, using less than a tenth of a processor over half a second
# (taking it keeps one busy), and not before two seconds have passed.
sleep 2
end=$(($(date +%s) + 30)) ticks=$(saver_ticks)
while :; do
  sleep 0.5
  now=$(saver_ticks)
  [ $((now - ticks)) -le 5 ] && break
  ticks=$now
  [ "$(date +%s)" -lt "$end" ] || fail "the saver was still busy 30 s after the flood"
done
# A sanitizer build keeps freed memory in quarantine: there the figures are told, not judged.
rss=$(saver_rss) limit=$((RSS_BEFORE + 16384))
peak=$(saver_peak)
echo "after the same flood, without a key: memory $RSS_BEFORE kB before, peak $peak kB, $rss kB once it was taken"
if [ "${ZEROD_SANITIZE:-OFF}" != ON ] && [ "$rss" -gt "$limit" ]; then
  fail "the flood left memory behind: $rss kB, more than 16 MB over the $RSS_BEFORE kB before it"
fi
running || fail "the saver ended during the flood"
xdotool key a
wait_ended 30
expect_end "exit 0"
