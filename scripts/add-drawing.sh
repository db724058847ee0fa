#!/usr/bin/env bash
# Adds a parent's own pictures to the book: builds binimus-add-drawing
# (release) as far as it is out of date and runs it on the program folder it was built into,
# unless --book names another.
#   scripts/add-drawing.sh [--book FOLDER] [--small] [--logo PICTURE] [--append] NAME PICTURE...
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
"$root/scripts/install-deps.sh" >&2
# The build tool knows what is stale: an up-to-date build does nothing.
[ -f "$build/CMakeCache.txt" ] ||
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBINIMUS_TESTS=OFF -DBINIMUS_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target binimus binimus_add_drawing_command >/dev/null
exec "$build/binimus/binimus-add-drawing" "$@"
