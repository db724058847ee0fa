#!/usr/bin/env bash
# The album printed through a real CUPS server (its own cupsd, a CUPS-PDF
# queue): three coloured pages, three printed sheets in their order, each
# holding its page's picture. Exits 77 (skipped) where cupsd cannot run the
# CUPS-PDF backend, i.e. without root.
#   print_album_cups.sh BINIMUS_PARENTS BINIMUS
set -eu
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups.sh"
for tool in pdfinfo pdftoppm; do
    command -v $tool >/dev/null || fail "$tool is needed (scripts/install-deps.sh --tests)"
done
parents=$1
copy_book "$2"
start_cups

# Three coloured pages of three drawings, each a colour of its own.
colours=(d02020 20a040 2040d0)
pages=()
for drawing in $(ls "$book/dibujos" | LC_ALL=C sort | head -n3); do
    pages+=("$book/dibujos/$drawing/1.bmp")
done
for i in 0 1 2; do
    python3 "$here/album_pixels.py" bmp "${pages[$i]}" 300 250 "${colours[$i]}"
done

QT_QPA_PLATFORM=offscreen "$parents" --book "$book" --print "$queue" >"$work/log" 2>&1 ||
    fail "binimus-parents could not print"
wait_for printed_files >/dev/null || { cat "$cups/log/"*; fail "the queue printed nothing"; }
pdf=$(printed_files | head -n1)
echo "printed: $(basename "$pdf")"
[ "$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')" = 3 ] || fail "the job does not have 3 sheets"

# Each sheet: its page's colour fills about the share the layout gives it
# (the page as wide as the margins allow), the other pages' colours none.
pdftoppm -r 20 "$pdf" "$work/sheet"
sheets=("$work"/sheet-*.ppm)
for i in 0 1 2; do
    for j in 0 1 2; do
        share=$(python3 "$here/album_pixels.py" share "${sheets[$i]}" "${colours[$j]}")
        if [ "$i" = "$j" ]; then
            awk "BEGIN { exit !($share > 0.3 && $share < 0.6) }" ||
                fail "sheet $((i + 1)) holds $share of its page's colour"
        else
            awk "BEGIN { exit !($share < 0.01) }" ||
                fail "sheet $((i + 1)) holds the colour of page $((j + 1))"
        fi
    done
done
echo "the CUPS-PDF queue printed the 3 pages, one a sheet, in order"

# What is wrong is told: a name that is no printer's (with the printers
# there are), and a queue that refuses jobs (with its reason).
if QT_QPA_PLATFORM=offscreen "$parents" --book "$book" --print Oficina >"$work/log" 2>&1; then
    fail "a printer that does not exist took the album"
fi
grep -q "There is no printer named Oficina. The printers here are: .*$queue" "$work/log" ||
    fail "the missing printer was not named with the printers there are"
cupsreject -r "closed for the night" "$queue"
if QT_QPA_PLATFORM=offscreen "$parents" --book "$book" --print "$queue" >"$work/log" 2>&1; then
    fail "a queue that refuses jobs took the album"
fi
grep -q "The printer $queue refused the album: .*" "$work/log" || fail "the refusal was not told"
cat "$work/log"
cupsaccept "$queue"
echo "a missing printer and a refusing queue are told"
