#!/usr/bin/env bash
# libjpeg-source.sh — fetches Debian's source package of libjpeg-turbo into a cache folder (once) and prints
# the path of the unpacked source tree. The deb-src entry it needs is derived from the machine's own apt
# sources, so no host name is written anywhere. Usage: scripts/libjpeg-source.sh CACHE_DIR
set -euo pipefail
cache=${1:?usage: $0 CACHE_DIR}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)

found() { find "$cache" -maxdepth 1 -mindepth 1 -type d -name 'libjpeg-turbo-*' | sort | tail -n 1; }
if [ -n "$(found)" ] && [ -f "$(found)/CMakeLists.txt" ]; then found; exit 0; fi

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
command -v dpkg-source >/dev/null || "${sudo[@]}" apt-get install -y -qq --no-install-recommends dpkg-dev >/dev/null

# Each deb822 file and sources.list line of type "deb" gets a "deb-src" twin, unless one exists already.
src_entry=/etc/apt/sources.list.d/zerod-deb-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -n 's/^Types: deb$/Types: deb-src/;p' "$f" >>"$tmp" && echo >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$tmp.list" || true
    [ -s "$tmp.list" ] && "${sudo[@]}" cp "$tmp.list" /etc/apt/sources.list.d/zerod-deb-src.list
  fi
  [ -s "$tmp" ] && "${sudo[@]}" cp "$tmp" "$src_entry"
  rm -f "$tmp" "$tmp.list"
  "${sudo[@]}" apt-get update -qq >/dev/null
fi

(cd "$cache" && apt-get source -qq libjpeg-turbo >/dev/null 2>&1) || {
  echo "libjpeg-source: apt-get source libjpeg-turbo failed" >&2; exit 1; }
found
