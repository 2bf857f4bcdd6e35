#!/bin/sh
# jpeg_vs_djpeg.sh — median decode time of an 800 x 600 JPEG: JpegFileToRGB (bench_jpeg) beside djpeg on the
# same file, as a ratio. Builds nothing. Usage: bench/jpeg_vs_djpeg.sh BUILD_DIR [RUNS]
set -eu
BUILD=${1:?usage: $0 BUILD_DIR [RUNS]}
RUNS=${2:-101}
BENCH="$BUILD/bench/bench_jpeg"
[ -x "$BENCH" ] || { echo "no $BENCH: build the target bench_jpeg first" >&2; exit 1; }
command -v djpeg >/dev/null || { echo "djpeg missing: install libjpeg-turbo-progs" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
JPEG="$WORK/noisy_800x600.jpg"

# Ours: Google Benchmark's median over RUNS repetitions, in milliseconds. It also writes the file.
"$BENCH" --jpeg-file="$JPEG" --benchmark_repetitions="$RUNS" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null >"$WORK/ours.csv"
OURS=$(awk -F, '/_median"?,/ { print $4 }' "$WORK/ours.csv")
[ -n "$OURS" ] || { echo "no median from bench_jpeg" >&2; cat "$WORK/ours.csv" >&2; exit 1; }
OURS_UNIT=$(awk -F, '/_median"?,/ { gsub(/"/, "", $5); print $5 }' "$WORK/ours.csv")
[ "$OURS_UNIT" = "ms" ] || { echo "unexpected unit $OURS_UNIT" >&2; exit 1; }

# djpeg: wall time of whole runs (decode to PPM, written to /dev/null), interleaved with runs on a 1 x 1 JPEG
# that cost the same process start and set-up, so that these can be taken off. Milliseconds, median of RUNS.
command -v cjpeg >/dev/null || { echo "cjpeg missing: install libjpeg-turbo-progs" >&2; exit 1; }
TINY="$WORK/tiny.jpg"
printf 'P6\n1 1\n255\n\000\000\000' | cjpeg >"$TINY"
now_us() { echo $(( $(date +%s%N) / 1000 )); }
i=0
while [ "$i" -lt "$RUNS" ]; do
    s=$(now_us); djpeg -outfile /dev/null "$JPEG"; e=$(now_us); echo $((e - s)) >>"$WORK/full"
    s=$(now_us); djpeg -outfile /dev/null "$TINY"; e=$(now_us); echo $((e - s)) >>"$WORK/start"
    i=$((i + 1))
done
median_ms() { sort -n "$1" | awk '{ a[NR] = $1 } END { printf "%.3f", a[int((NR + 1) / 2)] / 1000 }'; }
DJPEG=$(median_ms "$WORK/full")
START=$(median_ms "$WORK/start")
DJPEG_NET=$(awk -v a="$DJPEG" -v b="$START" 'BEGIN { printf "%.3f", a - b }')

echo "file: $(stat -c %s "$JPEG") bytes, 800 x 600, quality 90"
echo "JpegFileToRGB median:          $OURS ms"
echo "djpeg median (whole run):      $DJPEG ms"
echo "djpeg median (1 x 1 file):      $START ms"
echo "djpeg median (decode, net):    $DJPEG_NET ms"
awk -v a="$OURS" -v b="$DJPEG" -v c="$DJPEG_NET" 'BEGIN {
    printf "ratio JpegFileToRGB / djpeg whole run: %.2f\n", a / b
    if (c > 0) printf "ratio JpegFileToRGB / djpeg net:       %.2f\n", a / c
}'
