#!/usr/bin/env bash
# Starts the real program in a fresh X server without a window manager and
# checks that its window covers the whole screen, at two screen sizes.
set -eu
program=$1
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || {
    echo "Xvfb and xdotool are needed"; exit 1; }

check_size() {
    local width=$1 height=$2 display
    for n in $(seq 150 199); do [ -e /tmp/.X$n-lock ] || { display=:$n; break; }; done
    Xvfb "$display" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$!
    trap 'kill $xvfb 2>/dev/null || true' RETURN
    for _ in $(seq 50); do DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
    local app=$!
    local window=""
    for _ in $(seq 100); do
        window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Binimus$' 2>/dev/null | head -n1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "no Binimus window on ${width}x${height}"; kill $app 2>/dev/null; return 1
    fi
    sleep 0.5
    local geometry
    geometry=$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")
    kill -0 $app || { echo "the program ended"; return 1; }
    kill $app 2>/dev/null || true
    wait $app 2>/dev/null || true
    eval "$geometry"
    echo "window at ${X},${Y} size ${WIDTH}x${HEIGHT} on ${width}x${height}"
    [ "$X" = 0 ] && [ "$Y" = 0 ] && [ "$WIDTH" = "$width" ] && [ "$HEIGHT" = "$height" ]
}

check_size 800 600
check_size 1920 1080
