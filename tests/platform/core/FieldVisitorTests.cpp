#include "platform/core/FieldVisitor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Weather { Sun = 0, Rain = 1, Snow = 2 };
enum class Unnamed { First = 0, Second = 1 };

class NoObjects : public stage::LoadContext {
public:
    stage::Object* FindObject(std::string_view /*id*/) const override { return nullptr; }
    const std::string& FileLabel() const override { return label_; }

private:
    std::string label_ = "test";
};

}  // namespace

template <>
struct stage::EnumNames<Weather> {
    static constexpr std::pair<std::string_view, Weather> values[] = {
        {"Sun", Weather::Sun}, {"Rain", Weather::Rain}, {"Snow", Weather::Snow}};
};

namespace {

// Enumeration fields read by name where the enumeration has names, and by number always.
TEST(FieldVisitorTests, EnumFieldsReadByNameOrNumber) {
    const struct {
        const char* json;
        Weather expected;
        const char* error;  // part of the refusal, or null when it reads
    } cases[] = {
        {R"({"weather": "Rain"})", Weather::Rain, nullptr},
        {R"({"weather": 2})", Weather::Snow, nullptr},
        {R"({})", Weather::Sun, nullptr},  // left out: the default
        {R"({"weather": "rain"})", Weather::Sun, "unknown value 'rain' (one of Sun, Rain, Snow)"},
        {R"({"weather": true})", Weather::Sun, "expected the name or number"},
    };
    NoObjects context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const nlohmann::json fields = nlohmann::json::parse(c.json);
        stage::FieldVisitor visitor(fields, context);
        Weather weather = Weather::Sun;
        if (c.error == nullptr) {
            visitor("weather", weather);
            EXPECT_EQ(weather, c.expected);
            continue;
        }
        try {
            visitor("weather", weather);
            ADD_FAILURE() << "read without an error";
        } catch (const stage::LoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
    // Without names only numbers read.
    Unnamed unnamed = Unnamed::First;
    const nlohmann::json byName = nlohmann::json::parse(R"({"unnamed": "Second"})");
    stage::FieldVisitor visitor(byName, context);
    EXPECT_THROW(visitor("unnamed", unnamed), stage::LoadError);
}

// A component read again from the same entries replays what it asked for the first time; one that
// asks for other fields, fewer or in another order, is looked up and checked afresh.
TEST(FieldVisitor, ARereadFollowsTheFieldsAskedForThisTime) {
    const nlohmann::json entry = nlohmann::json::parse(R"({"speed": 2, "size": 3, "type": "T"})");
    const nlohmann::json* layers[] = {&entry};
    NoObjects context;
    stage::FieldTape tape;
    struct Read {
        std::vector<const char*> asked;
        const char* refused;  // the unknown field named, or null
    };
    const Read reads[] = {
        {{"speed", "size"}, nullptr},
        {{"speed", "size"}, nullptr},
        {{"speed"}, "size"},
        {{"size", "speed"}, nullptr},
        {{"speed", "size", "colour"}, nullptr},
        {{"speed", "size"}, nullptr},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.asked.size());
        stage::FieldVisitor visitor(layers, context, tape);
        for (const char* name : read.asked) {
            float value = -1.0f;
            visitor(name, value);
            EXPECT_EQ(value, entry.value(name, -1.0f)) << name;
        }
        if (read.refused == nullptr) {
            EXPECT_NO_THROW(visitor.RefuseUnknownFields({"type"}));
            continue;
        }
        try {
            visitor.RefuseUnknownFields({"type"});
            ADD_FAILURE() << "no unknown field refused";
        } catch (const stage::LoadError& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("unknown field '") + read.refused + "'");
        }
    }
}

}  // namespace
