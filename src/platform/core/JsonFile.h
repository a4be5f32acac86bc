#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace stage {

// The deepest nesting of lists and objects any JSON the game reads may have. The game's own files
// stay far below it; a deeper file is refused before it is parsed, so nothing that walks a
// document recursively (writing it back, the scene loader) can run out of stack.
inline constexpr int MaxJsonDepth = 64;

// Whether no list or object in `text` lies more than `limit` deep, counted without parsing, so a
// hostile text costs one pass over its bytes. A broken text may be miscounted; parsing refuses it.
bool NestsWithin(std::string_view text, int limit);

// Parses `text`; nullopt when it is not JSON or nests deeper than MaxJsonDepth, with `whatIsWrong`
// completing "the file is ...".
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& whatIsWrong);

// Reads and parses the JSON file at `path`. When it is missing, unreadable, not JSON or too deep,
// logs one error naming the file and returns nullopt.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path);

// The same for a file's text read already (nullopt when it could not be read).
std::optional<nlohmann::json> ParseJsonFile(const std::string& path,
                                            const std::optional<std::string>& text);

}  // namespace stage
