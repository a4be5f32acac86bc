/*
 * Converts the typed tables to and from a flat record of parallel key and value lists. FromData
 * fills a fresh cache table by table and gives up at the first damaged one; Serialize writes every
 * table back out. List tables take an extra step, because the record wraps each list in a list
 * record: ListsOf unwraps them and SerializeLists wraps them again.
 */
#include "framework/MorCache.h"

namespace Morva {
namespace {

// The list objects held by a pair of list records, in record order.
template <typename ListRecord>
auto ListsOf(const std::vector<ListRecord>& records) {
    std::vector<decltype(ListRecord::list)> lists;
    lists.reserve(records.size());
    for (const ListRecord& record : records) {
        lists.push_back(record.list);
    }
    return lists;
}

// One list table into its keys and a new list record per stored list object.
template <typename Shared, typename ListRecord>
void SerializeLists(const MorTable<Shared>& table, std::vector<std::string>& keys,
                    std::vector<ListRecord>& records) {
    keys.reserve(table.Size());
    records.reserve(table.Size());
    for (const auto& [key, list] : table) {
        // Key and record are pushed together, so the same index in both lists belongs to one
        // entry.
        keys.push_back(key);
        records.push_back(ListRecord{list});
    }
}

// Prefixes the reason with the table it was found in.
bool InTable(bool read, const char* table, std::string& whatIsWrong) {
    // The read has already run as an argument, so the reason is filled in by now. Two keys for
    // three values in the int table become "the int table has 2 keys for 3 values".
    if (!read) {
        whatIsWrong = std::string("the ") + table + " table has " + whatIsWrong;
    }
    return read;
}

}  // namespace

std::optional<MorCache> MorCache::FromData(const MorData& data, std::string& whatIsWrong) {
    MorCache cache;
    // The && chain stops at the first failed table, so the reason names that table and is prefixed
    // only once.
    const bool read =
        InTable(DeserializeDic(cache.intTable, data.intKeys, data.intValues, whatIsWrong), "int",
                whatIsWrong) &&
        InTable(DeserializeDic(cache.longTable, data.longKeys, data.longValues, whatIsWrong),
                "long", whatIsWrong) &&
        InTable(DeserializeDic(cache.boolTable, data.boolKeys, data.boolValues, whatIsWrong),
                "bool", whatIsWrong) &&
        InTable(DeserializeDic(cache.stringTable, data.stringKeys, data.stringValues, whatIsWrong),
                "string", whatIsWrong) &&
        InTable(DeserializeDic(cache.floatTable, data.floatKeys, data.floatValues, whatIsWrong),
                "float", whatIsWrong) &&
        InTable(DeserializeDic(cache.intListTable, data.intListKeys, ListsOf(data.intListValues),
                               whatIsWrong),
                "int list", whatIsWrong) &&
        InTable(DeserializeDic(cache.stringListTable, data.stringListKeys,
                               ListsOf(data.stringListValues), whatIsWrong),
                "string list", whatIsWrong);
    // Tables read before the failure are dropped with the cache; a caller never gets a partly
    // filled one.
    if (!read) {
        return std::nullopt;
    }
    return cache;
}

MorData MorCache::Serialize() const {
    // A table has to appear both here and in FromData, or its entries are lost between saving and
    // loading.
    MorData data;
    SerializeDic(intTable, data.intKeys, data.intValues);
    SerializeDic(longTable, data.longKeys, data.longValues);
    SerializeDic(boolTable, data.boolKeys, data.boolValues);
    SerializeDic(stringTable, data.stringKeys, data.stringValues);
    SerializeDic(floatTable, data.floatKeys, data.floatValues);
    SerializeLists(intListTable, data.intListKeys, data.intListValues);
    SerializeLists(stringListTable, data.stringListKeys, data.stringListValues);
    return data;
}

}  // namespace Morva
