#!/usr/bin/env bash
# Starts the real program on a copy of its folder in a fresh X server, colours
# the first page with one paint-bucket click, sends SIGTERM and checks that the
# program quits normally (exit status 0, not killed) and has kept the page as
# its coloured page, as the leave button would.
#
set -eu
program=$1
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || {
    echo "Xvfb and xdotool are needed"; exit 1; }

work=$(mktemp -d)
started=()
stop_all() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap stop_all EXIT

# The program runs from a copy of its folder: the build's own book stays clean.
cp -r "$(dirname "$program")" "$work/book"
book=$work/book
binary=$book/$(basename "$program")
rm -f "$book/borra.txt"
first=$(ls "$book/logos" | LC_ALL=C sort -f | head -n1)
pages=$book/dibujos/${first%????}
[ -f "$pages/1.gif" ] || { echo "the first drawing has no page 1"; exit 1; }

# The server picks a free display itself and keeps its screen in a file.
mkdir "$work/fb"
Xvfb -displayfd 3 -screen 0 800x600x24 -fbdir "$work/fb" -nolisten tcp \
    3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
started+=($xvfb)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "no X server could start"; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
screen=$work/fb/Xvfb_screen0

# One row of the screen as hexadecimal pixels, one a line (the file is an
# XWD image: a big-endian header, a colour map, then 32-bit pixels).
word() { od -An -tu4 --endian=big -j "$1" -N4 "$screen" | tr -d ' '; }
row() {
    local header line colours
    header=$(word 0); line=$(word 48); colours=$(word 76)
    od -An -tx4 -v -w4 -j $((header + colours * 12 + $1 * line)) -N "$line" "$screen" | tr -d ' '
}
pixel() { row "$2" | sed -n "$(($1 + 1))p"; }

QT_QPA_PLATFORM=xcb "$binary" >"$work/log" 2>&1 &
app=$!
started+=($app)
window=""
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^Binimus$' 2>/dev/null | head -n1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "no Binimus window; the program said:"; cat "$work/log"; exit 1; }
# The splash window comes first: a click on its illustration, below the
# title letters, opens the book over the whole screen.
xdotool mousemove --window "$window" 320 400 click 1
book_open() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Binimus$' 2>/dev/null); do
        xdotool getwindowgeometry --shell "$id" | grep -qx 'WIDTH=800' && return 0
    done
    return 1
}
for _ in $(seq 300); do book_open && break; sleep 0.1; done
book_open || { echo "the book did not open; the program said:"; cat "$work/log"; exit 1; }
xdotool mousemove 799 0

# The middle of the longest white run across the middle of the screen lies
# in a white region of the page on the canvas; wait until the page is drawn.
y=300 x=""
for _ in $(seq 100); do
    x=$(row $y | awk '{ if ($1 ~ /ffffff$/) { run++; if (run > best) { best = run; end = NR - 1 } }
                         else run = 0 }
                       END { if (best >= 20) print end - int(best / 2) }')
    [ -n "$x" ] && break
    sleep 0.1
done
[ -n "$x" ] || { echo "no white page region on the screen"; exit 1; }
before=$(pixel "$x" $y)
echo "clicking the page at $x,$y"
xdotool mousemove "$x" $y click 1 mousemove 799 0
changed=no
for _ in $(seq 30); do
    [ "$(pixel "$x" $y)" != "$before" ] && { changed=yes; break; }
    sleep 0.1
done

kill -TERM $app
status=0
wait $app || status=$?
started=($xvfb)
[ $status -eq 0 ] || { echo "SIGTERM did not end the program normally (status $status)"; exit 1; }
[ $changed = yes ] || { echo "the click on the page at $x,$y coloured nothing"; exit 1; }
[ "$(head -c2 "$pages/1.bmp" 2>/dev/null)" = BM ] ||
    { echo "the coloured page 1 of $first was not kept"; exit 1; }
echo "SIGTERM: a normal quit, and the coloured page of $first was kept"
