#!/usr/bin/env bash
# Starts the real program in a fresh X server without a window manager and
# checks that its window covers the whole screen, at two screen sizes.
set -eu
program=$1
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || {
    echo "Xvfb and xdotool are needed"; exit 1; }

# Everything started here is stopped when the script ends, however it ends.
started=()
stop_all() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_all EXIT

check_size() {
    local width=$1 height=$2 display="" xvfb=""
    # A free display whose server answers; a server that could not start
    # (a display still being released) is passed over.
    for n in $(seq 150 199); do
        [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ] && continue
        Xvfb ":$n" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
        xvfb=$!
        started+=("$xvfb")
        for _ in $(seq 50); do
            DISPLAY=:$n xdotool getdisplaygeometry >/dev/null 2>&1 && { display=:$n; break; }
            kill -0 $xvfb 2>/dev/null || break
            sleep 0.1
        done
        [ -n "$display" ] && break
        kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true
    done
    [ -n "$display" ] || { echo "no X server could start"; return 1; }
    local log
    log=$(mktemp)
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$program" >"$log" 2>&1 &
    local app=$!
    started+=("$app")
    local window=""
    for _ in $(seq 300); do
        window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Binimus$' 2>/dev/null | head -n1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "no Binimus window on ${width}x${height}; the program said:"; cat "$log"
        return 1
    fi
    sleep 0.5
    local geometry
    geometry=$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")
    kill -0 $app || { echo "the program ended"; return 1; }
    rm -f "$log"
    eval "$geometry"
    echo "window at ${X},${Y} size ${WIDTH}x${HEIGHT} on ${width}x${height}"
    [ "$X" = 0 ] && [ "$Y" = 0 ] && [ "$WIDTH" = "$width" ] && [ "$HEIGHT" = "$height" ]
}

check_size 800 600
check_size 1920 1080
