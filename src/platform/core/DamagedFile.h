#pragma once

#include <optional>
#include <string>

namespace stage {

// How many damaged copies of one file are kept beside it; the oldest goes first.
inline constexpr int MaxDamagedCopies = 5;

// Moves the unreadable file at `path` aside to `<path>.damaged-N`, N one past the newest copy kept,
// so what the player had is never overwritten by the fresh file that replaces it. Logs each copy it
// drops to stay within MaxDamagedCopies. Returns the name it was kept as, or nullopt with `error`.
std::optional<std::string> KeepDamagedFile(const std::string& path, std::string& error);

}  // namespace stage
