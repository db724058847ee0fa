#!/bin/sh
# Puts everything the book generator made onto a few contact sheets, to be
# looked at as a user would:
#   content/contact_sheet.sh [programDir] [designDir] [outDir]
# By default it reads what the dev build made (build/dev). Needs ImageMagick
# (montage, convert).
set -eu
# By default the book of the newest build that the project's scripts make.
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(ls -dt "$root"/build/release "$root"/build/test "$root"/build/dev 2>/dev/null | head -n1)
[ -n "$build" ] || { echo "no build found: run scripts/run.sh or scripts/test.sh first" >&2; exit 1; }
program=${1:-$build/binimus}
design=${2:-$build/content/design}
out=${3:-/tmp/binimus-sheets}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sheet() { # name, tile, files...
    name=$1 tile=$2
    shift 2
    montage -label '%t %wx%h' -font DejaVu-Sans -pointsize 10 -background '#d0d0d0' -geometry +6+6 \
        -tile "$tile" "$@" "$out/$name.png"
    echo "$out/$name.png"
}

# Pages, drawing by drawing; each page labelled drawing/page.
for dir in "$program"/dibujos/*/; do
    d=$(basename "$dir")
    for page in "$dir"*.gif; do
        convert "$page" "$work/page-$d-$(basename "$page" .gif).png"
    done
done
sheet pages 4x "$work"/page-*.png

# Animations: every frame in a row, one row per file.
for gif in "$program"/gifs/*.gif; do
    n=$(basename "$gif" .gif)
    convert "$gif" -coalesce "$work/frames-$n-%d.png"
    montage -background white -geometry +2+2 -tile x1 "$work/frames-$n"-*.png "$work/anim-$n.png"
done
sheet animations 1x "$work"/anim-*.png

sheet small "12x" "$program"/logos/*.gif "$program"/texturas/* "$program"/fondo.gif \
    "$program"/paletas/*.bmp
for f in "$design"/*; do
    convert "$f[0]" "$work/design-$(basename "$f").png"
done
sheet design 8x "$work"/design-*.png
