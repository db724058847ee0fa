#!/usr/bin/env bash
# Installs what is missing (test tools included), builds and runs every test
# headless: no display and no audio device needed.
#   scripts/test.sh              release build
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build, then
#                                the fill tests on the scalar paths (BINIMUS_SIMD=OFF)
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests

build=build/test
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
# The release build uses CMake's default generator (Makefiles), as most people
# build: a custom command that two targets would run at once fails here.
# A build folder made earlier keeps the generator it was made with.
generator=()
ctest_options=()
if [ "${1:-}" = "--sanitize" ]; then
    # Installing and packaging test the files laid out, not the code's memory:
    # the release run covers them.
    ctest_options=(-LE packaging)
    build=build/sanitize
    generator=(-G Ninja)
    options=(-DCMAKE_BUILD_TYPE=Debug -DBINIMUS_SANITIZE=ON -DBINIMUS_BENCHMARKS=OFF)
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$build" "${generator[@]}" "${options[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
unset DISPLAY
export QT_QPA_PLATFORM=offscreen
(cd "$build" && ctest --output-on-failure -j 2 "${ctest_options[@]}")

if [ "${1:-}" = "--sanitize" ]; then
    # The fills once more on their plain loops alone, as a machine without
    # SSE2 (a classroom's ARM one, say) runs them.
    scalar=build/sanitize-scalar
    cmake -S . -B "$scalar" -G Ninja "${options[@]}" -DBINIMUS_SIMD=OFF >/dev/null
    cmake --build "$scalar" -j "$(nproc)" --target binimus_fill_tests
    "$scalar/bin/binimus_fill_tests" --gtest_brief=1
fi
