#!/usr/bin/env bash
# iconconv_test.sh — zerod-iconconv writes the .ico / .cur layout that the resource compiler takes: the directory
# with the hot spot of a cursor, a 32-bit image with straight alpha, bottom-up, and a mask of the fully
# transparent pixels; it refuses what an icon cannot hold. Usage: iconconv_test.sh ZEROD-ICONCONV
set -euo pipefail
conv=${1:?usage: iconconv_test.sh ZEROD-ICONCONV}
: "${ZEROD_SOURCE_DIR:?ZEROD_SOURCE_DIR must name the source folder}"
pictures=$ZEROD_SOURCE_DIR/tests/platform/resources
tmp=$(mktemp -d /tmp/zerod-iconconv-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The unsigned little-endian number of $3 bytes at offset $2 of file $1.
number() {
  od -v -An -tu1 -j "$2" -N "$3" "$1" | awk '{ n = 0; for (i = NF; i >= 1; i--) n = n * 256 + $i; print n }'
}
expect() {
  local got
  got=$(number "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "$1 at offset $2: $got, expected $4 ($5)"
}

# half.png: 40 x 40, every pixel (200, 100, 50) at alpha 128.
"$conv" icon "$pictures/half.png" "$tmp/half.ico"
ico=$tmp/half.ico
expect "$ico" 2 2 1 "type: icon"
expect "$ico" 4 2 1 "one image"
expect "$ico" 6 1 40 "width"
expect "$ico" 7 1 40 "height"
expect "$ico" 10 2 1 "planes"
expect "$ico" 12 2 32 "bits a pixel"
mask_row=8  # 40 bits padded to 4 bytes
size=$((40 + 40 * 40 * 4 + mask_row * 40))
expect "$ico" 14 4 $size "bytes of the image"
expect "$ico" 18 4 22 "offset of the image"
expect "$ico" 26 4 40 "image width"
expect "$ico" 30 4 80 "image height: colour and mask rows"
expect "$ico" 36 2 32 "image bits a pixel"
[ "$(stat -c %s "$ico")" = $((22 + size)) ] || fail "$ico is $(stat -c %s "$ico") bytes, expected $((22 + size))"
# The first pixel stored: blue, green, red, then the alpha as it is.
expect "$ico" 62 1 50 "blue"
expect "$ico" 63 1 100 "green"
expect "$ico" 64 1 200 "red"
expect "$ico" 65 1 128 "alpha"
# No pixel is fully transparent: the mask is clear.
mask=$((22 + 40 + 40 * 40 * 4))
[ "$(od -v -An -tu1 -j $mask "$ico" | tr -s ' \n' '\n' | grep -c '[1-9]' || true)" = 0 ] || fail "half.ico masks pixels"

# ramp.png: 16 x 16, pixel (x, y) = (16x, 16y, 255 - 8x) at alpha (16x + y) mod 256; rows are stored bottom-up.
"$conv" icon "$pictures/ramp.png" "$tmp/ramp.ico"
ico=$tmp/ramp.ico
row() { echo $((22 + 40 + (15 - $1) * 16 * 4)); }  # where picture row $1 starts
at=$(( $(row 15) + 3 * 4 ))                      # pixel (3, 15)
expect "$ico" $at 1 $((255 - 24)) "blue of (3, 15)"
expect "$ico" $((at + 1)) 1 240 "green of (3, 15)"
expect "$ico" $((at + 2)) 1 48 "red of (3, 15)"
expect "$ico" $((at + 3)) 1 63 "alpha of (3, 15)"
# Pixel (0, 0) alone has alpha 0: the first bit of the last mask row.
mask=$((22 + 40 + 16 * 16 * 4))
expect "$ico" $((mask + 15 * 4)) 1 128 "mask of picture row 0"
expect "$ico" $mask 1 0 "mask of picture row 15"

# clear.png: 32 x 32, fully transparent, as a cursor with its hot spot at (5, 7): every mask bit set.
"$conv" cursor "$pictures/clear.png" "$tmp/clear.cur" 5 7
cur=$tmp/clear.cur
expect "$cur" 2 2 2 "type: cursor"
expect "$cur" 10 2 5 "hot spot x"
expect "$cur" 12 2 7 "hot spot y"
mask=$((22 + 40 + 32 * 32 * 4))
[ "$(od -v -An -tu1 -j $mask "$cur" | tr -s ' \n' '\n' | grep -c '^255$')" = $((4 * 32)) ] || fail "clear.cur leaves pixels unmasked"

# Several sides, in the order given: a 16 x 16 picture of its own, half.png at its own 40, and a 256 x 256
# picture stored as the PNG file that Windows expects of that side (its entry writes the side as 0).
convert -size 16x16 xc:'rgba(10,20,30,1)' "PNG32:$tmp/s16.png"
convert -size 256x256 xc:'rgba(40,50,60,0.5)' "PNG32:$tmp/s256.png"
"$conv" icon "$pictures/half.png" "$tmp/multi.ico" "16:$tmp/s16.png" 40 "256:$tmp/s256.png"
ico=$tmp/multi.ico
expect "$ico" 4 2 3 "three images"
offset=$((6 + 3 * 16))
for entry in "0 16" "1 40" "2 0"; do
  read -r i side <<<"$entry"
  expect "$ico" $((6 + 16 * i)) 1 "$side" "width of image $i"
  expect "$ico" $((6 + 16 * i + 1)) 1 "$side" "height of image $i"
  expect "$ico" $((6 + 16 * i + 12)) 4 "$offset" "offset of image $i"
  offset=$((offset + $(number "$ico" $((6 + 16 * i + 8)) 4)))
done
[ "$(stat -c %s "$ico")" = "$offset" ] || fail "$ico is $(stat -c %s "$ico") bytes, its entries account for $offset"
first=$((6 + 3 * 16))
expect "$ico" $((first + 4)) 4 16 "the first image is the 16 x 16 picture"
expect "$ico" $((first + 40)) 1 30 "its blue"
second=$((first + $(number "$ico" $((6 + 8)) 4)))
expect "$ico" $((second + 4)) 4 40 "the second is half.png"
expect "$ico" $((second + 40)) 1 50 "its blue"
third=$(number "$ico" $((6 + 32 + 12)) 4)
[ "$(od -An -tx1 -j "$third" -N 8 "$ico" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the 256 x 256 image is no PNG"
dd if="$ico" of="$tmp/third.png" bs=1 skip="$third" status=none
[ "$(identify -format '%w %h %[channels]' "$tmp/third.png")" = "256 256 srgba" ] || fail "the PNG image is $(identify -format '%w %h %[channels]' "$tmp/third.png")"

# Refused, with nothing written: a hot spot outside the picture, a side over 256, a file that is no PNG, a side
# that the picture given for it does not have.
convert -size 257x2 xc:red "PNG32:$tmp/wide.png"
for args in "cursor $pictures/clear.png $tmp/out 32 0" "icon $tmp/wide.png $tmp/out" "icon $pictures/tiny.bmp $tmp/out" \
            "icon $pictures/half.png" "icon $pictures/half.png $tmp/out 32" "icon $pictures/half.png $tmp/out 16:$tmp/s256.png" \
            "icon $pictures/half.png $tmp/out 300" "icon $pictures/half.png $tmp/out 16:$tmp/none.png"; do
  if "$conv" $args 2>/dev/null; then fail "zerod-iconconv $args succeeded"; fi
  [ ! -e "$tmp/out" ] || fail "zerod-iconconv $args left $tmp/out"
done
echo "zerod-iconconv: icon and cursor layouts, several sides, alpha, row order, mask and hot spot as expected; bad input refused"
