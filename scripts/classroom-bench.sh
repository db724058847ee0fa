#!/usr/bin/env bash
# The classroom benchmark: what N copies of the book (default 30) cost on
# one machine, each on its own 1366 x 768 X server with its own copy of the
# book, opened from its splash and coloured by a child's random clicks and
# drags for SECONDS (default 120); then the same for one copy. Beside it the
# yardstick: start-up and memory paired with a bare Qt window. Everything is
# watched from outside the program. It installs what it needs, builds a
# release and prints the figures; it asserts nothing.
#   scripts/classroom-bench.sh [N] [SECONDS]
set -eu
cd "$(dirname "$0")/.."
copies=${1:-30}
seconds=${2:-120}
pairs=${PAIRS:-11}

scripts/install-deps.sh --tests >&2
missing=()
for package in python3-xlib libbenchmark-dev; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q >&2
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
fi

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBINIMUS_TESTS=OFF -DBINIMUS_BENCHMARKS=ON >&2
cmake --build build/bench -j "$(nproc)" --target binimus bare_window >&2

# Debian's own Python, which has python3-xlib.
python=/usr/bin/python3
tools=$PWD/bench/classroom
work=$(mktemp -d)
started=()
stop_all() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap stop_all EXIT

# The cues play into a private sound server with a null sink, as they would
# into a classroom's.
mkdir -p "$work/sound"
XDG_RUNTIME_DIR=$work/sound HOME=$work/sound pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --disable-shm=yes \
    -L "module-native-protocol-unix socket=$work/sound/native auth-anonymous=1" \
    -L "module-null-sink sink_name=classroom" -L module-always-sink >/dev/null 2>&1 &
started+=($!)
export PULSE_SERVER=unix:$work/sound/native

cp -r build/bench/binimus "$work/book"
rm -f "$work/book/borra.txt"
program=$work/book/binimus
bare=$PWD/build/bench/bin/bare_window

echo "Load before the runs: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
# The yardstick, in turn with a bare Qt window: the splash against a window
# of its size, the open book against a full-screen window.
for screen in 1366x768 1920x1080; do
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -dpi 96 -br -nolisten tcp -noreset \
        3>"$work/display.$screen" >/dev/null 2>&1 &
    started+=($!)
    for _ in $(seq 100); do grep -q '^[0-9]' "$work/display.$screen" && break; sleep 0.1; done
    export DISPLAY=:$(head -n1 "$work/display.$screen")
    echo "== $screen, medians of $pairs runs in turn (A = Binimus, B = a bare Qt window)"
    $python "$tools/pair.py" "$pairs" "-- $program" "-- $bare 648 562" |
        sed -n 's/^window_s/splash s  /p'
    # The splash is enlarged with the book (648 x 562 logical pixels drawn
    # min(W / 800, H / 600) times larger): also against a bare window of the
    # size it has on this screen.
    splash=$($python -c "w, h = map(int, '$screen'.split('x')); f = max(1, min(w / 800, h / 600)); print(round(648 * f), round(562 * f))")
    $python "$tools/pair.py" "$pairs" "-- $program" "-- $bare $splash" |
        sed -n "s/^window_s/splash s, bare ${splash/ /x}/p"
    $python "$tools/pair.py" "$pairs" "--book -- $program" "-- $bare" |
        grep -E '^(book_s|rss_kb|pss_kb)'
done

echo "== $copies copies driven for $seconds s, then 1 copy"
$python "$tools/classroom.py" "$program" "$copies" "$seconds" --json "$work/many.json" >/dev/null
$python "$tools/classroom.py" "$program" 1 "$seconds" --json "$work/one.json" >/dev/null
echo "Load after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
$python "$tools/report.py" "$work/many.json" "$work/one.json"
