#!/usr/bin/env bash
# The "sound" setting off: the child turns a page, the page changes, and a
# private PulseAudio server's null sink hears nothing; the book never loaded
# its sound module and never connected to the sound server.
set -eu
program=$1
source "$(dirname "$0")/lib.sh"
start_sound_server
command -v parec >/dev/null || fail "parec is needed (scripts/install-deps.sh --tests)"

# More than a second of recording at 8000 16-bit samples a second.
recorded_a_while() { [ "$(stat -c %s "$1")" -gt 16000 ]; }

copy_book "$program"
printf '[book]\nsound=off\n' >"$book/binimus.ini"
start_x 800 600
first=$(ls "$book/logos" | LC_ALL=C sort -f | head -n1)
read -r page_w page_h < <(pixels gifsize "$book/dibujos/${first%????}/1.gif")
eval "$(pixels layout $screen_width $screen_height "$page_w" "$page_h")"
open_book

parec -d binimus_test.monitor --raw --format=s16le --channels=1 --rate=8000 >"$work/turn.raw" &
started+=($!)
before=$(md5sum <"$screen")
screen_changed() { [ "$(md5sum <"$screen")" != "$before" ]; }
click $next_page_x $next_page_y
wait_for screen_changed || fail "the next-page button turned nothing"
wait_for recorded_a_while "$work/turn.raw" || fail "the monitor records nothing"
peak=$(loudest "$work/turn.raw")
[ "$peak" -le 1000 ] || fail "the sink heard the book (peak $peak)"
! grep -q libbinimus_sound "/proc/$app/maps" || fail "the sound module was loaded"
pactl list clients | grep -q "application.process.id = \"$app\"" &&
    fail "the book connected to the sound server"
kill -0 "$app" || fail "the book ended"
echo "sound off: the page turned, the sink heard nothing (peak $peak), no sound module, no connection"
