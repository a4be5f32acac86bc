#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Morva {

// One table of the save store: values by exact, case-sensitive text key, walked in the order the
// keys were first added. The store never removes a key, so that order is what a save writes and a
// load restores.
template <typename T>
class MorTable {
public:
    using Entry = std::pair<std::string, T>;

    T* Find(const std::string& key) {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].second;
    }
    const T* Find(const std::string& key) const {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].second;
    }
    bool Contains(const std::string& key) const { return index.contains(key); }

    // Adds a new key; false (and nothing changes) when the key is already there.
    bool Add(const std::string& key, T value) {
        if (!index.try_emplace(key, entries.size()).second) {
            return false;
        }
        entries.emplace_back(key, std::move(value));
        return true;
    }

    // Adds the key or replaces its value, keeping its place in the order.
    void Set(const std::string& key, T value) {
        if (T* stored = Find(key)) {
            *stored = std::move(value);
            return;
        }
        Add(key, std::move(value));
    }

    std::size_t Size() const { return entries.size(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;                          // in the order keys were added
    std::unordered_map<std::string, std::size_t> index;  // key -> position in entries
};

}  // namespace Morva
