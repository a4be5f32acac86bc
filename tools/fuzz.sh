#!/usr/bin/env bash
# Runs one fuzz target (or all of them) under libFuzzer for a given time, for long runs by hand:
#   tools/fuzz.sh TARGET [SECONDS]      TARGET: save_file json scene prefs translation_table
#   tools/fuzz.sh all [SECONDS]                 replay_file level_list
# Builds with clang in build/fuzz. New inputs go to build/fuzz/corpus/TARGET; a crash is written to
# build/fuzz/crashes/. Copy each crashing input into fuzz/corpus/TARGET/ once it is mended: ./test.sh
# replays that folder from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?usage: tools/fuzz.sh TARGET|all [SECONDS]}"
seconds="${2:-60}"
targets=(save_file json scene prefs translation_table replay_file level_list)
[ "$target" = all ] || targets=("$target")

source tools/ensure-packages.sh
ensure_packages clang
build=build/fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DSKYROPE_FUZZ=ON -DSKYROPE_TESTS=OFF -DSKYROPE_BENCH=OFF >/dev/null
cmake --build "$build" -j"${SKYROPE_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/crashes"
for name in "${targets[@]}"; do
    mkdir -p "$build/corpus/$name"
    echo "Fuzzing $name for $seconds s"
    "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/crashes/$name-" "$build/corpus/$name" "fuzz/corpus/$name"
done
