#!/usr/bin/env bash
# Builds Binimus (release) and makes its Debian package in build/package/,
# for installing on every user's machine: sudo apt install ./build/package/binimus_*.deb
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
command -v dpkg-shlibdeps >/dev/null || {
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y -q --no-install-recommends dpkg-dev; }
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBINIMUS_TESTS=OFF -DBINIMUS_BENCHMARKS=OFF >/dev/null
cmake --build build/package -j "$(nproc)"
(cd build/package && cpack -G DEB)
ls build/package/binimus_*.deb
