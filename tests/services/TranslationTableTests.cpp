/*
 * Feeds small comma-separated texts to the parser and checks both the table that comes back and
 * the errors logged on the way. Parsing does not stop at a bad row or column: a problem is logged
 * and counted, and the usable texts stay. The error collector must therefore exist before Parse is
 * called.
 */
#include "services/TranslationTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {

// Collects the errors a parse logs.
struct LoggedErrors {
    // The listener keeps a pointer to this object, so the object must stay where it was built;
    // quiet mode is switched on first so that expected errors do not clutter the output.
    LoggedErrors() {
        stage::Log::SetQuiet(true);
        id = stage::Log::AddListener([this](stage::LogLevel level, std::string_view text) {
            if (level == stage::LogLevel::Error) {
                lines.emplace_back(text);
            }
        });
    }
    ~LoggedErrors() {
        stage::Log::RemoveListener(id);
        stage::Log::SetQuiet(false);
    }
    std::vector<std::string> lines;
    int id = 0;
};

const std::vector<std::string> EnTr{"en", "tr"};

TEST(TranslationTableTest, TrimsCellsAndTurnsHyphensAndAsterisks) {
    const LoggedErrors logged;
    // The header has spaces around its names and the lines end in \r\n; neither may reach the ids
    // or the texts. In the cells a hyphen becomes a line break and an asterisk a comma, which a
    // plain comma-separated cell could not hold.
    const TranslationTable table = TranslationTable::Parse(
        " id , en ,tr\r\nGREETING,  Hello-world ,Merhaba*dunya\r\n", "table", EnTr);
    EXPECT_EQ(table.Find("en", "GREETING"), "Hello\nworld");
    EXPECT_EQ(table.Find("tr", "GREETING"), "Merhaba,dunya");
    EXPECT_EQ(table.Languages(), EnTr);
    EXPECT_EQ(table.TextIds(),
              std::vector<std::string>{"GREETING"});  // the last, empty line adds nothing
    // An unknown id and an unknown language both give an empty result, without logging an error.
    EXPECT_FALSE(table.Find("en", "LEVEL"));
    EXPECT_FALSE(table.Find("de", "GREETING"));
    EXPECT_TRUE(logged.lines.empty());
}

struct BadTable {
    const char* name;
    const char* text;
    const char* message;  // what the one error says, with its line
};

class TranslationTableErrors : public ::testing::TestWithParam<BadTable> {};

TEST_P(TranslationTableErrors, ReportsEachProblemOnceWithItsLine) {
    const LoggedErrors logged;
    const TranslationTable table = TranslationTable::Parse(GetParam().text, "table", EnTr);
    // Stops the test here unless there is exactly one error, since the next check reads the first
    // entry.
    ASSERT_EQ(logged.lines.size(), 1u);
    EXPECT_NE(logged.lines[0].find(GetParam().message), std::string::npos) << logged.lines[0];
    EXPECT_EQ(table.ProblemCount(), 1);
    EXPECT_EQ(table.Find("en", "A"), "first");  // the good texts stay
}

INSTANTIATE_TEST_SUITE_P(
    Parse, TranslationTableErrors,
    ::testing::Values(BadTable{"MoreCellsThanHeader", "id,en,tr\nA,first,ilk,extra,more\n",
                               "table line 2: 'A'"},
                      BadTable{"DuplicateId", "id,en,tr\nA,first,ilk\nB,b,b\nA,second,ikinci\n",
                               "table line 4: identifier 'A' again (first on line 2)"},
                      BadTable{"MissingLanguage", "id,en\nA,first\n",
                               "table line 1: no column for language 'tr'"},
                      BadTable{"RepeatedLanguage", "id,en,tr,en\nA,first,ilk,other\n",
                               "table line 1: language 'en' has a second column"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
