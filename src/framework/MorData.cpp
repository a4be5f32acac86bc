#include "framework/MorData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace Morva {
namespace {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

// The shortest decimal that reads back as the same float ("0.1", not 0.10000000149011612), held
// as the double the JSON writer prints. Should that double not read back as the float, the
// float's exact value is written instead.
double JsonNumberOf(float value) {
    char text[32];
    const char* end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    double shortest = 0.0;
    std::from_chars(text, end, shortest);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// JSON has no infinities or NaN: writing one would leave a file that cannot be read back, and
// with it every other saved value. Such a float is saved as 0 instead.
OrderedJson FloatArray(const std::vector<float>& values, const std::vector<std::string>& keys) {
    OrderedJson array = OrderedJson::array();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!std::isfinite(values[i])) {
            stage::Log::Error("The saved float \"" + (i < keys.size() ? keys[i] : std::string()) +
                              "\" is not a finite number; it is saved as 0");
            array.push_back(0.0);
            continue;
        }
        array.push_back(JsonNumberOf(values[i]));
    }
    return array;
}

// The text is written straight from the lists, without a JSON document in between: the store is
// saved after every change of progress, and building and freeing a document cost more than the
// rest of a save short of the disk. The output is exactly the JSON library's compact form.
void AppendName(std::string& out, const char* name) {
    out += out.size() > 1 ? ",\"" : "\"";
    out += name;
    out += "\":";
}

void AppendValue(std::string& out, std::int64_t value) {
    char digits[24];
    out.append(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
}

void AppendValue(std::string& out, std::int32_t value) {
    AppendValue(out, static_cast<std::int64_t>(value));
}

void AppendValue(std::string& out, bool value) {
    out += value ? "true" : "false";
}

void AppendValue(std::string& out, const std::string& value) {
    // Plain printable ASCII goes as it is; anything the library would escape or repair (quotes,
    // backslashes, control characters, bytes above 127) goes through the library itself. A text
    // that is not valid UTF-8 cannot be written as JSON: its bad bytes become U+FFFD rather than
    // failing the whole save.
    const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    });
    if (!plain) {
        out += OrderedJson(value).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
        return;
    }
    out += '"';
    out += value;
    out += '"';
}

template <typename Values>
void AppendArray(std::string& out, const Values& values) {
    out += '[';
    bool first = true;
    for (const auto& value : values) {
        if (!first) {
            out += ',';
        }
        first = false;
        AppendValue(out, value);
    }
    out += ']';
}

template <typename ListRecord>
void AppendListArray(std::string& out, const std::vector<ListRecord>& records) {
    out += '[';
    for (std::size_t i = 0; i < records.size(); ++i) {
        out += i == 0 ? "{\"list\":" : ",{\"list\":";
        if (records[i].list) {
            AppendArray(out, *records[i].list);
        } else {
            out += "[]";
        }
        out += '}';
    }
    out += ']';
}

std::optional<std::int64_t> IntegerOf(const Json& element) {
    if (element.is_number_unsigned()) {
        const auto value = element.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(value);
    }
    if (element.is_number_integer()) {
        return element.get<std::int64_t>();
    }
    return std::nullopt;
}

std::optional<std::int32_t> Int32Of(const Json& element) {
    const auto value = IntegerOf(element);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

std::optional<bool> BoolOf(const Json& element) {
    return element.is_boolean() ? std::optional<bool>(element.get<bool>()) : std::nullopt;
}

std::optional<std::string> TextOf(const Json& element) {
    return element.is_string() ? std::optional<std::string>(element.get<std::string>())
                               : std::nullopt;
}

// Doubles below this round to a finite float; from it on they would overflow.
constexpr double FloatLimit = 0x1p128 - 0x1p103;

std::optional<float> FloatOf(const Json& element) {
    if (!element.is_number()) {
        return std::nullopt;
    }
    const auto value = element.get<double>();
    return std::fabs(value) < FloatLimit ? std::optional<float>(static_cast<float>(value))
                                         : std::nullopt;
}

// Fills `out` from the array member `name` of `object`; an absent member leaves it empty.
template <typename T, typename Convert>
bool ReadArray(const Json& object, const char* name, std::vector<T>& out, Convert convert,
               std::string& whatIsWrong) {
    const auto member = object.find(name);
    if (member == object.end()) {
        return true;
    }
    if (!member->is_array()) {
        whatIsWrong = std::string("\"") + name + "\" is not a list";
        return false;
    }
    out.reserve(member->size());
    for (const Json& element : *member) {
        auto value = convert(element);
        if (!value) {
            whatIsWrong = std::string("\"") + name + "\" holds an entry of the wrong kind";
            return false;
        }
        out.push_back(std::move(*value));
    }
    return true;
}

template <typename ListRecord, typename Convert>
auto ListRecordReader(Convert convert, std::string& whatIsWrong) {
    return [convert, &whatIsWrong](const Json& element) -> std::optional<ListRecord> {
        if (!element.is_object()) {
            return std::nullopt;
        }
        ListRecord record;
        if (!ReadArray(element, "list", *record.list, convert, whatIsWrong)) {
            return std::nullopt;
        }
        return record;
    };
}

}  // namespace

