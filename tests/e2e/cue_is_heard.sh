#!/usr/bin/env bash
# The sound cues reach a real sound server: a private PulseAudio server with
# a null sink, whose monitor is recorded while the child turns a page. The
# recording is silent before the click and carries the cue after it.
set -eu
program=$1
source "$(dirname "$0")/lib.sh"
start_sound_server
command -v parec >/dev/null || fail "parec is needed (scripts/install-deps.sh --tests)"

recording_started() { [ "$(stat -c %s "$1")" -gt 1600 ]; }
is_loud() { [ "$(loudest "$1")" -gt 1000 ]; }

copy_book "$program"
start_x 800 600
first=$(ls "$book/logos" | LC_ALL=C sort -f | head -n1)
read -r page_w page_h < <(pixels gifsize "$book/dibujos/${first%????}/1.gif")
eval "$(pixels layout $screen_width $screen_height "$page_w" "$page_h")"
open_book

# Listen a moment with nothing happening: the sink stays silent.
parec -d binimus_test.monitor --raw --format=s16le --channels=1 --rate=8000 >"$work/quiet.raw" &
recorder=$!
started+=($recorder)
wait_for recording_started "$work/quiet.raw" || fail "the monitor records nothing"
kill $recorder
quiet=$(loudest "$work/quiet.raw")
[ "$quiet" -le 1000 ] || fail "the sink is not silent before the click (peak $quiet)"

# Next page plays its cue.
parec -d binimus_test.monitor --raw --format=s16le --channels=1 --rate=8000 >"$work/cue.raw" &
started+=($!)
wait_for recording_started "$work/cue.raw" || fail "the monitor records nothing"
click $next_page_x $next_page_y
wait_for is_loud "$work/cue.raw" || fail "the next-page cue never reached the sound server"
echo "the next-page cue reached the sound server: peak $(loudest "$work/cue.raw") (silence before: $quiet)"
