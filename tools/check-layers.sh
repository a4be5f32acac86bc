#!/usr/bin/env bash
# Fails when an include points up the layers: the engine (src/platform) knows nothing of the
# framework or the game, the framework knows nothing of the game, and only the SDL backends
# (src/platform/sdl), their tests and the benchmarks include SDL.
set -euo pipefail
cd "$(dirname "$0")/.."

game='(app|level|rope|dudes|obstacles|progression|ui|services)'
faults=0

# Prints the includes of the tracked files under $1 (excluding $2, a path prefix, if given) whose
# target matches $3, and counts them as faults.
refuse() {
    local where=$1 except=$2 pattern=$3 why=$4
    local found
    found=$(git ls-files --cached --others --exclude-standard -- "$where" |
        grep -E '\.(h|cpp)$' | { [ -n "$except" ] && grep -Ev "$except" || cat; } |
        xargs -r grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]$pattern" || true)
    if [ -n "$found" ]; then
        echo "$found" | sed "s|\$|   <- $why|"
        faults=$((faults + $(echo "$found" | wc -l)))
    fi
}

refuse src/platform '' "(framework|$game)/" "the engine includes the framework or the game"
refuse src/framework '' "$game/" "the framework includes the game"
# Benchmarks measure the SDL backend against bare SDL calls.
refuse . '^(src|tests)/platform/sdl/|^bench/' '(SDL2/)?SDL[_a-zA-Z0-9]*\.h' \
    "only src/platform/sdl includes SDL"

if [ "$faults" -gt 0 ]; then
    echo "Layer check: $faults include(s) point up the layers"
    exit 1
fi
echo "Layers are clean"
