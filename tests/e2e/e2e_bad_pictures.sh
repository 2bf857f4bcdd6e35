#!/usr/bin/env bash
# e2e_bad_pictures.sh — bad files among the six pictures cost the start a box each, at once: a FIFO as
# Screenshots/Island2.jpg is a file that cannot be opened, and a small progressive file that repeats one scan
# thousands of times is a damaged picture; once both boxes are closed the saver runs and a key ends it.
source "$(dirname "$0")/e2e_lib.sh"

# The saver's folder: the project's pictures, with Island2 a FIFO and Island3 a gray 2048 x 2048 progressive
# picture whose last scan comes 16384 times (some 50 s of decoding if every scan were read).
folder="$E2E_TMP/saver"
mkdir -p "$folder/Screenshots"
cp "$ZEROD_SOURCE_DIR"/Screenshots/*.jpg "$folder/Screenshots/"
rm "$folder/Screenshots/Island2.jpg"
mkfifo "$folder/Screenshots/Island2.jpg"
{ printf 'P5\n2048 2048\n255\n'; head -c $((2048 * 2048)) /dev/zero | tr '\0' '\200'; } >"$E2E_TMP/flat.pgm"
cjpeg -grayscale -progressive "$E2E_TMP/flat.pgm" >"$E2E_TMP/flat.jpg"
size=$(stat -c %s "$E2E_TMP/flat.jpg")
last_scan=$(LC_ALL=C grep -obUaP '\xff\xda' "$E2E_TMP/flat.jpg" | tail -n 1 | cut -d: -f1)
[ -n "$last_scan" ] || fail "no scan found in the progressive picture"
tail -c +$((last_scan + 1)) "$E2E_TMP/flat.jpg" | head -c $((size - 2 - last_scan)) >"$E2E_TMP/scans"
for _ in $(seq 14); do
  cat "$E2E_TMP/scans" "$E2E_TMP/scans" >"$E2E_TMP/scans2"
  mv "$E2E_TMP/scans2" "$E2E_TMP/scans"
done
{ head -c "$last_scan" "$E2E_TMP/flat.jpg"; cat "$E2E_TMP/scans"; printf '\377\331'; } \
  >"$folder/Screenshots/Island3.jpg"
scans=$(LC_ALL=C grep -obUaP '\xff\xda' "$folder/Screenshots/Island3.jpg" | wc -l)
echo "Island2.jpg: a FIFO; Island3.jpg: $scans scans in $(stat -c %s "$folder/Screenshots/Island3.jpg") bytes"

# A saver stuck in opening the FIFO (the fault this script looks for) would outlive SIGTERM: it is killed.
trap '[ -z "$ZEROD_PID" ] || kill -KILL "$ZEROD_PID" 2>/dev/null || true; cleanup' EXIT

start_xvfb
xdotool mousemove 400 300
start=$(date +%s%N)
(cd "$folder" && exec "$ZEROD" /s) >"$E2E_TMP/zerod.log" 2>&1 &
ZEROD_PID=$!
ms_since() { echo $((($(date +%s%N) - $1) / 1000000)); }

# Each box in turn, at once: the caption tells which. Return closes it, and the start goes on.
close_box() {
  local box
  box=$(wait_window "$1" 30)
  echo "box \"$1\" after $(ms_since "$2") ms"
  xdotool windowfocus "$box"
  sleep 0.2
  xdotool key Return
  for _ in $(seq 100); do
    [ -z "$(find_window "$1")" ] && return 0
    sleep 0.05
  done
  fail "the box \"$1\" did not close"
}
close_box "Error" "$start"
closed=$(date +%s%N)
close_box "JPEG Fatal Error" "$closed"
closed=$(date +%s%N)

win=$(wait_window "Zerod Screen Saver" 30)
echo "the saver's window $(ms_since "$closed") ms after the last box, $(ms_since "$start") ms after the start"
sleep 1
running || fail "the saver ended by itself"
pointer_over_window 400 300
xdotool key a
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the key, expected 0"
echo "key press: exit code 0"
