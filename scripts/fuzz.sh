#!/usr/bin/env bash
# Installs what is missing (clang and its libFuzzer runtime included), builds
# the fuzz targets in a build folder of their own and runs them from their
# seed corpora and kept findings.
#   scripts/fuzz.sh                    every target, 60 s each
#   scripts/fuzz.sh TARGET [SECONDS]   one target (load_picture, erase_switch,
#                                      page_file, import_page, animation)
#   scripts/fuzz.sh all SECONDS        every target, SECONDS each
# A crash, a sanitizer report, a leak, a run over 5 s or memory over the
# limits is a finding: that target stops, its input is written to
# build/fuzz/findings/ and the script exits non-zero after the other targets.
# FUZZ_TIMEOUT=SECONDS changes the 5 s: the limit is wall time, so a long run
# kept at low priority on a busy machine needs more to tell a hang from a
# wait for the processor.
set -eu
cd "$(dirname "$0")/.."
target=${1:-all}
seconds=${2:-60}

scripts/install-deps.sh --fuzz

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DBINIMUS_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

targets=(load_picture erase_switch page_file import_page animation)
[ "$target" = all ] || targets=("$target")

# The tokens each reader meets, one dictionary a target.
dictionary() {
    case $1 in
    load_picture | page_file) cat fuzz/dictionaries/gif.dict fuzz/dictionaries/bmp.dict ;;
    animation) cat fuzz/dictionaries/gif.dict ;;
    import_page) cat fuzz/dictionaries/pdf.dict fuzz/dictionaries/gif.dict fuzz/dictionaries/bmp.dict ;;
    esac
}

unset DISPLAY
export QT_QPA_PLATFORM=offscreen
# Leaks inside the system's Qt that are not ours to fix, each explained there.
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp"
mkdir -p "$build/findings"

# One target from its seeds and kept findings; new inputs go to the build
# folder, so the committed seeds stay as they are. Its exit status is kept
# in NAME.status.
run_target() {
    local name=$1
    local work="$build/corpus/$name"
    mkdir -p "$work"
    local options=(-max_total_time="$seconds" -rss_limit_mb=1024 -malloc_limit_mb=256 -timeout="${FUZZ_TIMEOUT:-5}"
        -print_final_stats=1 -artifact_prefix="$build/findings/$name-")
    dictionary "$name" >"$build/$name.dict"
    [ -s "$build/$name.dict" ] && options+=(-dict="$build/$name.dict")
    local seeds=(fuzz/corpus/"$name")
    [ -d fuzz/regressions/"$name" ] && seeds+=(fuzz/regressions/"$name")
    local status=0
    "$build/bin/fuzz_$name" "${options[@]}" "$work" "${seeds[@]}" >"$build/$name.log" 2>&1 ||
        status=$?
    echo "$status" >"$build/$name.status"
}

for name in "${targets[@]}"; do
    [ -x "$build/bin/fuzz_$name" ] || { echo "no fuzz target $name" >&2; exit 2; }
done
# As many targets at a time as there are cores.
for name in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
        wait -n || true
    done
    echo "== $name: $seconds s"
    run_target "$name" &
done
wait

failed=()
for name in "${targets[@]}"; do
    echo "== $name"
    grep -E "^#[0-9]+[[:space:]]+(INITED|DONE)" "$build/$name.log" || true
    if [ "$(cat "$build/$name.status")" != 0 ]; then
        failed+=("$name")
        tail -n 60 "$build/$name.log"
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Findings in: ${failed[*]} (inputs in $build/findings/)" >&2
    exit 1
fi
