#!/usr/bin/env bash
# Installs what is missing (the benchmark library and OpenCV, the fills'
# yardstick, included), builds a release with the benchmarks and runs them.
# Arguments go to the benchmark program, e.g.
#   scripts/bench.sh --benchmark_filter=Fill --benchmark_format=json
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2

missing=()
for package in libbenchmark-dev libopencv-dev; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q >&2
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
fi

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBINIMUS_TESTS=OFF -DBINIMUS_BENCHMARKS=ON >&2
cmake --build build/bench -j "$(nproc)" --target binimus_bench >&2
unset DISPLAY
export QT_QPA_PLATFORM=offscreen
exec build/bench/bin/binimus_bench "$@"
