#include "platform/core/JsonFile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Files.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

std::string NestedLists(int depth) {
    return std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']');
}

struct JsonCase {
    const char* name;
    std::string text;
    bool parses;
    const char* reason;  // part of what is wrong when it does not
};

void PrintTo(const JsonCase& jsonCase, std::ostream* out) {
    *out << jsonCase.name;
}

class ParseJsonCase : public ::testing::TestWithParam<JsonCase> {};

const JsonCase JsonCases[] = {
    {"AtTheDepthLimit", NestedLists(stage::MaxJsonDepth), true, ""},
    {"OnePastTheLimit", NestedLists(stage::MaxJsonDepth + 1), false, "nested deeper than 64"},
    {"FarPastTheLimit", NestedLists(200000), false, "nested deeper than 64"},
    {"ObjectsCountToo",
     std::string(40, '[') + R"({"a":{"b":)" + std::string(23, '[') + "1" + std::string(23, ']') +
         "}}" + std::string(40, ']'),
     false, "nested deeper"},
    {"BracketsInTextsDoNotCount", "[\"" + std::string(100, '[') + "\\\"\"]", true, ""},
    {"NotJson", "{\"a\":", false, "not JSON"},
    {"NumberPastADouble", "[1e400]", false, "not JSON"},
};

TEST_P(ParseJsonCase, RefusesBrokenAndTooDeepText) {
    const JsonCase& jsonCase = GetParam();
    std::string whatIsWrong;
    const auto parsed = stage::ParseJson(jsonCase.text, whatIsWrong);
    EXPECT_EQ(parsed.has_value(), jsonCase.parses) << whatIsWrong;
    if (!jsonCase.parses) {
        EXPECT_NE(whatIsWrong.find(jsonCase.reason), std::string::npos) << whatIsWrong;
    }
}

INSTANTIATE_TEST_SUITE_P(JsonFile, ParseJsonCase, ::testing::ValuesIn(JsonCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(JsonFile, ReadJsonFileNamesTheFileItRefuses) {
    TempDataFolder folder;
    const std::string deep = folder.File("deep.json");
    ASSERT_TRUE(stage::WriteFileAtomically(deep, NestedLists(100000)));
    ASSERT_TRUE(stage::WriteFileAtomically(folder.File("fine.json"), R"({"a":[1]})"));
    LogCapture log;
    EXPECT_FALSE(stage::ReadJsonFile(deep));
    EXPECT_FALSE(stage::ReadJsonFile(folder.File("missing.json")));
    EXPECT_EQ(stage::ReadJsonFile(folder.File("fine.json")), nlohmann::json({{"a", {1}}}));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find(deep + " is nested deeper"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("missing.json"), std::string::npos) << log.lines[1];
}

}  // namespace
