#!/usr/bin/env bash
# hosts_images.sh — --images DIR as a user meets it under a host: photographs of several sizes in the folder and
# below it, a PNG and a damaged JPEG among them; the damaged one is reported (as a line, under a host), the PNG
# never looked at, and the saver runs. A folder that cannot be used is one line, and the saver shows its own
# pictures.
source "$(dirname "$0")/hosts_lib.sh"
photos="$HOSTS_TMP/My Photos"
mkdir -p "$photos/2024/summer" "$photos/.thumbnails"
convert -size 6000x4000 gradient:orange-purple -quality 80 "$photos/2024/camera.jpg"
convert -size 640x480 xc:red "$photos/small.JPG"
convert -size 1200x300 gradient:blue-yellow "$photos/2024/summer/panorama.jpeg"
convert -size 300x900 xc:green "$photos/2024/summer/portrait.jpg"
convert -size 100x100 xc:white "$photos/drawing.png"
printf 'this is no picture' >"$photos/2024/damaged.jpg"
printf 'a thumbnail cache' >"$photos/.thumbnails/cached.jpg"

start_xvfb
start_host 800 600
start_zerod_in "$HOSTS_TMP" --window-id "$HOST_ID" --images "$photos"
shoot_host() { window_shot "$HOST_ID" "$1"; }
await_shot_2000 30 "the host's window" 800x600 800x600 shoot_host
running || fail "the saver ended by itself with a picture folder"
# Five files for six slots: each is taken, so the damaged one is reported at least once; nothing else is.
grep -q "^JPEG Fatal Error: .*" "$HOSTS_TMP/zerod.err" || fail "the damaged JPEG was not reported"
if grep -v "^JPEG Fatal Error: " "$HOSTS_TMP/zerod.err" | grep -q .; then
  fail "other lines than the damaged JPEG's: $(grep -v '^JPEG Fatal Error: ' "$HOSTS_TMP/zerod.err")"
fi
kill -TERM "$ZEROD_PID"
wait_exit
[ "$EXIT_CODE" = 143 ] || fail "exit code $EXIT_CODE after SIGTERM, expected 143 (ended by SIGTERM)"
echo "picture folder: $(wc -l <"$HOSTS_TMP/zerod.err") report(s) of the damaged JPEG only: $(head -n1 "$HOSTS_TMP/zerod.err")"

# A file chooser's answer: a file in the folder stands for the folder.
start_zerod_in "$HOSTS_TMP" --window-id "$HOST_ID" --images "$photos/drawing.png"
sleep 1
running || fail "a file of the folder given for --images stopped the saver: $(cat "$HOSTS_TMP/zerod.err")"
kill -TERM "$ZEROD_PID"
wait_exit

# Folders that cannot be used, as a mistyped or unmounted folder or an empty field of the settings tool gives:
# one line, and the saver runs on its own six pictures (none reported missing), in its own window as under a host.
mkdir "$HOSTS_TMP/no photos" "$HOSTS_TMP/locked"
convert -size 10x10 xc:white "$HOSTS_TMP/no photos/only.png"
cp "$photos/small.JPG" "$HOSTS_TMP/locked/"
chmod 000 "$HOSTS_TMP/locked"
cases=("absent|--images|$HOSTS_TMP/absent" "no photos|--images|$HOSTS_TMP/no photos" "without a folder|--images")
# Root reads every folder: a locked one is a case only for an ordinary user.
[ "$(id -u)" = 0 ] || cases+=("locked|--images|$HOSTS_TMP/locked")
shoot_root() { xwd -root -silent | convert xwd:- "$1"; }
for where in own host; do
  for case in "${cases[@]}"; do
    what=${case%%|*}
    IFS='|' read -r -a args <<<"${case#*|}"
    if [ $where = own ]; then
      start_zerod_in "$HOSTS_TMP" /s "${args[@]}"
      await_shot_2000 30 "the saver's own screen ($what)" 800x600 800x600 shoot_root
    else
      start_zerod_in "$HOSTS_TMP" --window-id "$HOST_ID" "${args[@]}"
      await_shot_2000 30 "the host's window ($what)" 800x600 800x600 shoot_host
    fi
    kill -TERM "$ZEROD_PID"
    wait_exit
    [ "$EXIT_CODE" = 143 ] || fail "--images ($what, $where window): exit code $EXIT_CODE, expected 143 (ended by SIGTERM)"
    [ "$(wc -l <"$HOSTS_TMP/zerod.err")" = 1 ] && grep -q "^zerod: .*the saver's own pictures are shown$" "$HOSTS_TMP/zerod.err" ||
      fail "--images ($what, $where window) wrote: $(cat "$HOSTS_TMP/zerod.err")"
    echo "--images ($what), $where window: ran on its own pictures after one line: $(cat "$HOSTS_TMP/zerod.err")"
  done
done
chmod 755 "$HOSTS_TMP/locked"
