#!/usr/bin/env bash
# Installs what is missing, builds Binimus (release) and starts it.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBINIMUS_TESTS=OFF -DBINIMUS_BENCHMARKS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target binimus
exec build/release/binimus/binimus
