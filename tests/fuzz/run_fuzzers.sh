#!/bin/sh
# run_fuzzers.sh — runs every built fuzz target for a bounded time; fails on any crash, leak or sanitizer report.
# Builds nothing. Usage: tests/fuzz/run_fuzzers.sh SECONDS [BUILD_DIR]   (SECONDS for each target)
#   BUILD_DIR is a build configured with -DZEROD_FUZZ=ON -DZEROD_SANITIZE=ON (default: build-fuzz in the tree).
set -u
SECONDS_PER_TARGET=${1:?usage: $0 SECONDS [BUILD_DIR]}
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=${2:-$HERE/../../build-fuzz}
FUZZ="$BUILD/tests/fuzz"
[ -d "$FUZZ/seeds" ] || { echo "no seeds in $FUZZ: build the fuzz targets and fuzz_seeds first" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$HERE/../lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

STATUS=0
RAN=0
for pair in fuzz_jpeg:jpeg fuzz_bmp:bmp fuzz_midi:midi; do
    TARGET=${pair%%:*}
    SEEDS="$FUZZ/seeds/${pair#*:}"
    if [ ! -x "$FUZZ/$TARGET" ]; then
        echo "$TARGET: not built, skipped"
        continue
    fi
    RAN=$((RAN + 1))
    mkdir -p "$WORK/$TARGET/corpus" "$WORK/$TARGET/artifacts"
    LOG="$WORK/$TARGET/log"
    # New inputs go to a scratch corpus; the generated seeds stay as they are. Inputs grow to 64 KiB, room for
    # a picture of many scans and tables. The library's warnings on stderr are dropped (close_fd_mask=2);
    # libFuzzer and the sanitizers still report on their own descriptor.
    # An input fails when it runs past the 30 s timeout; a unit slower than libFuzzer's default 10 s report but
    # within the timeout is no failure of its own (seen once on a busy machine, for a 54-byte BMP that runs in
    # 0.2 s alone): it shows in the final stats (slowest_unit_time_sec) instead.
    "$FUZZ/$TARGET" -max_total_time="$SECONDS_PER_TARGET" -max_len=65536 -timeout=30 -report_slow_units=30 \
        -rss_limit_mb=4096 -close_fd_mask=2 \
        -print_final_stats=1 -artifact_prefix="$WORK/$TARGET/artifacts/" \
        "$WORK/$TARGET/corpus" "$SEEDS" >"$LOG" 2>&1
    RC=$?
    RUNS=$(sed -n 's/^Done \([0-9]*\) runs in .*/\1/p' "$LOG" | tail -n 1)
    ARTIFACTS=$(ls "$WORK/$TARGET/artifacts" | wc -l)
    if [ "$RC" -ne 0 ] || [ -z "$RUNS" ] || [ "$ARTIFACTS" -ne 0 ] ||
        grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' "$LOG"; then
        echo "$TARGET: FAILED (exit $RC)"
        grep -E 'ERROR|runtime error|SUMMARY|^    #[0-9]' "$LOG" | head -n 40
        for f in "$WORK/$TARGET/artifacts"/*; do
            [ -e "$f" ] || continue
            mkdir -p "$BUILD/fuzz-artifacts" && cp "$f" "$BUILD/fuzz-artifacts/"
            echo "  input kept as $BUILD/fuzz-artifacts/$(basename "$f")"
        done
        STATUS=1
    else
        COV=$(sed -n 's/.*DONE *cov: \([0-9]*\).*/\1/p' "$LOG" | tail -n 1)
        FT=$(sed -n 's/.*DONE *cov: [0-9]* ft: \([0-9]*\).*/\1/p' "$LOG" | tail -n 1)
        echo "$TARGET: $RUNS executions in ${SECONDS_PER_TARGET} s," \
            "no crash, leak or sanitizer report (coverage: ${COV:-?} edges, ${FT:-?} features)"
    fi
done
[ "$RAN" -gt 0 ] || { echo "no fuzz target built under $FUZZ" >&2; exit 1; }
exit $STATUS
