#!/usr/bin/env bash
# Records every level's solution and failing route with one build of the game and replays the
# recordings with another: each replay must end as its recording did (outcome, steps, dudes,
# hook position). For changes that must not alter play, e.g. speed work.
# Usage: tools/compare-replays.sh OLD_SKYROPE NEW_SKYROPE
set -euo pipefail
old=${1:?old skyrope binary}
new=${2:?new skyrope binary}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=$("$old" --headless --autoplay --all 2>/dev/null | grep -c '^level ')
differ=0
for ((level = 0; level < levels; ++level)); do
    for route in solution fail; do
        flags=(--headless --autoplay --level "$level")
        [ "$route" = fail ] && flags+=(--fail-route)
        input="$work/$route-$level.input"
        recorded=$("$old" "${flags[@]}" --record "$input" --data-dir "$work/old-$route-$level" \
            2>/dev/null | sed -n 's/^recorded: //p' || true)
        replayed=$("$new" --headless --level "$level" --replay "$input" \
            --data-dir "$work/new-$route-$level" 2>/dev/null |
            sed -n 's/^replayed [0-9]* frames (seed [0-9]*): //p' || true)
        if [ -z "$recorded" ] || [ "$recorded" != "$replayed" ]; then
            echo "level $level, $route: recorded '$recorded', replayed '$replayed'"
            differ=$((differ + 1))
        fi
    done
done
echo "$((levels * 2)) recordings replayed, $differ different"
[ "$differ" -eq 0 ]
