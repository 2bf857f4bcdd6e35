#!/usr/bin/env bash
# wine_prefix.sh — makes the booted Wine prefix that the Windows tests copy, once: wineboot in a private Xvfb.
# Usage: wine_prefix.sh PREFIX   (ZEROD_SOURCE_DIR set)
set -euo pipefail
prefix=${1:?usage: wine_prefix.sh PREFIX}
[ -f "$prefix/system.reg" ] && [ -f "$prefix/.update-timestamp" ] && exit 0

scratch=$(mktemp -d /tmp/zerod-wineboot-XXXXXX)
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/../xvfb_lib.sh" "$scratch"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$prefix.new"
mkdir -p "$(dirname "$prefix")"
xvfb_start 800x600x24
start=$(date +%s%N)
WINEPREFIX="$prefix.new" wineboot -i >"$scratch/wineboot.log" 2>&1 || fail "wineboot failed: $(tail "$scratch/wineboot.log")"
WINEPREFIX="$prefix.new" wineserver -w
[ -f "$prefix.new/system.reg" ] || fail "wineboot made no registry"
rm -rf "$prefix"
mv "$prefix.new" "$prefix"
echo "Wine prefix booted in $(( ($(date +%s%N) - start) / 1000000 )) ms: $prefix"
