#!/usr/bin/env bash
# readme-pictures.sh — makes the README's pictures again from the saver's own frames, written by zerod-record:
# docs/poster.png (several of the pictures, a full green structure, a close-up of the cones and their eyes),
# docs/preview-strip.png (five moments of the cycle) and docs/cycle.webp (the whole first cycle).
# Each frame is named by the seed of its run and its number, so the same frames come back every time.
# Needs a build of the recorder (this script builds it in ZEROD_BUILD_DIR, default build/) and ImageMagick.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEROD_BUILD_DIR:-$top/build}
command -v convert >/dev/null || { echo "readme-pictures.sh needs ImageMagick's convert (Debian: imagemagick)" >&2; exit 1; }
[ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target zerod-record >/dev/null
record="$build/tools/recorder/zerod-record"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# frame SEED N: the path of frame N of the run with that seed (each run written once).
frame() {
  local dir="$work/seed$1"
  if [ ! -d "$dir" ]; then
    mkdir -p "$dir"
    "$record" --dir "$top" --seed "$1" --frames "${frames[$1]}" --out "$dir" >/dev/null
  fi
  printf '%s/frame_%04d.png' "$dir" "$2"
}

# The frames each run must write: every frame named below, by seed.
declare -A frames=(
  [1]=200       # picture 2000 shown, the first picture after every start
  [4]=2500,2580 # a full green structure; the wipe sweeping it away
  [11]=2900     # the storm breaking
  [12]=2900     # the red sunset
  [14]=2900     # the moonlit night
  [15]=2900     # the volcano in the morning
  [18]=2750     # the lagoon being revealed
  [27]=2900     # the dawn
  [7]=2910      # the cove, darkening in the dissolve
)

# The poster: the green structure and a close-up of two cones beside it, five pictures below; 1000 x 600.
convert "$(frame 4 2500)" -resize 600x450 "$work/structure.png"
convert "$(frame 4 2500)" -crop 178x200+505+275 +repage -filter Catrom -resize 400x450! "$work/cones.png"
for p in "1 200" "15 2900" "27 2900" "12 2900" "14 2900"; do
  set -- $p
  convert "$(frame "$1" "$2")" -resize 200x150 "$work/pic_$1.png"
done
convert \( "$work/structure.png" "$work/cones.png" +append \) \
  \( "$work/pic_1.png" "$work/pic_15.png" "$work/pic_27.png" "$work/pic_12.png" "$work/pic_14.png" +append \) \
  -append -strip "$top/docs/poster.png"

# The strip: reveal, show, dissolve, building and wipe, each of another picture or moment, a quarter size.
tiles=()
for p in "18 2750" "11 2900" "7 2910" "4 2500" "4 2580"; do
  set -- $p
  tiles+=("$(frame "$1" "$2")")
done
convert "${tiles[@]}" -resize 200x150 -bordercolor "#808080" -border 2x0 +append -shave 2x0 -strip \
  "$top/docs/preview-strip.png"

"$record" --dir "$top" --seed 4 --cycle --out "$work" >/dev/null
cp "$work/cycle.webp" "$top/docs/cycle.webp"
echo "wrote docs/poster.png, docs/preview-strip.png, docs/cycle.webp"
