#!/bin/sh
# Rasterise every SVG picture under content/art/ with rsvg-convert and build
# contact sheets under build/art-preview/ (one per folder, plus all.png).
# Needs librsvg2-bin (rsvg-convert); uses montage from imagemagick when present.
#   sh content/art/preview.sh [scale]     scale defaults to 2
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/build/art-preview"
scale=${1:-2}

if ! command -v rsvg-convert >/dev/null 2>&1; then
    echo "rsvg-convert not found: apt-get install librsvg2-bin" >&2
    exit 1
fi

rm -rf "$out"
mkdir -p "$out"
for dir in pieces effects screen digits map; do
    [ -d "$here/$dir" ] || continue
    mkdir -p "$out/$dir"
    for svg in "$here/$dir"/*.svg; do
        name=$(basename "$svg" .svg)
        rsvg-convert --zoom="$scale" -o "$out/$dir/$name.png" "$svg"
    done
done
echo "rendered $(find "$out" -name '*.png' | wc -l) pictures into $out"

if command -v montage >/dev/null 2>&1; then
    # a checkered backdrop shows transparency; labels are the file names
    for dir in pieces effects screen digits map; do
        [ -d "$out/$dir" ] || continue
        tile=$( [ "$dir" = screen ] && echo 4x || echo 8x )
        geom=$( [ "$dir" = screen ] && echo '320x320>+8+8' || echo '+6+6' )
        montage -background '#8a6a4a' -fill white -pointsize 11 -label '%t' \
            "$out/$dir"/*.png -tile "$tile" -geometry "$geom" "$out/sheet_$dir.png"
    done
    echo "contact sheets: $out/sheet_*.png"
else
    echo "montage not found (imagemagick): individual PNGs only"
fi

# a mock game screen composed from pictures rendered at their own size
if command -v python3 >/dev/null 2>&1 && command -v convert >/dev/null 2>&1; then
    for dir in pieces screen digits; do
        mkdir -p "$out/x1/$dir"
        for svg in "$here/$dir"/*.svg; do
            rsvg-convert -o "$out/x1/$dir/$(basename "$svg" .svg).png" "$svg"
        done
    done
    python3 "$here/tools/mock.py" "$out/x1" && mv "$out/x1/mock_screen.png" "$out/mock_screen.png"
fi
