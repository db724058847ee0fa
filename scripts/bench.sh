#!/usr/bin/env bash
# Installs what is missing (the benchmark library and OpenCV, the fills'
# yardstick, included), builds a release with the benchmarks and runs them.
# Arguments go to the benchmark program, e.g.
#   scripts/bench.sh --benchmark_filter=Fill --benchmark_format=json
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh --bench >&2

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBINIMUS_TESTS=OFF -DBINIMUS_BENCHMARKS=ON >&2
cmake --build build/bench -j "$(nproc)" --target binimus_bench >&2
unset DISPLAY
export QT_QPA_PLATFORM=offscreen
exec build/bench/bin/binimus_bench "$@"
