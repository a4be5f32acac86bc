#include "platform/core/FieldVisitor.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
