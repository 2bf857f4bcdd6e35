#!/usr/bin/env bash
# test.sh — builds Zerod with its tests and runs every test (unit, scene, end-to-end and host tests under Xvfb).
# The long soak run (label "soak", some minutes) is left to CI: ZEROD_SOAK=1 runs it here too.
# Extra arguments go to cmake's configure step (the sanitizer build passes -DZEROD_SANITIZE=ON).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEROD_BUILD_DIR:-$top/build}
bash "$top/scripts/deps.sh" test
cmake -S "$top" -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build"
cd "$build"
if [ "${ZEROD_SOAK:-0}" = 1 ]; then
  ctest --output-on-failure --timeout 1800 -j "$(nproc)"
else
  ctest --output-on-failure --timeout 600 -j "$(nproc)" -LE soak
fi
