/*
 * Holds ParseJson to two standards: it must refuse text nested too deeply, and otherwise agree
 * with nlohmann's own parser. The named cases check the depth limit and the refusal texts. The
 * comparison tests run handwritten snippets and the JSON files under assets through both parsers,
 * and SameDocument compares the results more strictly than == does. The last test goes through
 * ReadJsonFile and checks that refusals are logged with the file's name.
 */
#include "platform/core/JsonFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/core/Files.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

// A depth of 3 gives "[[[]]]", so the depth equals the number of opening brackets.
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

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// JsonCase. Without it a failure would not show the case by its name, and one case's text is
// 400000 characters long.
void PrintTo(const JsonCase& jsonCase, std::ostream* out) {
    *out << jsonCase.name;
}

class ParseJsonCase : public ::testing::TestWithParam<JsonCase> {};

// In ObjectsCountToo, 40 lists, 2 objects and 23 lists make 65 levels, one past 64; counting lists
// alone would give 63 and let it through. The case with brackets in a text is one level deep, and
// its escaped quote must not end the string early. 1e400 is well-formed but larger than a double
// can hold, so it is refused as well.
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
    // The parser's message is printed on a mismatch, so a wrongly refused text also shows its
    // reason.
    EXPECT_EQ(parsed.has_value(), jsonCase.parses) << whatIsWrong;
    if (!jsonCase.parses) {
        EXPECT_NE(whatIsWrong.find(jsonCase.reason), std::string::npos) << whatIsWrong;
    }
}

// The generated names become part of the test names, so a new case needs a unique name made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(JsonFile, ParseJsonCase, ::testing::ValuesIn(JsonCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The same document, number types included (1, -1 and 1.0 are three types; == mixes them).
bool SameDocument(const nlohmann::json& a, const nlohmann::json& b) {
    // Equal sizes are also what keeps the std::equal calls below within `b`, as they take no end
    // for the second range.
    if (a.type() != b.type() || a.size() != b.size()) {
        return false;
    }
    if (a.is_object()) {
        // Objects keep their members sorted by key, so walking both in step pairs equal keys
        // whatever their order in the text.
        return std::equal(a.items().begin(), a.items().end(), b.items().begin(),
                          [](const auto& x, const auto& y) {
                              return x.key() == y.key() && SameDocument(x.value(), y.value());
                          });
    }
    if (a.is_array()) {
        return std::equal(a.begin(), a.end(), b.begin(), SameDocument);
    }
    // -0.0 == 0.0 is true, so for floating-point numbers the sign bit is compared separately.
    return a == b &&
           (!a.is_number_float() || std::signbit(a.get<double>()) == std::signbit(b.get<double>()));
}

// Whatever the text, ParseJson gives what the general parser gives: the same document, or a
// refusal with its message.
void ExpectParsedAsTheGeneralParserDoes(const std::string& text) {
    std::string whatIsWrong;
    const auto parsed = stage::ParseJson(text, whatIsWrong);
    try {
        // This throws on bad text, and the handler then expects the same refusal from ParseJson.
        // The general parser has no limit of 64 levels, so texts nested deeper would not agree
        // here.
        const nlohmann::json expected = nlohmann::json::parse(text);
        // A failed ASSERT leaves just this helper; the caller's loop goes on with its next text.
        ASSERT_TRUE(parsed) << whatIsWrong;
        EXPECT_TRUE(SameDocument(*parsed, expected)) << parsed->dump() << " vs " << expected.dump();
    } catch (const nlohmann::json::exception& error) {
        EXPECT_FALSE(parsed);
        // The whole message is compared, including the position the general parser reports, not
        // just the fact of a refusal.
        EXPECT_EQ(whatIsWrong, std::string("not JSON: ") + error.what());
    }
}

TEST(JsonFile, ReadsEveryTextAsTheGeneralParserDoes) {
    // The numbers sit on type boundaries: 18446744073709551615 still fits an unsigned 64-bit
    // integer and one more becomes a double; -9223372036854775808 fits a signed one and one less
    // does not. 1e-400 underflows while 1e400 overflows. The repeated key "a" checks which value
    // wins, and several strings hold malformed UTF-8.
    const std::string texts[] = {"{}",
                                 "[]",
                                 " \t\r\n{ \"a\" : [ 1 , -2 , 3.5 , true , false , null ] } \n",
                                 R"({"b": 1, "a": 2, "a": {"c": 3}})",
                                 "0",
                                 "-0",
                                 "-0.0",
                                 "0.1",
                                 "1E+2",
                                 "1e-2",
                                 "2.5e3",
                                 "18446744073709551615",
                                 "18446744073709551616",
                                 "-9223372036854775808",
                                 "-9223372036854775809",
                                 "123456789012345678901234567890",
                                 "1e-400",
                                 "4.9e-324",
                                 "1e400",
                                 "01",
                                 "1.",
                                 ".5",
                                 "-",
                                 "+1",
                                 "1e",
                                 "-a",
                                 R"("tab\tnew\nquote\"slash\/back\\bell\b\f\r")",
                                 R"("\u00e9\ud83d\ude00")",
                                 "\"x\\q\"",
                                 "\"é€😀\"",
                                 "\"\xC0\x80\"",
                                 "\"\xED\xA0\x80\"",
                                 "\"\xF4\x90\x80\x80\"",
                                 "\"\xE2\x82\"",
                                 "\"\xF0\x8F\xBF\xBF\"",
                                 "\"\xE0\x80\x80\"",
                                 "\"\xBF\"",
                                 "\"a\x01\"",
                                 "\"unterminated",
                                 "\xEF\xBB\xBF{}",
                                 "[1,]",
                                 "{\"a\":1,}",
                                 "[1 2]",
                                 "{\"a\" 1}",
                                 "{1: 2}",
                                 "tru",
                                 "nul",
                                 "[true false]",
                                 "",
                                 "   ",
                                 "{} x",
                                 "[[[]]]]"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ExpectParsedAsTheGeneralParserDoes(text);
    }
}

TEST(JsonFile, ReadsEveryFileOfTheGameAsTheGeneralParserDoes) {
    int files = 0;
    // The path is relative, so the test must run from the folder that contains assets.
    for (const auto& entry : std::filesystem::recursive_directory_iterator("assets")) {
        if (entry.path().extension() == ".json") {
            SCOPED_TRACE(entry.path().string());
            ExpectParsedAsTheGeneralParserDoes(*stage::ReadWholeFile(entry.path().string()));
            ++files;
        }
    }
    // Without this count the test would pass even if the walk found no JSON files.
    EXPECT_GT(files, 100);
}

TEST(JsonFile, ReadJsonFileNamesTheFileItRefuses) {
    TempDataFolder folder;
    const std::string deep = folder.File("deep.json");
    ASSERT_TRUE(stage::WriteFileAtomically(deep, NestedLists(100000)));
    ASSERT_TRUE(stage::WriteFileAtomically(folder.File("fine.json"), R"({"a":[1]})"));
    LogCapture log;
    EXPECT_FALSE(stage::ReadJsonFile(deep));
    EXPECT_FALSE(stage::ReadJsonFile(folder.File("missing.json")));
    // The nested braces build the object {"a": [1]}: a list of pairs that start with a string
    // becomes an object, and {1} becomes a list.
    EXPECT_EQ(stage::ReadJsonFile(folder.File("fine.json")), nlohmann::json({{"a", {1}}}));
    // One line for each of the two refusals; reading the good file logs nothing.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find(deep + " is nested deeper"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("missing.json"), std::string::npos) << log.lines[1];
}

}  // namespace
