#!/usr/bin/env bash
# Installs what is missing, checks that includes respect the layers, builds the tests with
# AddressSanitizer and UndefinedBehaviorSanitizer, runs all of them through CTest, runs clang-tidy
# on the sources and checks the formatting.
set -euo pipefail
cd "$(dirname "$0")"
source tools/ensure-packages.sh
ensure_packages
tools/check-layers.sh

build=build/test
jobs="${SKYROPE_JOBS:-$(nproc)}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DSKYROPE_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$jobs"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j"$jobs"

echo "Running clang-tidy"
python3 tools/tidy.py "$build" "$jobs"

echo "Checking formatting"
mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- \
    'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' 'tools/*.h' 'tools/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp')
if [ ${#sources[@]} -gt 0 ]; then
    clang-format --dry-run --Werror "${sources[@]}"
fi
echo "Formatting is clean"
