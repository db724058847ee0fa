#!/usr/bin/env bash
# A child's session with the real program in a fresh X server: through the
# splash window into the book; a fill with a colour from the palette, one with
# a colour from a swatch; a pencil stroke and a straight line; a texture fill;
# an undone fill; the page copied from a double-click on the palette; next
# page, previous page, restore, next drawing; out through the door. The
# coloured page files the program writes are read back pixel by pixel.
# Screen places come from the window's layout rules for this screen size.
set -eu
program=$1
source "$(dirname "$0")/lib.sh"

copy_book "$program"
# The session uses the large palette and the texture, which small drawings
# ("peque") do not show: this book starts with a large drawing.
rm -f "$book"/logos/*peque*
start_x 1024 768
first=$(ls "$book/logos" | LC_ALL=C sort -f | head -n1)
first=${first%????}
pages=$book/dibujos/$first
read -r page_w page_h < <(pixels gifsize "$pages/1.gif")
eval "$(pixels layout $screen_width $screen_height "$page_w" "$page_h")"
open_book

# The white regions of the page, largest first, once the page is drawn.
find_regions() {
    pixels regions "$screen" "$page_x" "$page_y" "$page_w" "$page_h" 8 "$scale" >"$work/regions"
    [ "$(grep -c . "$work/regions")" -ge 7 ]
}
wait_for find_regions || fail "no white regions on the page at $page_x,$page_y: $(cat "$work/regions")"
regions=()
while read -r x y _; do regions+=("$x $y"); done <"$work/regions"
at() { set -- ${regions[$1]}; echo "$1 $2"; }                      # page place of region N
on_screen() { set -- ${regions[$1]}; pixels device "$scale" $((page_x + $1)) $((page_y + $2)); }

# A palette colour: the palette is the picture at the window's top left.
palette_y=""
for y in 150 250 350 450 100 50; do
    colour=$(screen_at 45 $y)
    [ "$colour" != ffffff ] && [ "$colour" != ff0000 ] && { palette_y=$y; break; }
done
[ -n "$palette_y" ] || fail "no coloured palette at the top left"
palette_colour=$colour
click 45 $palette_y
click $(on_screen 0)
wait_for screen_is $(on_screen 0) "$palette_colour" || fail "the palette colour $palette_colour did not fill region 0"
echo "palette pick $palette_colour filled $(at 0)"

# A swatch: its shades follow the palette pick.
swatch_colour=$(screen_at $swatch3_x $swatch3_y)
[ "$swatch_colour" != "$palette_colour" ] || fail "swatch 3 shows the palette colour itself"
click $swatch3_x $swatch3_y
click $(on_screen 1)
wait_for screen_is $(on_screen 1) "$swatch_colour" || fail "the swatch colour $swatch_colour did not fill region 1"
echo "swatch pick $swatch_colour filled $(at 1)"

# A pencil stroke across region 2, a straight line down region 3.
click $tool1_x $tool1_y
read -r x y < <(on_screen 2)
xdotool mousemove $((x - 5)) $y mousedown 1 mousemove $((x - 2)) $y mousemove $((x + 2)) $y \
    mousemove $((x + 5)) $y mouseup 1 mousemove $((screen_width - 1)) 0
wait_for screen_is $x $y "$swatch_colour" || fail "the pencil left nothing at $x,$y"
click $tool2_x $tool2_y
read -r x y < <(on_screen 3)
xdotool mousemove $x $((y - 6)) mousedown 1 mousemove $x $((y + 2)) mousemove $x $((y + 6)) \
    mouseup 1 mousemove $((screen_width - 1)) 0
wait_for screen_is $x $y "$swatch_colour" || fail "the line left nothing at $x,$y"
echo "pencil and line drawn"

# The texture sample (a tool chosen after it would mean colour again): a
# texture fill in region 4.
click $texture_x $texture_y
click $(on_screen 4)
wait_for screen_is_not $(on_screen 4) ffffff || fail "the texture fill did not reach region 4"
# A fill in region 5 taken back with the undo button.
click $(on_screen 5)
wait_for screen_is_not $(on_screen 5) ffffff || fail "the fill of region 5 did not show"
click $undo_x $undo_y
wait_for screen_is $(on_screen 5) ffffff || fail "undo did not bring region 5 back to white"
echo "texture fill and undo"

# A double-click on the palette copies the page: the clipboard offers it as
# a picture of the page's size while the program runs.
xdotool mousemove 45 $palette_y click --repeat 2 --delay 60 1 mousemove $((screen_width - 1)) 0
clip_has_page() {
    xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx image/png || return 1
    xclip -selection clipboard -t image/png -o >"$work/clip.png" 2>/dev/null
    [ "$(pixels pngsize "$work/clip.png")" = "$page_w $page_h" ]
}
wait_for clip_has_page || fail "the clipboard holds no ${page_w}x${page_h} picture"
echo "clipboard: the page as a ${page_w}x${page_h} PNG"

# Next page keeps the coloured page 1 as its file.
click $next_page_x $next_page_y
wait_for test -s "$pages/1.bmp" || fail "next page did not keep page 1"
page_written() { [ "$(pixels bmpsize "$pages/1.bmp" 2>/dev/null)" = "$page_w $page_h" ]; }
wait_for page_written || fail "page 1 was kept at another size"
bmp_is() { [ "$(pixels bmp "$pages/1.bmp" $2)" = "$1" ] || fail "page 1 at $2 is $(pixels bmp "$pages/1.bmp" $2), not $1 ($3)"; }
bmp_is "$palette_colour" "$(at 0)" "palette fill"
bmp_is "$swatch_colour" "$(at 1)" "swatch fill"
bmp_is "$swatch_colour" "$(at 2)" "pencil"
bmp_is "$swatch_colour" "$(at 3)" "line"
bmp_is ffffff "$(at 5)" "undone fill"
read -r x y < <(at 4)
[ "$(pixels distinct "$pages/1.bmp" $((x - 6)) $((y - 6)) 12 12)" -ge 2 ] ||
    fail "region 4 holds one colour, not a texture: $(pixels bmp "$pages/1.bmp" $x $y) $(sed -n 5p "$work/regions")"
echo "page 1 kept with its fills, strokes and texture"

# Previous page shows the coloured page 1 again; restore gives back the
# uncoloured page and deletes its file.
click $previous_page_x $previous_page_y
wait_for screen_is $(on_screen 0) "$palette_colour" || fail "previous page did not show the coloured page 1"
click $restore_x $restore_y
wait_for screen_is $(on_screen 0) ffffff || fail "restore did not give back the uncoloured page"
wait_for test ! -e "$pages/1.bmp" || fail "restore left the coloured page file"
echo "previous page and restore"

# Coloured again with the swatch colour, then the next drawing keeps it.
click $swatch3_x $swatch3_y
click $(on_screen 6)
wait_for screen_is $(on_screen 6) "$swatch_colour" || fail "no fill after restore"
click $next_drawing_x $next_drawing_y
wait_for test -s "$pages/1.bmp" || fail "next drawing did not keep page 1"
wait_for page_written || fail "page 1 was kept at another size"
bmp_is "$swatch_colour" "$(at 6)" "fill after restore"
bmp_is ffffff "$(at 0)" "restored page"
second=$(ls "$book/logos" | LC_ALL=C sort -f | sed -n 2p)
second=${second%????}
echo "next drawing: $second"

# A fill on the second drawing, then the door: the program ends normally
# and keeps the changed page.
pages=$book/dibujos/$second
read -r page_w page_h < <(pixels gifsize "$pages/1.gif")
eval "$(pixels layout $screen_width $screen_height "$page_w" "$page_h")"
wait_for find_regions || fail "no white regions on the page of $second"
regions=()
while read -r x y _; do regions+=("$x $y"); done <"$work/regions"
click $(on_screen 0)
wait_for screen_is $(on_screen 0) "$swatch_colour" || fail "no fill on $second"
click $door_x $door_y
status=0
wait $app || status=$?
started=("${started[0]}")
[ $status -eq 0 ] || fail "the door did not end the program normally (status $status)"
bmp_is "$swatch_colour" "$(at 0)" "the fill on $second"
echo "door: a normal end, the page of $second kept"
