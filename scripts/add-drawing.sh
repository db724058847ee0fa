#!/usr/bin/env bash
# Adds a parent's own pictures to the book: builds binimus-add-drawing
# (release) when needed and runs it on the program folder it was built into,
# unless --book names another.
#   scripts/add-drawing.sh [--book FOLDER] [--small] [--logo PICTURE] [--append] NAME PICTURE...
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
if [ ! -x "$build/binimus/binimus-add-drawing" ] || [ -n "$(find "$root/tools/add_drawing" "$root/src" "$root/content" -newer "$build/binimus/binimus-add-drawing" -name '*.cpp' -o -newer "$build/binimus/binimus-add-drawing" -name '*.h' | head -n 1)" ]; then
    "$root/scripts/install-deps.sh"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBINIMUS_TESTS=OFF -DBINIMUS_BENCHMARKS=OFF >/dev/null
    cmake --build "$build" -j "$(nproc)" --target binimus binimus_add_drawing_command >/dev/null
fi
exec "$build/binimus/binimus-add-drawing" "$@"