std::string MorData::ToJson() const {
    std::string out = "{";
    AppendName(out, "intValues");
    AppendArray(out, intValues);
    AppendName(out, "intKeys");
    AppendArray(out, intKeys);
    AppendName(out, "boolValues");
    AppendArray(out, boolValues);
    AppendName(out, "boolKeys");
    AppendArray(out, boolKeys);
    AppendName(out, "longValues");
    AppendArray(out, longValues);
    AppendName(out, "longKeys");
    AppendArray(out, longKeys);
    AppendName(out, "stringValues");
    AppendArray(out, stringValues);
    AppendName(out, "stringKeys");
    AppendArray(out, stringKeys);
    // Few floats, and the library's shortest number form is the one to match: let it write them.
    AppendName(out, "floatValues");
    out += FloatArray(floatValues, floatKeys).dump();
    AppendName(out, "floatKeys");
    AppendArray(out, floatKeys);
    AppendName(out, "intListValues");
    AppendListArray(out, intListValues);
    AppendName(out, "intListKeys");
    AppendArray(out, intListKeys);
    AppendName(out, "stringListValues");
    AppendListArray(out, stringListValues);
    AppendName(out, "stringListKeys");
    AppendArray(out, stringListKeys);
    out += '}';
    return out;
}

std::optional<MorData> MorData::FromJson(std::string_view text, std::string& whatIsWrong) {
    const auto parsed = stage::ParseJson(text, whatIsWrong);
    if (!parsed) {
        whatIsWrong = "its text is " + whatIsWrong;
        return std::nullopt;
    }
    const Json& json = *parsed;
    if (!json.is_object()) {
        whatIsWrong = "its text is not a JSON object";
        return std::nullopt;
    }
    MorData data;
    const bool read = ReadArray(json, "intValues", data.intValues, Int32Of, whatIsWrong) &&
                      ReadArray(json, "intKeys", data.intKeys, TextOf, whatIsWrong) &&
                      ReadArray(json, "boolValues", data.boolValues, BoolOf, whatIsWrong) &&
                      ReadArray(json, "boolKeys", data.boolKeys, TextOf, whatIsWrong) &&
                      ReadArray(json, "longValues", data.longValues, IntegerOf, whatIsWrong) &&
                      ReadArray(json, "longKeys", data.longKeys, TextOf, whatIsWrong) &&
                      ReadArray(json, "stringValues", data.stringValues, TextOf, whatIsWrong) &&
                      ReadArray(json, "stringKeys", data.stringKeys, TextOf, whatIsWrong) &&
                      ReadArray(json, "floatValues", data.floatValues, FloatOf, whatIsWrong) &&
                      ReadArray(json, "floatKeys", data.floatKeys, TextOf, whatIsWrong) &&
                      ReadArray(json, "intListValues", data.intListValues,
                                ListRecordReader<IntList>(Int32Of, whatIsWrong), whatIsWrong) &&
                      ReadArray(json, "intListKeys", data.intListKeys, TextOf, whatIsWrong) &&
                      ReadArray(json, "stringListValues", data.stringListValues,
                                ListRecordReader<StringList>(TextOf, whatIsWrong), whatIsWrong) &&
                      ReadArray(json, "stringListKeys", data.stringListKeys, TextOf, whatIsWrong);
    if (!read) {
        return std::nullopt;
    }
    return data;
}

}  // namespace Morva
