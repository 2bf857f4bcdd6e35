#!/usr/bin/env bash
# test.sh — builds Zerod with its tests and runs every test (unit, scene, end-to-end and host tests under Xvfb).
# The long soak run (label "soak", some minutes) is left to CI: ZEROD_SOAK=1 runs it here too.
# Extra arguments go to cmake's configure step (the sanitizer build passes -DZEROD_SANITIZE=ON); the options that
# make it a test build are set on every configure, so that what run.sh or a user left in the build folder's cache
# (tests or benchmarks switched off) never leaves a test unbuilt or an old test program to run. A run in which
# no test is found fails.
# Then the Windows stage: zerod.scr built with MinGW-w64 (build folder ZEROD_WIN_BUILD_DIR, default build-win)
# and its tests under Wine, when the tools are there (scripts/deps.sh windows installs them). ZEROD_WINDOWS=1
# requires the stage, 0 leaves it out.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEROD_BUILD_DIR:-$top/build}
bash "$top/scripts/deps.sh" test
cmake -S "$top" -B "$build" -G Ninja -DZEROD_TESTS=ON -DZEROD_BENCH=ON "$@" >/dev/null
cmake --build "$build"
cd "$build"
if [ "${ZEROD_SOAK:-0}" = 1 ]; then
  ctest --output-on-failure --no-tests=error --timeout 1800 -j "$(nproc)"
else
  ctest --output-on-failure --no-tests=error --timeout 600 -j "$(nproc)" -LE soak
fi

windows=${ZEROD_WINDOWS:-auto}
if [ "$windows" = auto ]; then
  windows=0
  command -v x86_64-w64-mingw32-g++-posix >/dev/null && command -v wine >/dev/null && windows=1
  [ "$windows" = 1 ] || echo "== Windows stage left out: scripts/deps.sh windows installs MinGW-w64 and Wine"
fi
if [ "$windows" = 1 ]; then
  echo "== The Windows stage: zerod.scr and its tests under Wine"
  win_build=${ZEROD_WIN_BUILD_DIR:-$top/build-win}
  recorder="$build/tools/recorder/zerod-record"
  [ -x "$recorder" ] || recorder=""
  cmake -S "$top" -B "$win_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64.cmake" \
    -DZEROD_LINUX_RECORDER="$recorder" >/dev/null
  cmake --build "$win_build"
  (cd "$win_build" && ctest --output-on-failure --timeout 600 -j "$(nproc)" -L wine --no-tests=error)
fi
