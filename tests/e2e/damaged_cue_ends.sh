#!/usr/bin/env bash
# A damaged sound cue never holds the program: with each kind of damaged
# next-page cue in the book, played once, and a real sound server, the door
# and SIGTERM end the program promptly, and the coloured page is kept.
set -eu
program=$1
source "$(dirname "$0")/lib.sh"
start_sound_server
start_x 800 600

# Waits for the program to end, at most about ten seconds; kills it if not.
ended() { ! kill -0 "$app" 2>/dev/null; }
expect_end() {
    for _ in $(seq 100); do
        ended && { wait "$app" 2>/dev/null || true; return 0; }
        sleep 0.1
    done
    kill -KILL "$app" 2>/dev/null || true
    fail "$1: the program did not end"
}

for run in empty,door truncated,door random,door header,door random,sigterm; do
    damage=${run%,*} way_out=${run#*,}
    rm -rf "$work/book"
    copy_book "$program"
    # The next-page cue, damaged; the other cues are whole.
    wav=$book/sonidos/sonido1.wav
    case $damage in
    empty) : >"$wav" ;;
    truncated) head -c 3000 "$wav" >"$wav.cut" && mv "$wav.cut" "$wav" ;;
    random) head -c 4000 /dev/urandom >"$wav" ;;
    header) head -c 44 "$wav" >"$wav.cut" && mv "$wav.cut" "$wav" ;;
    esac
    first=$(ls "$book/logos" | LC_ALL=C sort -f | head -n1)
    pages=$book/dibujos/${first%????}
    read -r page_w page_h < <(pixels gifsize "$pages/1.gif")
    eval "$(pixels layout $screen_width $screen_height "$page_w" "$page_h")"
    open_book
    # A bucket click colours the page; turning it keeps it and plays the
    # damaged cue.
    click $((page_x + 2)) $((page_y + 2))
    click "$next_page_x" "$next_page_y"
    case $way_out in
    door) click "$door_x" "$door_y" ;;
    sigterm) kill -TERM "$app" ;;
    esac
    expect_end "$damage cue, $way_out"
    [ -f "$pages/1.bmp" ] || fail "$damage cue, $way_out: the coloured page was not kept"
    echo "$damage cue, $way_out: ended, page kept"
done
