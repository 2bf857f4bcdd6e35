#!/usr/bin/env bash
# run.sh — builds Zerod and starts the saver on the current X display (arguments default to /s).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "zerod: no display to show the saver on (DISPLAY is not set)." >&2
  exit 1
fi
bash "$top/scripts/deps.sh" run
cmake -S "$top" -B "$top/build" -G Ninja -DZEROD_TESTS=OFF -DZEROD_BENCH=OFF >/dev/null
cmake --build "$top/build" --target zerod
cd "$top"
[ $# -gt 0 ] || set -- /s
exec "$top/build/zerod" "$@"
