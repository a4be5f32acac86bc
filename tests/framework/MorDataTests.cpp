/*
 * Fills one MorData with awkward values, builds the matching document with nlohmann's
 * ordered_json, and requires ToJson to return the same text. Except for the floats, the expected
 * document is read from the object under test, so both sides start from the same input. A change
 * in member order, member names or number formatting shows up as a mismatch.
 */
#include "framework/MorData.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Morva::MorData;
using OrderedJson = nlohmann::ordered_json;

// The text is written without a JSON document; it must be the JSON library's own compact form,
// byte for byte, so that files keep their layout. Texts that need escaping or repair are the
// risky part.
TEST(MorData, WritesTheJsonLibrarysCompactFormOfAwkwardValues) {
    // The explicit length of 5 keeps the zero byte and the x after it; a bare literal would end at
    // the zero. The last two texts are not valid UTF-8: one holds stray bytes, the other stops
    // after two bytes of a three-byte character.
    const std::vector<std::string> texts = {"",
                                            "plain",
                                            "quote\"",
                                            "back\\slash",
                                            "line\nfeed\ttab",
                                            std::string("nul\0x", 5),
                                            "\x01\x1f\x7f",
                                            "caf\xc3\xa9 \xe2\x82\xac",
                                            "bad\xff\xfe utf8",
                                            "cut \xe2\x82"};
    MorData data;
    data.intValues = {0, -1, std::numeric_limits<std::int32_t>::min(),
                      std::numeric_limits<std::int32_t>::max()};
    data.intKeys = texts;
    data.boolValues = {true, false};
    data.longValues = {std::numeric_limits<std::int64_t>::min(), 1'000'000'007LL};
    data.stringValues = texts;
    data.floatValues = {0.1f, -0.0f, 3.0f, 1e20f, 1e-7f};
    data.floatKeys = {"a", "b", "c", "d", "e"};
    data.intListValues.resize(2);
    data.intListValues[1].list->assign({4, -5});
    // A null list must come out as an empty array, not as null.
    data.intListValues[0].list = nullptr;
    data.stringListValues.resize(1);
    data.stringListValues[0].list->assign(texts.begin(), texts.end());
    data.stringListKeys = {"k\"ey"};

    auto lists = [](const auto& records) {
        OrderedJson array = OrderedJson::array();
        for (const auto& record : records) {
            array.push_back(
                {{"list", record.list ? OrderedJson(*record.list) : OrderedJson::array()}});
        }
        return array;
    };
    // An ordered_json object keeps insertion order, so the order of these assignments is part of
    // what is compared.
    OrderedJson expected = OrderedJson::object();
    expected["intValues"] = data.intValues;
    expected["intKeys"] = data.intKeys;
    expected["boolValues"] = data.boolValues;
    expected["boolKeys"] = data.boolKeys;
    expected["longValues"] = data.longValues;
    expected["longKeys"] = data.longKeys;
    expected["stringValues"] = data.stringValues;
    expected["stringKeys"] = data.stringKeys;
    // Given as doubles because 0.1f widened to double would print as 0.10000000149011612, while
    // ToJson must write 0.1.
    expected["floatValues"] = {0.1, -0.0, 3.0, 1e20, 1e-7};
    expected["floatKeys"] = data.floatKeys;
    expected["intListValues"] = lists(data.intListValues);
    expected["intListKeys"] = data.intListKeys;
    expected["stringListValues"] = lists(data.stringListValues);
    expected["stringListKeys"] = data.stringListKeys;

    // The replace handler turns invalid bytes into U+FFFD; the default handler would throw on
    // them.
    EXPECT_EQ(data.ToJson(), expected.dump(-1, ' ', false, OrderedJson::error_handler_t::replace));
}

}  // namespace
