#!/usr/bin/env bash
# Starts the real program in a fresh X server without a window manager, at
# two screen sizes: the splash window comes first, centred; a click on its
# illustration away from the title letters opens the book, whose window
# covers the whole screen while the splash window is gone.
set -eu
program=$1
source "$(dirname "$0")/lib.sh"

# The visible windows titled Binimus, one "id x y width height" a line.
visible_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Binimus$' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        echo "$id $X $Y $WIDTH $HEIGHT"
    done
}

# Exactly one visible Binimus window, with the given geometry; its id is
# left in $found.
only_window_is() {
    local list
    list=$(visible_windows)
    [ "$(printf '%s\n' "$list" | grep -c .)" = 1 ] || return 1
    set -- $list "$@"
    [ "$2 $3 $4 $5" = "$6 $7 $8 $9" ] || return 1
    found=$1
}

check_size() {
    local width=$1 height=$2 display="" log=$work/program-$1x$2.log
    # The server picks a free display itself and writes its number once it
    # accepts clients. The server that answers there must be this one: still
    # running, holding the display's sockets, with the screen asked for.
    local ready=$work/display-$1x$2
    Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp -noreset 3>"$ready" 2>/dev/null &
    local xvfb=$!
    started+=("$xvfb")
    wait_for grep -q '^[0-9]' "$ready" || { echo "no X server could start"; return 1; }
    display=:$(head -n1 "$ready")
    kill -0 "$xvfb" 2>/dev/null || { echo "the X server on $display ended"; return 1; }
    if command -v ss >/dev/null; then
        ss -xlp | grep "/tmp/.X11-unix/X${display#:} " | grep -q "pid=$xvfb," || {
            echo "the sockets of $display are not this server's"; return 1; }
    fi
    [ "$(DISPLAY=$display xdotool getdisplaygeometry)" = "$width $height" ] || {
        echo "the server on $display has another screen"; return 1; }
    export DISPLAY=$display

    QT_QPA_PLATFORM=xcb "$program" >"$log" 2>&1 &
    local app=$!
    started+=("$app")

    # The splash window: 648 x 562 pixels, centred and lifted 15 pixels, on
    # the book's enlarged screen.
    local left top splash_w splash_h found=""
    read -r left top splash_w splash_h < <(pixels splash "$width" "$height")
    if ! wait_for only_window_is "$left" "$top" "$splash_w" "$splash_h"; then
        echo "no splash window at ${left},${top} on ${width}x${height}; saw: $(visible_windows)"
        echo "the program said:"; cat "$log"; return 1
    fi
    echo "splash at ${left},${top} on ${width}x${height}"

    # Below the title letters, on the illustration.
    xdotool mousemove --window "$found" $((splash_w / 2)) $((splash_h * 5 / 7)) click 1
    if ! wait_for only_window_is 0 0 "$width" "$height"; then
        echo "no book covering ${width}x${height} alone; saw: $(visible_windows)"
        echo "the program said:"; cat "$log"; return 1
    fi
    kill -0 "$app" || { echo "the program ended"; return 1; }
    echo "book covers ${width}x${height}, splash gone"
}

check_size 800 600
check_size 1920 1080
