#!/usr/bin/env bash
# The "size" setting on a 1600 x 1200 screen, which the book fills at 2: the
# splash window and the page are drawn at the factor the setting gives, as
# designed (1), 1.5, filling (2), and a factor larger than the screen allows
# brought back to filling.
set -eu
program=$1
source "$(dirname "$0")/lib.sh"

copy_book "$program"
start_x 1600 1200
first=$(ls "$book/logos" | LC_ALL=C sort -f | head -n1)
read -r page_w page_h < <(pixels gifsize "$book/dibujos/${first%????}/1.gif")

# The width and height of the dark pixels (the page's outlines) in a
# rectangle of the screen.
outline_size() {
    PYTHONPATH=$here python3 -c '
import sys
from pixels import Xwd
screen = Xwd(sys.argv[1])
x0, y0, x1, y1 = map(int, sys.argv[2:6])
xs, ys = [], []
for y in range(y0, y1, 2):
    for x in range(x0, x1):
        p = screen.pixel(x, y)
        if (p >> 16) < 64 and ((p >> 8) & 255) < 64 and (p & 255) < 64:
            xs.append(x); ys.append(y)
print(max(xs) - min(xs) if xs else 0, max(ys) - min(ys) if ys else 0)' "$screen" "$@"
}

ended() { ! kill -0 "$app" 2>/dev/null; }
splash_is() {
    local id
    id=$(xdotool search --onlyvisible --name '^Binimus$' 2>/dev/null | head -n1) || return 1
    [ -n "$id" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH $HEIGHT" = "$1 $2" ] && splash=$id
}

base_width=""
for case in "design 1" "1.5 1.5" "fill 2" "3 2"; do
    set -- $case
    printf '[book]\nsize=%s\n' "$1" >"$book/binimus.ini"
    factor=$2
    QT_QPA_PLATFORM=xcb "$binary" >"$work/log" 2>&1 &
    app=$!
    started+=($app)
    # The splash: 648 x 562 logical pixels at the factor.
    read -r splash_w splash_h < <(python3 -c "print(round(648 * $factor), round(562 * $factor))")
    splash=""
    wait_for splash_is "$splash_w" "$splash_h" ||
        fail "size=$1: no ${splash_w}x${splash_h} splash; saw $(xdotool search --onlyvisible --name '^Binimus$' getwindowgeometry 2>&1 | tr '\n' ' ')"
    read -r x y < <(pixels device "$factor" 320 400)
    xdotool mousemove --window "$splash" "$x" "$y" click 1
    wait_for book_window >/dev/null || fail "size=$1: the book did not open; saw $(for w in $(xdotool search --onlyvisible --name "^Binimus$"); do xdotool getwindowgeometry $w; done | tr "\n" " ")"
    xdotool mousemove $((screen_width - 1)) 0

    # The page at the factor: its outlines' size, against the design's.
    eval "$(pixels layout $screen_width $screen_height "$page_w" "$page_h" "$factor")"
    read -r x0 y0 < <(pixels device "$factor" "$page_x" "$page_y")
    read -r x1 y1 < <(pixels device "$factor" $((page_x + page_w - 1)) $((page_y + page_h - 1)))
    drawn() { read -r width height < <(outline_size "$x0" "$y0" "$x1" "$y1"); [ "$width" -gt 0 ]; }
    wait_for drawn || fail "size=$1: no page at $x0,$y0"
    if [ -z "$base_width" ]; then
        base_width=$width base_height=$height
    else
        python3 -c "import sys
w, h, bw, bh, f = $width, $height, $base_width, $base_height, $factor
sys.exit(0 if abs(w - bw * f) <= f + 2 and abs(h - bh * f) <= f + 2 else 1)" ||
            fail "size=$1: the page's outlines are ${width}x${height}, not ${factor} times ${base_width}x${base_height}"
    fi
    echo "size=$1: splash ${splash_w}x${splash_h}, page outlines ${width}x${height} (factor $factor)"

    click "$door_x" "$door_y"
    wait_for ended || fail "size=$1: the door did not leave"
    wait "$app" || true
done
