#!/usr/bin/env bash
# wine_lib.sh — what the scripts that run Windows programs under Wine share: a private Xvfb (../xvfb_lib.sh), a
# private Wine prefix made in an instant from the booted template, the program started in it, and probes of the
# screen. Sourced with ZEROD_SOURCE_DIR and ZEROD_WINE_TEMPLATE (the template prefix, made by wine_prefix.sh) set.
set -euo pipefail

: "${ZEROD_SOURCE_DIR:?ZEROD_SOURCE_DIR must name the source folder}"
: "${ZEROD_WINE_TEMPLATE:?ZEROD_WINE_TEMPLATE must name the booted Wine prefix}"
# Beside the template, so that the private prefix can hard-link its files.
WINE_TMP=$(mktemp -d "$(dirname "$ZEROD_WINE_TEMPLATE")/wine-run-XXXXXX")
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb_lib.sh" "$WINE_TMP"
trap 'exit 130' INT TERM

# Wine's own chatter stays out of the logs; programs never wait for add-ons that are not installed.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$WINE_TMP/zerod.log" ]; then
    echo "--- the program's output:" >&2
    tail -n 60 "$WINE_TMP/zerod.log" >&2
  fi
  exit 1
}

# Every way out also ends the private prefix's Wine server and whatever still runs in it.
wine_cleanup() {
  [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null || true
  cleanup
}
trap wine_cleanup EXIT

# A prefix of this script's own, so that scripts running at the same time never share a Wine server: the
# template's files hard-linked (Wine only reads them), the registry copied (Wine rewrites it).
wine_prefix() {
  [ -f "$ZEROD_WINE_TEMPLATE/system.reg" ] || fail "no booted Wine prefix at $ZEROD_WINE_TEMPLATE"
  export WINEPREFIX="$WINE_TMP/prefix"
  cp -al "$ZEROD_WINE_TEMPLATE" "$WINEPREFIX"
  local f
  for f in "$ZEROD_WINE_TEMPLATE"/*.reg; do
    cp --remove-destination "$f" "$WINEPREFIX/"
  done
}

# The screen of the Linux tests: 800 x 600, and a prefix for it.
start_wine_display() {
  xvfb_start 800x600x24
  wine_prefix
}

# Xorg's dummy driver with $1 monitors of 1024 x 768 side by side (RandR outputs DUMMY0 and DUMMY1), whose modes
# include 800 x 600, as a real monitor's do; the desktop (the root window) is painted DESKTOP_RGB, so that whatever
# covers a monitor shows. A prefix for it. Ends the script as skipped (77) where such a server cannot run.
DESKTOP_RGB="51 102 170"
start_wine_xorg() {
  local monitors=$1
  dummy_xorg_start $((1024 * monitors)) 768 32768
  xrandr --output DUMMY0 --mode 1024x768 --pos 0x0 || fail "xrandr could not set DUMMY0 to 1024 x 768"
  if [ "$monitors" = 2 ]; then
    xrandr --addmode DUMMY1 1024x768 && xrandr --output DUMMY1 --mode 1024x768 --pos 1024x0 ||
      fail "xrandr could not set up a second monitor"
  fi
  [ "$(xrandr --listmonitors | head -n1)" = "Monitors: $monitors" ] || fail "not $monitors monitors: $(xrandr --listmonitors)"
  read -r r g b <<<"$DESKTOP_RGB"
  xsetroot -solid "$(printf '#%02x%02x%02x' "$r" "$g" "$b")"
  wine_prefix
}

# The geometry (WxH+X+Y) of RandR output $1 as it is now.
output_geometry() {
  xrandr | awk -v o="$1" '$1 == o && $2 == "connected" { for (i = 3; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) { print $i; exit } }'
}

# Waits up to $2 seconds until output $1 runs at mode $3 (WxH); fails with what it runs at otherwise.
await_mode() {
  local geometry=""
  for _ in $(seq $(($2 * 10))); do
    geometry=$(output_geometry "$1")
    [ "${geometry%%+*}" = "$3" ] && return 0
    sleep 0.1
  done
  fail "$1 runs at ${geometry:-nothing}, not at $3, after $2s"
}

# Picture file $1 cut to geometry $2 (WxH+X+Y) into file $3.
crop_to() {
  convert "$1" -crop "$2" +repage "$3"
}

# The brightest channel value (0..255) in picture file $1, and its mean colour as "r g b".
brightest() {
  convert "$1" -alpha off -format '%[fx:int(255*maxima+0.5)]' info:
}
mean_colour() {
  convert "$1" -alpha off -format '%[fx:int(255*mean.r+0.5)] %[fx:int(255*mean.g+0.5)] %[fx:int(255*mean.b+0.5)]' info:
}

# Succeeds when every sampled pixel of screenshot $1 is within 6 (summed over the channels) of the same pixel of
# picture file $2 (both 800 x 600); MISMATCH says where not.
MISMATCH=""
matches_picture() {
  local point got want gr gg gb wr wg wb d
  for point in "5 3" "400 300" "799 599" "123 456" "650 40" "20 590" "777 222"; do
    got=$(pixel_of "$1" $point)
    want=$(pixel_of "$2" $point)
    read -r gr gg gb <<<"$got"
    read -r wr wg wb <<<"$want"
    d=$(( (gr > wr ? gr - wr : wr - gr) + (gg > wg ? gg - wg : wg - gg) + (gb > wb ? gb - wb : wb - gb) ))
    if [ $d -gt 6 ]; then
      MISMATCH="pixel ($point) is ($got), the picture has ($want)"
      return 1
    fi
  done
}

# Starts a Windows program with the given arguments in the source folder (where Screenshots/ is).
start_program() {
  local program=$1
  shift
  (cd "$ZEROD_SOURCE_DIR" && exec wine "$program" "$@") >"$WINE_TMP/zerod.log" 2>&1 &
  ZEROD_PID=$!
}

# Starts a Windows program by its Windows path $2 with the remaining arguments, in folder $1 of the prefix's
# drive C: (a Windows path too), as Windows starts a saver from a folder of its own choosing.
start_program_in() {
  local folder=$1 program=$2 unix
  shift 2
  unix=$(winepath -u "$folder" 2>/dev/null) || fail "no Unix path for $folder"
  (cd "$unix" && exec wine "$program" "$@") >"$WINE_TMP/zerod.log" 2>&1 &
  ZEROD_PID=$!
}

# Whether window $1 covers the whole 800 x 600 screen.
covers_screen() {
  local geometry x y w h
  geometry=$(xwininfo -id "$1" 2>/dev/null) || return 1
  echo "$geometry" | grep -q "Map State: IsViewable" || return 1
  x=$(echo "$geometry" | awk '/Absolute upper-left X/ {print $4}')
  y=$(echo "$geometry" | awk '/Absolute upper-left Y/ {print $4}')
  w=$(echo "$geometry" | awk '/^ *Width:/ {print $2}')
  h=$(echo "$geometry" | awk '/^ *Height:/ {print $2}')
  [ "$x" -le 0 ] && [ "$y" -le 0 ] && [ $((x + w)) -ge 800 ] && [ $((y + h)) -ge 600 ]
}

# The pixel at (x, y) of a picture file as "r g b".
pixel_of() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 rgb:- | od -An -tu1 | xargs
}

# The mean absolute difference of two pictures of one size, per channel, as "r g b" on the 0..255 scale.
mean_difference() {
  convert "$1" "$2" -alpha off -compose difference -composite \
    -format '%[fx:255*mean.r] %[fx:255*mean.g] %[fx:255*mean.b]' info:
}

screenshot() {
  import -window root "$1"
}

# Waits up to $1 seconds until the saver's window is shown; fails at once when a box comes up first (a picture not
# found is a box during the start, before the window is shown) or the saver ends.
await_shown_without_box() {
  local win
  for _ in $(seq $(($1 * 20))); do
    [ -z "$(find_window "Error")" ] || fail "a box came up: $(xwininfo -root -tree | grep -F '"Error"')"
    win=$(find_window "Zerod Screen Saver")
    if [ -n "$win" ] && xwininfo -id "$win" 2>/dev/null | grep -q "Map State: IsViewable"; then return 0; fi
    running || fail "the saver ended during its start"
    sleep 0.05
  done
  fail "the saver's window was not shown within $1s"
}
