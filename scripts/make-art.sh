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

# Drawings are made for 100 % and again at 150 % and 200 % from the same
# vectors: S is the scale ("scale S,S" in a drawing scales its strokes too),
# px N a 100 % length at that scale.
S=1
px() { awk -v n="$1" -v s="$S" 'BEGIN { printf "%d", n * s + 0.5 }'; }

# --- 48 x 48 main toolbar images (transparent background) ---------------
tb_new() {      # clear the analysis: a blank sheet with a spark
  "$IM" -size $(px 48)x$(px 48) xc:none \
    -fill '#ffffff' -stroke "$1" -strokewidth 2 -draw "scale $S,$S polygon 10,5 30,5 39,14 39,43 10,43" \
    -fill "$2" -stroke "$1" -draw "scale $S,$S polygon 30,5 30,14 39,14" \
    -stroke "$3" -strokewidth 3 -draw "scale $S,$S line 17,22 31,22" -draw "scale $S,$S line 17,29 31,29" -draw "scale $S,$S line 17,36 26,36" \
    "$4"
}
tb_open() {     # open a COBOL source: a folder with a sheet
  "$IM" -size $(px 48)x$(px 48) xc:none \
    -fill "$2" -stroke "$1" -strokewidth 2 -draw "scale $S,$S polygon 4,12 18,12 22,16 42,16 42,40 4,40" \
    -fill '#ffffff' -draw "scale $S,$S polygon 12,8 34,8 34,30 12,30" \
    -stroke "$3" -strokewidth 2 -draw "scale $S,$S line 16,14 30,14" -draw "scale $S,$S line 16,19 30,19" -draw "scale $S,$S line 16,24 26,24" \
    -fill "$2" -stroke "$1" -draw "scale $S,$S polygon 4,40 10,22 46,22 42,40" \
    "$4"
}
tb_run() {      # analyse: a gear with a play mark
  "$IM" -size $(px 48)x$(px 48) xc:none \
    -fill "$2" -stroke "$1" -strokewidth 2 \
    -draw "scale $S,$S polygon 21,3 27,3 28,9 33,11 38,7 42,11 38,16 40,21 46,21 46,27 40,28 38,33 42,38 38,42 33,38 28,40 27,46 21,46 20,40 15,38 10,42 6,38 10,33 8,28 2,27 2,21 8,20 10,15 6,10 10,6 15,10 20,8" \
    -fill '#ffffff' -draw "scale $S,$S circle 24,24 24,13" \
    -fill "$3" -stroke "$3" -draw "scale $S,$S polygon 20,17 32,24 20,31" \
    "$4"
}
tb_data() {     # open a data file: a stack of records
  "$IM" -size $(px 48)x$(px 48) xc:none \
    -fill "$2" -stroke "$1" -strokewidth 2 \
    -draw "scale $S,$S rectangle 8,10 40,40" -fill '#ffffff' -draw "scale $S,$S ellipse 24,10 16,5 0,360" \
    -fill none -draw "scale $S,$S arc 8,15 40,25 0,180" -draw "scale $S,$S arc 8,25 40,35 0,180" \
    -fill "$2" -draw "scale $S,$S ellipse 24,40 16,5 0,180" \
    -stroke "$3" -strokewidth 2 -draw "scale $S,$S line 14,21 22,21" -draw "scale $S,$S line 14,31 22,31" \
    "$4"
}
tb_find() {     # search: a magnifier over a line of text
  "$IM" -size $(px 48)x$(px 48) xc:none \
    -stroke "$3" -strokewidth 3 -draw "scale $S,$S line 4,42 20,42" -draw "scale $S,$S line 4,36 14,36" \
    -fill '#ffffff' -stroke "$1" -strokewidth 3 -draw "scale $S,$S circle 22,19 22,6" \
    -fill "$2" -stroke "$2" -strokewidth 1 -draw "scale $S,$S circle 22,19 22,12" \
    -stroke "$1" -strokewidth 7 -draw "scale $S,$S line 32,29 43,40" \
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

# --- 16 x 16 editor toolbar (add, open, save) ---------------------------
draw_editor_toolbar() {  # output
"$IM" -size $(px 16)x$(px 16) xc:none -fill '#ffffff' -stroke '#1f4e8c' -draw "scale $S,$S rectangle 2,1 11,14" \
  -stroke '#2e7d32' -strokewidth 2 -draw "scale $S,$S line 12,5 12,13" -draw "scale $S,$S line 8,9 15,9" "$tmp/e0.png"
"$IM" -size $(px 16)x$(px 16) xc:none -fill '#f2c14e' -stroke '#8a6d1f' -draw "scale $S,$S polygon 1,4 6,4 7,6 14,6 14,14 1,14" "$tmp/e1.png"
"$IM" -size $(px 16)x$(px 16) xc:none -fill '#1f4e8c' -stroke '#163a69' -draw "scale $S,$S rectangle 1,1 14,14" \
  -fill '#ffffff' -stroke none -draw "scale $S,$S rectangle 4,2 11,6" -fill '#d6d6d6' -draw "scale $S,$S rectangle 4,9 11,14" "$tmp/e2.png"
png PNG32:"$1" "$tmp/e0.png" "$tmp/e1.png" "$tmp/e2.png" +append -depth 8
}

# --- 24 x 24 settings tree images ----------------------------------------
# ソース解析, 解析詳細, フォルダ, ユーザーインターフェイス, 解析結果出力, バージョン情報.
draw_settings_tree() {  # output
  "$IM" -size $(px 24)x$(px 24) xc:none -fill '#dfe9f7' -stroke '#1f4e8c' -draw "scale $S,$S polygon 4,2 15,2 20,7 20,22 4,22" \
    -stroke '#1f4e8c' -draw "scale $S,$S line 7,9 17,9" -draw "scale $S,$S line 7,13 17,13" -draw "scale $S,$S line 7,17 13,17" "$tmp/t0.png"
  "$IM" -size $(px 24)x$(px 24) xc:none -fill '#f2c14e' -stroke '#8a6d1f' \
    -draw "scale $S,$S polygon 10,1 14,1 15,5 18,6 21,3 23,6 20,9 21,12 23,12 23,16 20,16 19,19 21,22 18,23 15,20 14,23 10,23 9,20 6,23 3,21 5,18 4,15 1,14 1,10 4,9 5,6 3,3 6,1 9,4" \
    -fill '#ffffff' -draw "scale $S,$S circle 12,12 12,8" "$tmp/t1.png"
  "$IM" -size $(px 24)x$(px 24) xc:none -fill '#f2c14e' -stroke '#8a6d1f' -draw "scale $S,$S polygon 1,5 9,5 11,8 23,8 23,21 1,21" \
    -fill '#fff3c4' -draw "scale $S,$S polygon 1,21 4,11 23,11 21,21" "$tmp/t2.png"
  "$IM" -size $(px 24)x$(px 24) xc:none -fill '#ffffff' -stroke '#1f4e8c' -draw "scale $S,$S rectangle 1,3 22,20" \
    -fill '#1f4e8c' -draw "scale $S,$S rectangle 1,3 22,7" -stroke none -fill '#d86a4f' -draw "scale $S,$S rectangle 4,10 8,14" \
    -fill '#2e7d32' -draw "scale $S,$S rectangle 10,10 14,14" -fill '#4f8fd8' -draw "scale $S,$S rectangle 16,10 20,14" "$tmp/t3.png"
  "$IM" -size $(px 24)x$(px 24) xc:none -fill '#e6f4e6' -stroke '#2e7d32' -draw "scale $S,$S rectangle 2,2 16,21" \
    -draw "scale $S,$S line 2,8 16,8" -draw "scale $S,$S line 2,14 16,14" -draw "scale $S,$S line 9,2 9,21" \
    -fill '#1f4e8c' -stroke '#1f4e8c' -draw "scale $S,$S polygon 15,11 23,16 15,21" "$tmp/t4.png"
  "$IM" -size $(px 24)x$(px 24) xc:none -fill '#4f8fd8' -stroke '#1f4e8c' -draw "scale $S,$S circle 12,12 12,2" \
    -fill '#ffffff' -stroke none -draw "scale $S,$S rectangle 10,10 13,18" -draw "scale $S,$S rectangle 10,5 13,8" "$tmp/t5.png"
  png PNG32:"$1" "$tmp"/t{0..5}.png +append -depth 8
}

# --- 24 x 24 data panel strips --------------------------------------------
# The panel's images: a document (the file, the record), a stack of records.
draw_data_panel() {  # output
  "$IM" -size $(px 24)x$(px 24) xc:none -fill '#ffffff' -stroke '#1f4e8c' -strokewidth 1.5 \
    -draw "scale $S,$S polygon 5,2 15,2 20,7 20,22 5,22" -fill '#dfe9f7' -draw "scale $S,$S polygon 15,2 15,7 20,7" \
    -stroke '#4f8fd8' -draw "scale $S,$S line 8,11 17,11" -draw "scale $S,$S line 8,15 17,15" \
    -draw "scale $S,$S line 8,19 14,19" "$tmp/p0.png"
  "$IM" -size $(px 24)x$(px 24) xc:none -fill '#f2c14e' -stroke '#8a6d1f' -strokewidth 1.5 \
    -draw "scale $S,$S rectangle 4,5 20,19" -fill '#fff3c4' -draw "scale $S,$S ellipse 12,5 8,3 0,360" \
    -fill none -draw "scale $S,$S arc 4,7 20,13 0,180" -draw "scale $S,$S arc 4,12 20,18 0,180" \
    -fill '#f2c14e' -draw "scale $S,$S ellipse 12,19 8,3 0,180" "$tmp/p1.png"
  png PNG32:"$1" "$tmp/p0.png" "$tmp/p1.png" +append -depth 8
}
# The move buttons: first, previous, next, last.
draw_data_buttons() {  # output
  tri() { "$IM" -size $(px 24)x$(px 24) xc:none -fill '#1f4e8c' -stroke '#163a69' -strokewidth 1 "$@"; }
  tri -draw "scale $S,$S polygon 12,6 5,12 12,18" -draw "scale $S,$S polygon 19,6 12,12 19,18" "$tmp/b0.png"
  tri -draw "scale $S,$S polygon 15,6 8,12 15,18" "$tmp/b1.png"
  tri -draw "scale $S,$S polygon 9,6 16,12 9,18" "$tmp/b2.png"
  tri -draw "scale $S,$S polygon 5,6 12,12 5,18" -draw "scale $S,$S polygon 12,6 19,12 12,18" "$tmp/b3.png"
  png PNG32:"$1" "$tmp/b0.png" "$tmp/b1.png" "$tmp/b2.png" "$tmp/b3.png" +append -depth 8
}

for scale in 1: 1.5:_150 2:_200; do
  S=${scale%%:*}
  suffix=${scale#*:}
  draw_toolbar '#1f4e8c' '#f2c14e' '#2e7d32' "toolbar$suffix.png"            # 176, 1176, 2176
  draw_toolbar '#9a9a9a' '#d6d6d6' '#b4b4b4' "toolbar_disabled$suffix.png"   # 177, 1177, 2177
  draw_editor_toolbar "edit_toolbar$suffix.png"                              # 179, 1179, 2179
  draw_settings_tree "settings_tree$suffix.png"                              # 3310, 4310, 5310
  draw_data_panel "data_panel$suffix.png"                                    # 190, 1190, 2190
  draw_data_buttons "data_buttons$suffix.png"                                # 191, 1191, 2191
done
S=1

# --- 56 x 48 file-kind images (COBOL source, data file, unknown) ---------
draw_file_kinds() {  # output
"$IM" -size $(px 56)x$(px 48) xc:none -fill '#ffffff' -stroke '#1f4e8c' -strokewidth 2 -draw "scale $S,$S polygon 14,3 34,3 42,11 42,45 14,45" \
  -fill '#1f4e8c' -stroke none -pointsize 11 -font DejaVu-Sans-Bold -draw "scale $S,$S text 16,32 'CBL'" "$tmp/k0.png"
"$IM" -size $(px 56)x$(px 48) xc:none -fill '#f2c14e' -stroke '#8a6d1f' -strokewidth 2 -draw "scale $S,$S rectangle 12,8 44,42" \
  -fill '#ffffff' -draw "scale $S,$S ellipse 28,8 16,5 0,360" -fill none -draw "scale $S,$S arc 12,16 44,26 0,180" -draw "scale $S,$S arc 12,26 44,36 0,180" "$tmp/k1.png"
"$IM" -size $(px 56)x$(px 48) xc:none -fill '#ffffff' -stroke '#9a9a9a' -strokewidth 2 -draw "scale $S,$S polygon 14,3 34,3 42,11 42,45 14,45" \
  -fill '#9a9a9a' -stroke none -pointsize 22 -font DejaVu-Sans-Bold -draw "scale $S,$S text 21,35 '?'" "$tmp/k2.png"
png PNG32:"$1" "$tmp/k0.png" "$tmp/k1.png" "$tmp/k2.png" +append -depth 8
}
for scale in 1: 1.5:_150 2:_200; do
  S=${scale%%:*}
  draw_file_kinds "filetype${scale#*:}.png"   # 186, 1186, 2186
done
S=1


# --- 16 x 16 bitmap strips (24-bit BMP; the transparent colour is drawn) -
draw_strips() {  # suffix of the outputs
# 152: item types on black: collapsed group, expanded group, unsigned, character, signed, compressed, double-byte.
i=0
for drawing in \
  "-fill '#f2c14e' -stroke '#8a6d1f' -draw 'scale $S,$S polygon 1,4 6,4 7,6 14,6 14,13 1,13'" \
  "-fill '#f2c14e' -stroke '#8a6d1f' -draw 'scale $S,$S polygon 1,4 6,4 7,6 14,6 14,13 1,13' -fill '#fff3c4' -draw 'scale $S,$S polygon 1,13 4,8 15,8 13,13'" \
  "-fill '#4f8fd8' -stroke '#1f4e8c' -draw 'scale $S,$S rectangle 2,2 13,13' -fill white -stroke none -pointsize 10 -font DejaVu-Sans-Bold -draw \"scale $S,$S text 4,12 '9'\"" \
  "-fill '#5fb760' -stroke '#2e7d32' -draw 'scale $S,$S rectangle 2,2 13,13' -fill white -stroke none -pointsize 10 -font DejaVu-Sans-Bold -draw \"scale $S,$S text 4,12 'X'\"" \
  "-fill '#4f8fd8' -stroke '#1f4e8c' -draw 'scale $S,$S rectangle 2,2 13,13' -fill white -stroke none -pointsize 10 -font DejaVu-Sans-Bold -draw \"scale $S,$S text 3,12 'S'\"" \
  "-fill '#b05fb7' -stroke '#6a2e7d' -draw 'scale $S,$S rectangle 2,2 13,13' -fill white -stroke none -pointsize 10 -font DejaVu-Sans-Bold -draw \"scale $S,$S text 3,12 'C'\"" \
  "-fill '#d86a4f' -stroke '#8c2f1f' -draw 'scale $S,$S rectangle 2,2 13,13' -fill white -stroke none -pointsize 10 -font DejaVu-Sans-Bold -draw \"scale $S,$S text 3,12 'N'\"" \
  ; do
  eval "\"$IM\" -size $(px 16)x$(px 16) xc:black $drawing \"$tmp/i$i.png\""
  i=$((i + 1))
done
"$IM" "$tmp"/i{0..6}.png +append +repage -type TrueColor -depth 8 BMP3:"items$1.bmp"

# 155: source kinds on white: COBOL file, FORM source, typed code.
"$IM" -size $(px 16)x$(px 16) xc:white -fill '#dfe9f7' -stroke '#1f4e8c' -draw "scale $S,$S polygon 3,1 10,1 13,4 13,14 3,14" \
  -stroke '#1f4e8c' -draw "scale $S,$S line 5,6 11,6" -draw "scale $S,$S line 5,9 11,9" -draw "scale $S,$S line 5,12 9,12" "$tmp/s0.png"
"$IM" -size $(px 16)x$(px 16) xc:white -fill '#fff3c4' -stroke '#8a6d1f' -draw "scale $S,$S rectangle 1,2 14,13" \
  -fill '#f2c14e' -draw "scale $S,$S rectangle 3,4 8,7" -draw "scale $S,$S rectangle 3,9 12,11" "$tmp/s1.png"
"$IM" -size $(px 16)x$(px 16) xc:white -fill '#e6f4e6' -stroke '#2e7d32' -draw "scale $S,$S rectangle 1,1 14,14" \
  -stroke '#2e7d32' -draw "scale $S,$S line 4,5 7,8" -draw "scale $S,$S line 7,8 4,11" -draw "scale $S,$S line 8,11 12,11" "$tmp/s2.png"
"$IM" "$tmp/s0.png" "$tmp/s1.png" "$tmp/s2.png" +append +repage -type TrueColor -depth 8 BMP3:"sources$1.bmp"
}
for scale in 1: 1.5:_150 2:_200; do
  S=${scale%%:*}
  draw_strips "${scale#*:}"   # 152, 155 and +1000, +2000
done
S=1

# 156: a detail row mark on white.
for scale in 1: 1.5:_150 2:_200; do
  S=${scale%%:*}
  "$IM" -size $(px 16)x$(px 16) xc:white -fill '#4f8fd8' -stroke '#1f4e8c' -draw "scale $S,$S circle 7,8 7,3" \
    -fill white -stroke none -draw "scale $S,$S rectangle 6,7 8,11" -draw "scale $S,$S rectangle 6,4 8,5" \
    -type TrueColor -depth 8 BMP3:"detail${scale#*:}.bmp"   # 156, 1156, 2156
done
S=1
# 157: a search hit on white.
for scale in 1: 1.5:_150 2:_200; do
  S=${scale%%:*}
  "$IM" -size $(px 16)x$(px 16) xc:white -fill '#fff3c4' -stroke '#1f4e8c' -strokewidth 2 -draw "scale $S,$S circle 6,6 6,2" \
    -draw "scale $S,$S line 9,9 14,14" -type TrueColor -depth 8 BMP3:"search${scale#*:}.bmp"   # 157, 1157, 2157
done
S=1

# --- 40018: the program icon, 32 x 32 and 16 x 16 -------------------------
# Every size a window, the taskbar or the about page asks for at 100-200 %.
icons=()
for size in 16 20 24 32 40 48 64 128 256; do
  S=$(awk -v n="$size" 'BEGIN { printf "%g", n / 32 }')
  "$IM" -size ${size}x${size} xc:none -fill '#1f4e8c' -stroke '#163a69' -draw "scale $S,$S roundrectangle 1,1 30,30 5,5" \
    -fill '#ffffff' -stroke none -draw "scale $S,$S rectangle 6,7 25,9" -draw "scale $S,$S rectangle 10,13 25,15" \
    -draw "scale $S,$S rectangle 10,19 25,21" -fill '#f2c14e' -draw "scale $S,$S rectangle 14,25 25,27" "$tmp/icon$size.png"
  icons+=("$tmp/icon$size.png")
done
S=1
"$IM" "${icons[@]}" -strip -depth 8 -define png:exclude-chunk=date,time,tIME rosk64.ico

echo "made: $(ls)"
