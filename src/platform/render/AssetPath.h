#pragma once

#include <string>
#include <string_view>

namespace stage {

// Sprites, fonts and materials are named by their path under the assets folder
// ("sprites/dude.svg"). A path that is absolute or climbs out with ".." is refused, so an authored
// file can only ever reach the game's own assets.
bool IsSafeAssetPath(std::string_view path);
std::string AssetFilePath(std::string_view path);

}  // namespace stage
