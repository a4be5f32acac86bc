#!/usr/bin/env bash
# Installs the built game into a temporary prefix as `cmake --install` does and starts the
# installed copy headless: it finds its assets under share/skyrope, wins the first level, and
# keeps what it writes in the player's data folder, never beside the installed files.
set -euo pipefail
build="$1"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix="$root/usr"
cmake --install "$build" --prefix "$prefix" > /dev/null

for file in bin/skyrope share/applications/skyrope.desktop \
    share/icons/hicolor/scalable/apps/skyrope.svg share/icons/hicolor/48x48/apps/skyrope.png \
    share/icons/hicolor/256x256/apps/skyrope.png share/skyrope/assets/fonts/DejaVuSans.ttf \
    share/skyrope/assets/scenes/Preload.json; do
    [ -s "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
grep -qx "Exec=skyrope" "$prefix/share/applications/skyrope.desktop"
grep -qx "Icon=skyrope" "$prefix/share/applications/skyrope.desktop"

played=$("$prefix/bin/skyrope" --headless --autoplay --level 0 --data-dir "$root/autoplay-data")
grep -q "level 0: won" <<< "$played" || { echo "$played"; exit 1; }

# A player's run: the data folder comes from XDG_DATA_HOME, as on a desktop.
before=$(find "$prefix" | sort)
XDG_DATA_HOME="$root/home-data" "$prefix/bin/skyrope" --headless
[ -s "$root/home-data/Morva/Skyrope/skyrope.log" ] || { echo "no log in the data folder"; exit 1; }
[ "$before" = "$(find "$prefix" | sort)" ] || { echo "the game wrote beside its files"; exit 1; }
echo "the installed game runs"
