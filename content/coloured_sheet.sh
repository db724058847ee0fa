#!/usr/bin/env bash
# Colours the first page of every drawing with the real program, as a child
# would, and puts the coloured pages on one contact sheet:
#   content/coloured_sheet.sh [binary] [out.png]
# By default the newest build's program (like contact_sheet.sh) and
# /tmp/binimus-sheets/coloured.png. The program runs on a copy of its folder
# (it keeps the coloured pages there) in its own X server at 800 x 600:
# through the splash into the book; then, drawing by drawing, a few palette
# colours poured with the bucket into the page's largest closed regions, a
# screenshot of the canvas, and the next-drawing button.
# Needs Xvfb, xdotool, xclip, python3 and ImageMagick (montage, convert):
#   apt-get install xvfb xdotool xclip python3 imagemagick
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(ls -dt "$root"/build/release "$root"/build/test "$root"/build/dev 2>/dev/null | head -n1) || true
program=${1:-${build:+$build/binimus/binimus}}
[ -n "$program" ] && [ -x "$program" ] || {
    echo "no built program: run scripts/run.sh or scripts/test.sh first, or name one" >&2
    exit 1
}
out=${2:-/tmp/binimus-sheets/coloured.png}
for tool in montage convert; do
    command -v $tool >/dev/null || { echo "$tool is needed (ImageMagick)" >&2; exit 1; }
done
# The end-to-end steps: private X server, program copy, polling, clicks.
source "$root/tests/e2e/lib.sh"

