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

# Starts a Windows program with the given arguments in the source folder (where Screenshots/ is).
start_program() {
  local program=$1
  shift
  (cd "$ZEROD_SOURCE_DIR" && exec wine "$program" "$@") >"$WINE_TMP/zerod.log" 2>&1 &
  ZEROD_PID=$!
}

# The id of the first top-level window whose name is $1, walking the whole tree. Empty when there is none.
find_window() {
  xwininfo -root -children -tree 2>/dev/null | grep -F "\"$1\"" | head -n1 | awk '{print $1}' || true
}

# Waits up to $2 seconds for a window named $1 to be shown and prints its id.
wait_window() {
  local id=""
  for _ in $(seq $(($2 * 20))); do
    id=$(find_window "$1")
    if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then
      echo "$id"
      return 0
    fi
    running || fail "the program ended before its window named \"$1\" appeared"
    sleep 0.05
  done
  fail "no window named \"$1\" within $2s"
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
