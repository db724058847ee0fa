#!/usr/bin/env bash
# The "stay" setting under a real window manager (openbox, whose Alt+F4
# closes the active window and Alt+Tab moves to the next): without the
# setting Alt+F4 closes the book; with it the book holds the keyboard, so
# Alt+F4, Alt+Tab and the Super key leave it open and in front, and the door
# still leaves.
set -eu
program=$1
source "$(dirname "$0")/lib.sh"
command -v openbox >/dev/null || fail "openbox is needed (scripts/install-deps.sh --tests)"

copy_book "$program"
start_x 800 600
# The window manager with its own default keys, not a user's.
HOME=$work XDG_CONFIG_HOME=$work/config openbox --sm-disable >"$work/openbox.log" 2>&1 &
started+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for wm_running || fail "openbox did not start"
# Another window for Alt+Tab to move to.
xev -name other >/dev/null 2>&1 &
started+=($!)
wait_for xdotool search --name '^other$' >/dev/null || fail "no second window"

first=$(ls "$book/logos" | LC_ALL=C sort -f | head -n1)
read -r page_w page_h < <(pixels gifsize "$book/dibujos/${first%????}/1.gif")
eval "$(pixels layout $screen_width $screen_height "$page_w" "$page_h")"

ended() { ! kill -0 "$app" 2>/dev/null; }

# Without the setting the window manager's Alt+F4 closes the book: the keys
# this test sends do reach the window manager.
open_book
window=$(book_window)
xdotool windowactivate --sync "$window"
xdotool key alt+F4
wait_for ended || fail "Alt+F4 did not close the book without the setting"
wait "$app" || true
echo "without the setting: Alt+F4 closed the book"

printf '[book]\nstay=on\n' >"$book/binimus.ini"
open_book
window=$(book_window)
xdotool windowactivate --sync "$window"
xdotool key alt+F4 key alt+Tab key super key alt+F4
# Nothing is to happen, so there is no event to wait for: the window manager
# is given far longer than it took to close the book above.
xdotool sleep 2
ended && fail "Alt+F4 closed the book that holds the keyboard"
[ "$(xdotool getactivewindow)" = "$window" ] || fail "Alt+Tab moved away from the book"
echo "with the setting: Alt+F4, Alt+Tab and Super left the book open and in front"

click "$door_x" "$door_y"
wait_for ended || fail "the door did not leave the book that holds the keyboard"
status=0
wait "$app" || status=$?
[ $status -eq 0 ] || fail "the book ended with status $status"
echo "the door left the book"