# The deepest point (farthest from any line) of each of the page's largest
# closed white regions, as "x y size" in page pixels, largest first; only
# points that the viewport shows (page origin and viewport given) count.
click_points() { # gif count page_x page_y view_left view_top view_right view_bottom
    convert "$1" ppm:"$work/page.ppm"
    python3 - "$work/page.ppm" "${@:2}" <<'EOF'
import sys
from collections import deque
path, count, ox, oy, vl, vt, vr, vb = sys.argv[1], *map(int, sys.argv[2:])
data = open(path, "rb").read()
fields, at = [], 0
while len(fields) < 4:  # P6 width height maxval, then one whitespace byte
    while data[at:at + 1].isspace():
        at += 1
    start = at
    while not data[at:at + 1].isspace():
        at += 1
    fields.append(data[start:at])
w, h = int(fields[1]), int(fields[2])
pixels = data[at + 1:]
white = bytearray(1 if pixels[3 * i:3 * i + 3] == b"\xff\xff\xff" else 0 for i in range(w * h))
# Chamfer distance (3 straight, 4 diagonal) to the nearest ink or edge.
big = 1 << 30
dist = [big if white[i] else 0 for i in range(w * h)]
for y in range(h):
    for x in range(w):
        i = y * w + x
        if not dist[i]:
            continue
        if x == 0 or y == 0 or x == w - 1 or y == h - 1:
            dist[i] = 3
            continue
        dist[i] = min(dist[i], dist[i - 1] + 3, dist[i - w] + 3, dist[i - w - 1] + 4, dist[i - w + 1] + 4)
for y in range(h - 2, 0, -1):
    for x in range(w - 2, 0, -1):
        i = y * w + x
        if dist[i]:
            dist[i] = min(dist[i], dist[i + 1] + 3, dist[i + w] + 3, dist[i + w + 1] + 4, dist[i + w - 1] + 4)
seen = bytearray(w * h)
found = []
for start in range(w * h):
    if not white[start] or seen[start]:
        continue
    seen[start] = 1
    queue, size, open_, best = deque([start]), 0, False, (-1, 0)
    while queue:
        i = queue.popleft()
        size += 1
        x, y = i % w, i // w
        open_ = open_ or x == 0 or y == 0 or x == w - 1 or y == h - 1
        px, py = ox + x, oy + y
        if vl + 8 <= px < vr - 8 and vt + 8 <= py < vb - 8 and dist[i] > best[0]:
            best = (dist[i], i)
        for j in (i - 1, i + 1, i - w, i + w):
            if 0 <= j < w * h and white[j] and not seen[j] and abs(j % w - x) <= 1:
                seen[j] = 1
                queue.append(j)
    if not open_ and best[0] >= 3 * 6:  # room for the pointer's hot spot
        found.append((size, best[1]))
found.sort(reverse=True)
for size, i in found[:count]:
    print(i % w, i // w, size)
EOF
}

# The screen's colours (rrggbb) at the points "x y ...", read at once.
screen_colours() {
    python3 -c 'import sys
sys.path.insert(0, sys.argv[1])
from pixels import Xwd
s, a = Xwd(sys.argv[2]), list(map(int, sys.argv[3:]))
print(" ".join(f"{s.pixel(a[i], a[i + 1]):06x}" for i in range(0, len(a), 2)))' "$here" "$screen" "$@"
}

copy_book "$program"
start_x 800 600
# The catalogue in the program's order; a drawing's name is its logo's
# file name without the last four characters.
mapfile -t drawings < <(ls "$book/logos" | LC_ALL=C sort -f | sed 's/....$//')
[ ${#drawings[@]} -gt 0 ] || fail "no drawings in $book/logos"
open_book

shots=()
filled=()
missed=0
previous=""
for n in "${!drawings[@]}"; do
    name=${drawings[$n]}
    gif=$book/dibujos/$name/1.gif
    read -r page_w page_h < <(pixels gifsize "$gif")
    eval "$(pixels layout $screen_width $screen_height "$page_w" "$page_h")"
    # The viewport: left of the tool bar, above the button row (the
    # layout's own rules, in pixels at 96 dpi).
    view_left=$(((1405 + 7) / 15 + 1)) view_top=3
    view_right=$((screen_width - (1440 + 25) / 15 - 1))
    view_bottom=$((screen_height - (1000 + 75) / 15 - 1))
    left=$((page_x > view_left ? page_x : view_left))
    top=$((page_y > view_top ? page_y : view_top))
    right=$((page_x + page_w < view_right ? page_x + page_w : view_right))
    bottom=$((page_y + page_h < view_bottom ? page_y + page_h : view_bottom))
    mapfile -t points < <(click_points "$gif" 4 $page_x $page_y $left $top $right $bottom)
    [ ${#points[@]} -gt 0 ] || fail "$name: no closed region in view"
    # The page is shown once the last drawing's fills are gone (a new page is
    # black and white only) and its regions are white where the gif has them.
    page_shown() {
        local args=() want=() p got i
        for p in "${filled[@]}"; do
            set -- $p
            args+=($1 $2) want+=("!$3")
        done
        for p in "${points[@]}"; do
            set -- $p
            args+=($((page_x + $1)) $((page_y + $2))) want+=(ffffff)
        done
        got=($(screen_colours "${args[@]}"))
        for i in "${!want[@]}"; do
            case ${want[$i]} in
                !*) [ "${got[$i]}" != "${want[$i]#!}" ] || return 1 ;;
                *) [ "${got[$i]}" = "${want[$i]}" ] || return 1 ;;
            esac
        done
    }
    wait_for page_shown || fail "$name: page 1 did not show${previous:+ after $previous}"
    filled=()

    # Palette colours: the patches of the palette at the top left (two or
    # three columns), neither white nor black nor grey, each colour once; a
    # different few for each drawing.
    samples=()
    for y in $(seq 20 20 560); do samples+=(16 $y 45 $y 74 $y); done
    got=($(screen_colours "${samples[@]}"))
    colours=()
    seen=" "
    for i in "${!got[@]}"; do
        c=${got[$i]}
        r=$((16#${c:0:2})) g=$((16#${c:2:2})) b=$((16#${c:4:2}))
        hi=$((r > g ? (r > b ? r : b) : (g > b ? g : b)))
        lo=$((r < g ? (r < b ? r : b) : (g < b ? g : b)))
        [ $((hi - lo)) -ge 60 ] && [[ $seen != *" $c "* ]] &&
            { colours+=("${samples[2 * i]} ${samples[2 * i + 1]} $c"); seen+="$c "; }
    done
    [ ${#colours[@]} -ge 3 ] || fail "$name: fewer than three colours on the palette"
    for i in "${!points[@]}"; do
        set -- ${colours[$(((n * 5 + i * 7) % ${#colours[@]}))]}
        palette_x=$1 palette_y=$2 colour=$3
        set -- ${points[$i]}
        x=$((page_x + $1)) y=$((page_y + $2))
        click $palette_x $palette_y
        click $x $y
        if wait_for screen_is $x $y "$colour"; then
            filled+=("$x $y $colour")
        else
            echo "$name: the fill at $x,$y shows $(screen_at $x $y), not $colour" >&2
            missed=$((missed + 1))
        fi
    done
    shot=$work/shot-$(printf %03d $n).png
    pixels png "$screen" "$shot" $left $top $((right - left)) $((bottom - top))
    shots+=(-label "$name" "$shot")
    echo "$name: ${#points[@]} regions filled"
    previous=$name
    click $next_drawing_x $next_drawing_y
done

mkdir -p "$(dirname "$out")"
montage -font DejaVu-Sans -pointsize 14 -background '#d0d0d0' -geometry 300x260+6+6 -tile 5x \
    "${shots[@]}" "$out"
echo "$out"
[ $missed -eq 0 ] || { echo "$missed fills did not show" >&2; exit 1; }
