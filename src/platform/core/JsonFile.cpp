#include "platform/core/JsonFile.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace stage {

bool NestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& whatIsWrong) {
    if (!NestsWithin(text, MaxJsonDepth)) {
        whatIsWrong = "nested deeper than " + std::to_string(MaxJsonDepth) + " lists and objects";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {  // a syntax error, or a number past a double
        whatIsWrong = std::string("not JSON: ") + error.what();
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path) {
    return ParseJsonFile(path, ReadWholeFile(path));
}

std::optional<nlohmann::json> ParseJsonFile(const std::string& path,
                                            const std::optional<std::string>& text) {
    if (!text) {
        Log::Error("Missing or unreadable file: " + path);
        return std::nullopt;
    }
    std::string whatIsWrong;
    auto document = ParseJson(*text, whatIsWrong);
    if (!document) {
        Log::Error(path + " is " + whatIsWrong);
    }
    return document;
}

}  // namespace stage
