#!/usr/bin/env bash
# Times the game's first level frame in a window beside the first frame of a bare SDL program that
# opens the same window, loads one SVG and draws one line of text (bench/BareSdlStartup.cpp), the
# floor any SDL game starts from. Both run alternately, RUNS times, with their sound left to SDL's
# defaults as a player's would be; a probe (bench/FirstPresentProbe.cpp) ends each program on the
# present that shows its frame. Prints the medians and their ratio (the goal: the game under
# 300 ms and within 1.3x). Runs under Xvfb when there is no display.
# Usage: bench/StartupTime.sh [BUILD_DIR (default build/release)] [RUNS (default 15)]
set -euo pipefail
build=$(realpath "${1:-build/release}")
runs=${2:-15}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a "$0" "$build" "$runs"
fi
bin="$build/bin"
cmake --build "$build" --target skyrope bare_sdl_startup first_present_probe > /dev/null
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# The game asked for a level runs the loading cover's frames without showing them: its first
# present is the level.
GameLevelPresent=1

# Milliseconds from the start of `command...` to its Nth present.
milliseconds_to_present() {
    local presents=$1
    shift
    local start end
    start=$(date +%s%N)
    end=$(PROBE_PRESENTS=$presents LD_PRELOAD="$bin/libfirst_present_probe.so" "$@" 2>/dev/null |
        tail -1)
    echo $(((end - start) / 1000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

bare=()
game=()
for ((run = 0; run < runs; ++run)); do
    bare+=("$(milliseconds_to_present 1 "$bin/bare_sdl_startup" "$bin/assets")")
    game+=("$(milliseconds_to_present $GameLevelPresent "$bin/skyrope" --level 0 --data-dir "$data")")
done
bare_median=$(printf '%s\n' "${bare[@]}" | median)
game_median=$(printf '%s\n' "${game[@]}" | median)
awk -v bare="$bare_median" -v game="$game_median" -v runs="$runs" 'BEGIN {
    printf "first frame, median of %d: bare SDL %.1f ms, game level %.1f ms, ratio %.2fx\n",
        runs, bare / 1000, game / 1000, game / bare }'
