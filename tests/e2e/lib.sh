# Shared steps of the end-to-end scripts: a private X server, the program on
# a copy of its folder, polling instead of sleeping. Source it after `set -eu`.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
pixels() { python3 "$here/pixels.py" "$@"; }

for tool in Xvfb xdotool xclip python3; do
    command -v $tool >/dev/null || { echo "$tool is needed (scripts/install-deps.sh --tests)"; exit 1; }
done

work=$(mktemp -d)
started=()
stop_all() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap stop_all EXIT

fail() { echo "FAILED: $*"; [ -f "$work/log" ] && { echo "the program said:"; cat "$work/log"; }; exit 1; }

# Polls a command until it succeeds, at most about thirty seconds.
wait_for() {
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# A fresh X server of the given size; it picks its own display and keeps
# its screen in $screen (an XWD file).
start_x() {
    mkdir -p "$work/fb"
    Xvfb -displayfd 3 -screen 0 "$1x$2x24" -dpi 96 -fbdir "$work/fb" -nolisten tcp -noreset \
        3>"$work/display" >/dev/null 2>&1 &
    started+=($!)
    wait_for grep -q '^[0-9]' "$work/display" || fail "no X server could start"
    export DISPLAY=:$(head -n1 "$work/display")
    screen=$work/fb/Xvfb_screen0
    screen_width=$1 screen_height=$2
}

# A private sound server: its own runtime folder and socket, one null sink
# (binimus_test) whose monitor can be recorded.
start_sound_server() {
    command -v pulseaudio >/dev/null || fail "pulseaudio is needed (scripts/install-deps.sh --tests)"
    sound=$work/sound
    mkdir -p "$sound"
    XDG_RUNTIME_DIR=$sound HOME=$sound pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        --use-pid-file=no --disable-shm=yes \
        -L "module-native-protocol-unix socket=$sound/native auth-anonymous=1" \
        -L "module-null-sink sink_name=binimus_test" -L module-always-sink \
        >"$sound/server.log" 2>&1 &
    started+=($!)
    export PULSE_SERVER=unix:$sound/native
    wait_for pactl info >/dev/null 2>&1 || { cat "$sound/server.log"; fail "no sound server"; }
}

# The loudest sample of a recording (16-bit mono, as parec records it).
loudest() {
    python3 -c 'import sys, array
a = array.array("h"); data = open(sys.argv[1], "rb").read()
a.frombytes(data[: len(data) // 2 * 2]); print(max((abs(x) for x in a), default=0))' "$1"
}

# A copy of the program's folder, without the erase switch.
copy_book() {
    cp -r "$(dirname "$1")" "$work/book"
    book=$work/book
    binary=$book/$(basename "$1")
    rm -f "$book/borra.txt"
}

# The visible window titled Binimus covering the whole screen.
book_window() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Binimus$' 2>/dev/null); do
        xdotool getwindowgeometry --shell "$id" | grep -qx "WIDTH=$screen_width" && {
            echo "$id"; return 0; }
    done
    return 1
}

# Starts the program and goes through the splash window into the book.
open_book() {
    QT_QPA_PLATFORM=xcb "$binary" >"$work/log" 2>&1 &
    app=$!
    started+=($app)
    local splash=""
    for _ in $(seq 300); do
        splash=$(xdotool search --onlyvisible --name '^Binimus$' 2>/dev/null | head -n1) || true
        [ -n "$splash" ] && break
        sleep 0.1
    done
    [ -n "$splash" ] || fail "no splash window"
    # On the illustration, below the title letters.
    xdotool mousemove --window "$splash" 320 400 click 1
    wait_for book_window >/dev/null || fail "the book did not open"
    xdotool mousemove $((screen_width - 1)) 0
}

screen_at() { pixels screen "$screen" "$1" "$2"; }
# Waits until the screen pixel is (or, with !, is not) the colour.
screen_is() { [ "$(screen_at "$1" "$2")" = "$3" ]; }
screen_is_not() { [ "$(screen_at "$1" "$2")" != "$3" ]; }

click() { xdotool mousemove "$1" "$2" click 1 mousemove $((screen_width - 1)) 0; }
