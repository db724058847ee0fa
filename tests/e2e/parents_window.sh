#!/usr/bin/env bash
# Binimus for parents in a real X server, driven with the keyboard as a
# parent would: a two-page PDF is added (its cleaned pages seen first), the
# keep switch is turned on and off, the album is saved (and printed through
# the print dialog to a CUPS-PDF queue when a cupsd of our own can run);
# then the book starts on the new drawing.
#   parents_window.sh BINIMUS_PARENTS BINIMUS
set -eu
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"
command -v pdfinfo >/dev/null || fail "pdfinfo is needed (scripts/install-deps.sh --tests)"
parents=$1
# The window in English, as the keys below name its buttons.
export LC_ALL=C.UTF-8 LANGUAGE=
copy_book "$2"
start_x 1024 768
# Printing needs a cupsd of our own, which needs root (see cups.sh).
printing=no
if [ "$(id -u)" -eq 0 ]; then
    start_cups
    printing=yes
fi

# A Spanish desktop gets the program in Spanish.
if LC_ALL=es_ES.UTF-8 QT_QPA_PLATFORM=offscreen "$parents" --book "$work/nowhere" \
    --album "$work/none.pdf" 2>"$work/es.log"; then
    fail "an album of no book was made"
fi
grep -q "No hay ningún libro" "$work/es.log" || { cat "$work/es.log"; fail "no Spanish"; }

pdf_pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.3; }

# The drawing to add: a two-page PDF of line drawings, made as the album of
# a scratch book whose two coloured pages are two of its pages.
cp -r "$book" "$work/scratch"
for drawing in barco avion; do
    cp "$work/scratch/dibujos/$drawing/1.gif" "$work/scratch/dibujos/$drawing/1.bmp"
done
QT_QPA_PLATFORM=offscreen "$parents" --book "$work/scratch" --album "$work/abeja.pdf" >/dev/null
[ "$(pdf_pages "$work/abeja.pdf")" = 2 ] || fail "no two-page PDF to add"

# The page the book opens on now, to tell it from the new one.
first=$(ls "$book/logos" | LC_ALL=C sort -f | head -n1)
read -r page_w page_h < <(pixels gifsize "$book/dibujos/${first%????}/1.gif")
eval "$(pixels layout $screen_width $screen_height "$page_w" "$page_h")"
open_book
old_page=$(python3 "$here/album_pixels.py" dark "$screen" "$page_x" "$page_y" "$page_w" "$page_h")
click $door_x $door_y
wait $app || fail "the book did not end normally"

QT_QPA_PLATFORM=xcb "$parents" --book "$book" "$work/abeja.pdf" >"$work/log" 2>&1 &
started+=($!)
wait_for xdotool search --onlyvisible --name 'Binimus for parents' >/dev/null || fail "no window"
window=$(xdotool search --onlyvisible --name 'Binimus for parents' | head -n1)
# No window manager: the window stays where it is put and takes the keys.
xdotool windowmove "$window" 0 0 windowfocus --sync "$window"
sleep 1

# The cleaned pages are shown in the lower part of the window.
shown() { [ "$(python3 "$here/album_pixels.py" dark "$screen" 20 330 780 200)" -gt 2000 ]; }
shown && fail "pages shown before they were asked for"
key alt+s
wait_for shown || fail "the cleaned pages were not shown"
[ ! -e "$book/dibujos/abeja" ] || fail "something was written before Add"
key alt+a
wait_for test -f "$book/dibujos/abeja/2.gif" || fail "the pages were not added"
[ -f "$book/logos/abeja.gif" ] || fail "the drawing has no logo"
echo "added: the two pages shown, then written"

# The child's pages: the keep switch on, then off.
key alt+h
key alt+k
wait_for test -f "$book/borra.txt" || fail "the keep switch wrote nothing"
[ "$(cat "$book/borra.txt")" = NO ] || fail "the switch does not say NO"
key alt+k
wait_for test ! -e "$book/borra.txt" || fail "the keep switch was not removed"
echo "the keep switch: borra.txt written, then removed"

# The album: one coloured page, saved as a PDF through the file dialog.
python3 "$here/album_pixels.py" bmp "$book/dibujos/abeja/1.bmp" 300 250 d02020
key alt+u
key alt+l
key alt+d
sleep 1
key ctrl+a
xdotool type --delay 20 "$work/album.pdf"
key Return
wait_for test -f "$work/album.pdf" || fail "the album was not saved"
[ "$(pdf_pages "$work/album.pdf")" = 1 ] || fail "the saved album does not hold the page"
echo "the album saved as PDF"
if [ "$printing" = yes ]; then
    # Without a window manager, nothing gives the window back its focus
    # after the file dialog.
    xdotool windowfocus --sync "$window"
    key alt+p
    wait_for xdotool search --onlyvisible --name '^Print$' >/dev/null || fail "no print dialog"
    sleep 1
    key Return
    wait_for printed_files >/dev/null || fail "the print dialog printed nothing"
    [ "$(pdf_pages "$(printed_files | head -n1)")" = 1 ] || fail "the printed album is wrong"
    echo "the album printed through the print dialog to the CUPS-PDF queue"
fi

# The book now opens on the new drawing: "abeja" comes first.
first=$(ls "$book/logos" | LC_ALL=C sort -f | head -n1)
[ "$first" = abeja.gif ] || fail "the new drawing is not first in the catalogue"
rm "$book/dibujos/abeja/1.bmp"
read -r page_w page_h < <(pixels gifsize "$book/dibujos/abeja/1.gif")
eval "$(pixels layout $screen_width $screen_height "$page_w" "$page_h")"
open_book
new_page=$(python3 "$here/album_pixels.py" dark "$screen" "$page_x" "$page_y" "$page_w" "$page_h")
[ "$new_page" -gt 500 ] && [ "$new_page" != "$old_page" ] ||
    fail "the book does not show the new drawing ($new_page dark pixels, before $old_page)"
click $door_x $door_y
wait $app || fail "the book did not end normally"
echo "the book starts on the new drawing"
