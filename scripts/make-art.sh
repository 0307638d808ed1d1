#!/usr/bin/env bash
# Draws the program's images (icon, bitmaps, PNG strips) into win/res with
# ImageMagick. The results are committed, so a build never needs this script;
# run it again after changing a drawing here.
set -euo pipefail
cd "$(dirname "$0")/../win/res"
# The real ImageMagick: a convert earlier on the PATH may be a stand-in.
IM=/usr/bin/convert
command -v magick >/dev/null 2>&1 && IM="magick"
"$IM" -version | grep -q ImageMagick || { echo "ImageMagick not found" >&2; exit 1; }

# Reproducible files: no time stamps or comments in PNG and BMP headers.
png() { local out=$1; shift; "$IM" "$@" +repage -strip -define png:exclude-chunk=date,time,tIME "$out"; }

# --- 48 x 48 main toolbar images (transparent background) ---------------
tb_new() {      # clear the analysis: a blank sheet with a spark
  "$IM" -size 48x48 xc:none \
    -fill '#ffffff' -stroke "$1" -strokewidth 2 -draw 'polygon 10,5 30,5 39,14 39,43 10,43' \
    -fill "$2" -stroke "$1" -draw 'polygon 30,5 30,14 39,14' \
    -stroke "$3" -strokewidth 3 -draw 'line 17,22 31,22' -draw 'line 17,29 31,29' -draw 'line 17,36 26,36' \
    "$4"
}
tb_open() {     # open a COBOL source: a folder with a sheet
  "$IM" -size 48x48 xc:none \
    -fill "$2" -stroke "$1" -strokewidth 2 -draw 'polygon 4,12 18,12 22,16 42,16 42,40 4,40' \
    -fill '#ffffff' -draw 'polygon 12,8 34,8 34,30 12,30' \
    -stroke "$3" -strokewidth 2 -draw 'line 16,14 30,14' -draw 'line 16,19 30,19' -draw 'line 16,24 26,24' \
    -fill "$2" -stroke "$1" -draw 'polygon 4,40 10,22 46,22 42,40' \
    "$4"
}
tb_run() {      # analyse: a gear with a play mark
  "$IM" -size 48x48 xc:none \
    -fill "$2" -stroke "$1" -strokewidth 2 \
    -draw 'polygon 21,3 27,3 28,9 33,11 38,7 42,11 38,16 40,21 46,21 46,27 40,28 38,33 42,38 38,42 33,38 28,40 27,46 21,46 20,40 15,38 10,42 6,38 10,33 8,28 2,27 2,21 8,20 10,15 6,10 10,6 15,10 20,8' \
    -fill '#ffffff' -draw 'circle 24,24 24,13' \
    -fill "$3" -stroke "$3" -draw 'polygon 20,17 32,24 20,31' \
    "$4"
}
tb_data() {     # open a data file: a stack of records
  "$IM" -size 48x48 xc:none \
    -fill "$2" -stroke "$1" -strokewidth 2 \
    -draw 'rectangle 8,10 40,40' -fill '#ffffff' -draw 'ellipse 24,10 16,5 0,360' \
    -fill none -draw 'arc 8,15 40,25 0,180' -draw 'arc 8,25 40,35 0,180' \
    -fill "$2" -draw 'ellipse 24,40 16,5 0,180' \
    -stroke "$3" -strokewidth 2 -draw 'line 14,21 22,21' -draw 'line 14,31 22,31' \
    "$4"
}
tb_find() {     # search: a magnifier over a line of text
  "$IM" -size 48x48 xc:none \
    -stroke "$3" -strokewidth 3 -draw 'line 4,42 20,42' -draw 'line 4,36 14,36' \
    -fill '#ffffff' -stroke "$1" -strokewidth 3 -draw 'circle 22,19 22,6' \
    -fill "$2" -stroke "$2" -strokewidth 1 -draw 'circle 22,19 22,12' \
    -stroke "$1" -strokewidth 7 -draw 'line 32,29 43,40' \
    "$4"
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
draw_toolbar() {  # outline fill accent output
  tb_new  "$1" "$2" "$3" "$tmp/0.png"
  tb_open "$1" "$2" "$3" "$tmp/1.png"
  tb_run  "$1" "$2" "$3" "$tmp/2.png"
  tb_data "$1" "$2" "$3" "$tmp/3.png"
  tb_find "$1" "$2" "$3" "$tmp/4.png"
  png PNG32:"$4" "$tmp/0.png" "$tmp/1.png" "$tmp/2.png" "$tmp/3.png" "$tmp/4.png" +append -depth 8
}
draw_toolbar '#1f4e8c' '#f2c14e' '#2e7d32' toolbar.png            # 176
draw_toolbar '#9a9a9a' '#d6d6d6' '#b4b4b4' toolbar_disabled.png   # 177

# --- 16 x 16 editor toolbar (add, open, save) ---------------------------
"$IM" -size 16x16 xc:none -fill '#ffffff' -stroke '#1f4e8c' -draw 'rectangle 2,1 11,14' \
  -stroke '#2e7d32' -strokewidth 2 -draw 'line 12,5 12,13' -draw 'line 8,9 15,9' "$tmp/e0.png"
"$IM" -size 16x16 xc:none -fill '#f2c14e' -stroke '#8a6d1f' -draw 'polygon 1,4 6,4 7,6 14,6 14,14 1,14' "$tmp/e1.png"
"$IM" -size 16x16 xc:none -fill '#1f4e8c' -stroke '#163a69' -draw 'rectangle 1,1 14,14' \
  -fill '#ffffff' -stroke none -draw 'rectangle 4,2 11,6' -fill '#d6d6d6' -draw 'rectangle 4,9 11,14' "$tmp/e2.png"
png PNG32:edit_toolbar.png "$tmp/e0.png" "$tmp/e1.png" "$tmp/e2.png" +append -depth 8   # 179

# --- 56 x 48 file-kind images (COBOL source, data file, unknown) ---------
"$IM" -size 56x48 xc:none -fill '#ffffff' -stroke '#1f4e8c' -strokewidth 2 -draw 'polygon 14,3 34,3 42,11 42,45 14,45' \
  -fill '#1f4e8c' -stroke none -pointsize 11 -font DejaVu-Sans-Bold -draw "text 16,32 'CBL'" "$tmp/k0.png"
"$IM" -size 56x48 xc:none -fill '#f2c14e' -stroke '#8a6d1f' -strokewidth 2 -draw 'rectangle 12,8 44,42' \
  -fill '#ffffff' -draw 'ellipse 28,8 16,5 0,360' -fill none -draw 'arc 12,16 44,26 0,180' -draw 'arc 12,26 44,36 0,180' "$tmp/k1.png"
"$IM" -size 56x48 xc:none -fill '#ffffff' -stroke '#9a9a9a' -strokewidth 2 -draw 'polygon 14,3 34,3 42,11 42,45 14,45' \
  -fill '#9a9a9a' -stroke none -pointsize 22 -font DejaVu-Sans-Bold -draw "text 21,35 '?'" "$tmp/k2.png"
png PNG32:filetype.png "$tmp/k0.png" "$tmp/k1.png" "$tmp/k2.png" +append -depth 8   # 186

# --- 16 x 16 bitmap strips (24-bit BMP; the transparent colour is drawn) -
# 152: item types on black: collapsed group, expanded group, unsigned, character, signed, compressed, double-byte.
i=0
for drawing in \
  "-fill '#f2c14e' -stroke '#8a6d1f' -draw 'polygon 1,4 6,4 7,6 14,6 14,13 1,13'" \
  "-fill '#f2c14e' -stroke '#8a6d1f' -draw 'polygon 1,4 6,4 7,6 14,6 14,13 1,13' -fill '#fff3c4' -draw 'polygon 1,13 4,8 15,8 13,13'" \
  "-fill '#4f8fd8' -stroke '#1f4e8c' -draw 'rectangle 2,2 13,13' -fill white -stroke none -pointsize 10 -font DejaVu-Sans-Bold -draw \"text 4,12 '9'\"" \
  "-fill '#5fb760' -stroke '#2e7d32' -draw 'rectangle 2,2 13,13' -fill white -stroke none -pointsize 10 -font DejaVu-Sans-Bold -draw \"text 4,12 'X'\"" \
  "-fill '#4f8fd8' -stroke '#1f4e8c' -draw 'rectangle 2,2 13,13' -fill white -stroke none -pointsize 10 -font DejaVu-Sans-Bold -draw \"text 3,12 'S'\"" \
  "-fill '#b05fb7' -stroke '#6a2e7d' -draw 'rectangle 2,2 13,13' -fill white -stroke none -pointsize 10 -font DejaVu-Sans-Bold -draw \"text 3,12 'C'\"" \
  "-fill '#d86a4f' -stroke '#8c2f1f' -draw 'rectangle 2,2 13,13' -fill white -stroke none -pointsize 10 -font DejaVu-Sans-Bold -draw \"text 3,12 'N'\"" \
  ; do
  eval "\"$IM\" -size 16x16 xc:black $drawing \"$tmp/i$i.png\""
  i=$((i + 1))
done
"$IM" "$tmp"/i{0..6}.png +append +repage -type TrueColor -depth 8 BMP3:items.bmp   # 152

# 155: source kinds on white: COBOL file, FORM source, typed code.
"$IM" -size 16x16 xc:white -fill '#dfe9f7' -stroke '#1f4e8c' -draw 'polygon 3,1 10,1 13,4 13,14 3,14' \
  -stroke '#1f4e8c' -draw 'line 5,6 11,6' -draw 'line 5,9 11,9' -draw 'line 5,12 9,12' "$tmp/s0.png"
"$IM" -size 16x16 xc:white -fill '#fff3c4' -stroke '#8a6d1f' -draw 'rectangle 1,2 14,13' \
  -fill '#f2c14e' -draw 'rectangle 3,4 8,7' -draw 'rectangle 3,9 12,11' "$tmp/s1.png"
"$IM" -size 16x16 xc:white -fill '#e6f4e6' -stroke '#2e7d32' -draw 'rectangle 1,1 14,14' \
  -stroke '#2e7d32' -draw 'line 4,5 7,8' -draw 'line 7,8 4,11' -draw 'line 8,11 12,11' "$tmp/s2.png"
"$IM" "$tmp/s0.png" "$tmp/s1.png" "$tmp/s2.png" +append +repage -type TrueColor -depth 8 BMP3:sources.bmp   # 155

# 156: a detail row mark on white.
"$IM" -size 16x16 xc:white -fill '#4f8fd8' -stroke '#1f4e8c' -draw 'circle 7,8 7,3' \
  -fill white -stroke none -draw 'rectangle 6,7 8,11' -draw 'rectangle 6,4 8,5' -type TrueColor -depth 8 BMP3:detail.bmp
# 157: a search hit on white.
"$IM" -size 16x16 xc:white -fill '#fff3c4' -stroke '#1f4e8c' -strokewidth 2 -draw 'circle 6,6 6,2' \
  -draw 'line 9,9 14,14' -type TrueColor -depth 8 BMP3:search.bmp

# --- 40018: the program icon, 32 x 32 and 16 x 16 -------------------------
"$IM" -size 32x32 xc:none -fill '#1f4e8c' -stroke '#163a69' -draw 'roundrectangle 1,1 30,30 5,5' \
  -fill '#ffffff' -stroke none -draw 'rectangle 6,7 25,9' -draw 'rectangle 10,13 25,15' -draw 'rectangle 10,19 25,21' \
  -fill '#f2c14e' -draw 'rectangle 14,25 25,27' "$tmp/icon32.png"
"$IM" "$tmp/icon32.png" -resize 16x16 "$tmp/icon16.png"
"$IM" "$tmp/icon16.png" "$tmp/icon32.png" rosk64.ico

echo "made: $(ls)"
