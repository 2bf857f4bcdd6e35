#!/usr/bin/env bash
# test.sh — builds Zerod with its tests and runs every test (unit, scene and end-to-end under Xvfb).
# Extra arguments go to cmake's configure step (the sanitizer build passes -DZEROD_SANITIZE=ON).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEROD_BUILD_DIR:-$top/build}
bash "$top/scripts/deps.sh" test
cmake -S "$top" -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build"
cd "$build"
ctest --output-on-failure --timeout 600 -j "$(nproc)"
