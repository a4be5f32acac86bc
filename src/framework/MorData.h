#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Morva {

// A stored list: the store and every caller that asked for it hold the same object, so a change
// made through either reaches the file at the next save.
using SharedIntList = std::shared_ptr<std::vector<std::int32_t>>;
using SharedStringList = std::shared_ptr<std::vector<std::string>>;

// The record the save file holds: fourteen lists in this order, which is also the order of the
// members in the file. Entry i of a ...Keys list is the key of entry i of its ...Values list.
struct MorData {
    struct IntList {
        SharedIntList list = std::make_shared<std::vector<std::int32_t>>();
    };
    struct StringList {
        SharedStringList list = std::make_shared<std::vector<std::string>>();
    };

    std::vector<std::int32_t> intValues;
    std::vector<std::string> intKeys;
    std::vector<bool> boolValues;
    std::vector<std::string> boolKeys;
    std::vector<std::int64_t> longValues;
    std::vector<std::string> longKeys;
    std::vector<std::string> stringValues;
    std::vector<std::string> stringKeys;
    std::vector<float> floatValues;
    std::vector<std::string> floatKeys;
    std::vector<IntList> intListValues;
    std::vector<std::string> intListKeys;
    std::vector<StringList> stringListValues;
    std::vector<std::string> stringListKeys;

    // The compact JSON text: every member, in the order above, no spaces or line breaks.
    std::string ToJson() const;

    // Reads the JSON text back. A member that is absent leaves its list empty; a member of the
    // wrong shape, or text that is not JSON, gives nullopt with the reason in `whatIsWrong`.
    static std::optional<MorData> FromJson(std::string_view text, std::string& whatIsWrong);
};

}  // namespace Morva
