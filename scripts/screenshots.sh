#!/usr/bin/env bash
# Takes the README's pictures of the real program under Xvfb: the splash
# window, an empty page and a coloured page, as PNG files in docs/.
#   scripts/screenshots.sh [PROGRAM]   (default: the release build's program)
set -eu
cd "$(dirname "$0")/.."
program=$(readlink -f "${1:-build/release/binimus/binimus}")
[ -x "$program" ] || { echo "no program at $program: build it first (scripts/run.sh)"; exit 1; }
docs=$PWD/docs
mkdir -p "$docs"
source tests/e2e/lib.sh

copy_book "$program"
start_x 1024 768
# The README shows an ordinary drawing, with the big palette and every
# tool: the first one in the catalogue that is not for the youngest.
skip=0
for entry in $(ls "$book/logos" | LC_ALL=C sort -f); do
    first=${entry%????}
    case $first in *peque*) skip=$((skip + 1)) ;; *) break ;; esac
done
read -r page_w page_h < <(pixels gifsize "$book/dibujos/$first/1.gif")
eval "$(pixels layout $screen_width $screen_height "$page_w" "$page_h")"

QT_QPA_PLATFORM=xcb "$binary" >"$work/log" 2>&1 &
app=$!
started+=($app)
splash=""
wait_for xdotool search --onlyvisible --name '^Binimus$' >/dev/null || fail "no splash window"
splash=$(xdotool search --onlyvisible --name '^Binimus$' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$splash")"
xdotool mousemove $((screen_width - 1)) $((screen_height - 1))
# The title letters come in one after the other and the tool animation
# keeps playing: wait a few seconds at most for the screen to be still.
screen_changed() { [ "$(md5sum <"$screen")" != "$1" ]; }
settled() {
    local a b
    for _ in 1 2 3 4; do
        a=$(md5sum <"$screen"); sleep 1; b=$(md5sum <"$screen")
        [ "$a" = "$b" ] && return 0
    done
    return 0
}
settled
pixels png "$screen" "$docs/splash.png" "$X" "$Y" "$WIDTH" "$HEIGHT"
xdotool mousemove --window "$splash" 320 400 click 1
wait_for book_window >/dev/null || fail "the book did not open"
xdotool mousemove $((screen_width - 1)) 0
for _ in $(seq $skip); do
    before=$(md5sum <"$screen")
    click $next_drawing_x $next_drawing_y
    wait_for screen_changed "$before" || fail "the next drawing did not show"
done
find_regions() {
    pixels regions "$screen" "$page_x" "$page_y" "$page_w" "$page_h" 9 "$scale" >"$work/regions"
    [ "$(grep -c . "$work/regions")" -ge 7 ]
}
wait_for find_regions || fail "the page did not show"
settled
pixels png "$screen" "$docs/empty-page.png"

# Colours from down the palette, one for each region, and a texture.
n=0
while read -r x y _; do
    n=$((n + 1))
    if [ $n = 4 ]; then
        click $texture_x $texture_y
    else
        click 45 $((60 + n * 41 % 500))
        [ $n -gt 4 ] && click $tool0_x $tool0_y
    fi
    read -r sx sy < <(pixels device "$scale" $((page_x + x)) $((page_y + y)))
    click $sx $sy
    wait_for screen_is_not $sx $sy ffffff || true
done <"$work/regions"
settled
pixels png "$screen" "$docs/coloured-page.png"
echo "wrote docs/splash.png, docs/empty-page.png, docs/coloured-page.png"
