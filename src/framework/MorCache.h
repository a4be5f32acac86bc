#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/MorData.h"
#include "framework/MorTable.h"

namespace Morva {

// The save store's tables in memory. Each table is its own key space.
class MorCache {
public:
    MorTable<std::int32_t> intTable;
    MorTable<std::int64_t> longTable;
    MorTable<bool> boolTable;
    MorTable<std::string> stringTable;
    MorTable<float> floatTable;
    MorTable<SharedIntList> intListTable;
    MorTable<SharedStringList> stringListTable;

    MorCache() = default;

    // The tables of a record read from the file; the record's lists become the stored lists. Keys
    // past the end of their values list are ignored. A key repeated within one table, or fewer
    // keys than values, gives nullopt with the reason in `whatIsWrong`.
    static std::optional<MorCache> FromData(const MorData& data, std::string& whatIsWrong);

    // A new record of the current tables, each in its own order; lists are shared, not copied.
    MorData Serialize() const;

    template <typename T, typename Values>
    static bool DeserializeDic(MorTable<T>& dic, const std::vector<std::string>& keys,
                               const Values& values, std::string& whatIsWrong);
    template <typename T, typename Values>
    static void SerializeDic(const MorTable<T>& dic, std::vector<std::string>& keys,
                             Values& values);
};

template <typename T, typename Values>
bool MorCache::DeserializeDic(MorTable<T>& dic, const std::vector<std::string>& keys,
                              const Values& values, std::string& whatIsWrong) {
    // The values decide the count: keys past them are left out, but a value without a key is
    // damage.
    if (keys.size() < values.size()) {
        whatIsWrong =
            std::to_string(keys.size()) + " keys for " + std::to_string(values.size()) + " values";
        return false;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!dic.Add(keys[i], values[i])) {
            whatIsWrong = "the key \"" + keys[i] + "\" twice";
            return false;
        }
    }
    return true;
}

template <typename T, typename Values>
void MorCache::SerializeDic(const MorTable<T>& dic, std::vector<std::string>& keys,
                            Values& values) {
    keys.reserve(dic.Size());
    values.reserve(dic.Size());
    for (const auto& [key, value] : dic) {
        keys.push_back(key);
        values.push_back(value);
    }
}

}  // namespace Morva
