#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/ensure-packages.sh
ensure_packages

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSKYROPE_TESTS=OFF -DSKYROPE_BENCH=OFF >/dev/null
cmake --build build/release --target skyrope -j"$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: playing every level headless with autoplay instead."
    exec build/release/bin/skyrope --headless --autoplay --all "$@"
fi
exec build/release/bin/skyrope "$@"
