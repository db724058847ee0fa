#!/usr/bin/env bash
# Starts the real program on a copy of its folder in a fresh X server, colours
# the first page with one paint-bucket click, sends SIGTERM and checks that the
# program quits normally (exit status 0, not killed) and has kept the page as
# its coloured page, as the leave button would.
set -eu
program=$1
source "$(dirname "$0")/lib.sh"

copy_book "$program"
start_x 800 600
first=$(ls "$book/logos" | LC_ALL=C sort -f | head -n1)
first=${first%????}
pages=$book/dibujos/$first
[ -f "$pages/1.gif" ] || fail "the first drawing has no page 1"
read -r page_w page_h < <(pixels gifsize "$pages/1.gif")
eval "$(pixels layout $screen_width $screen_height "$page_w" "$page_h")"
open_book

# The largest white region of the page, once the page is drawn.
find_region() {
    pixels regions "$screen" "$page_x" "$page_y" "$page_w" "$page_h" 1 >"$work/regions"
    [ -s "$work/regions" ]
}
wait_for find_region || fail "no white region on the page at $page_x,$page_y"
read -r x y _ <"$work/regions"
x=$((page_x + x)) y=$((page_y + y))
echo "clicking the page at $x,$y"
click "$x" "$y"
wait_for screen_is_not "$x" "$y" ffffff || fail "the click on the page at $x,$y coloured nothing"

kill -TERM "$app"
status=0
wait "$app" || status=$?
remaining=()
for pid in "${started[@]}"; do [ "$pid" = "$app" ] || remaining+=("$pid"); done
started=("${remaining[@]}")
[ $status -eq 0 ] || fail "SIGTERM did not end the program normally (status $status)"
[ "$(head -c2 "$pages/1.bmp" 2>/dev/null)" = BM ] || fail "the coloured page 1 of $first was not kept"
echo "SIGTERM: a normal quit, and the coloured page of $first was kept"
