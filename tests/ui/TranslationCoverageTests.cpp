/*
 * Checks the shipped translation table against the texts the shipped JSON assets ask for. The test
 * parses translations.csv, then walks the assets folder recursively, and CollectTextIds gathers
 * identifiers from each JSON tree into one set, so an identifier used on several screens is
 * checked once. The set is then looked up in each language.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Resources.h"
#include "services/Localizer.h"
#include "services/TranslationTable.h"

namespace {

// Every text identifier a file's localizer components name.
void CollectTextIds(const nlohmann::json& node, std::set<std::string>& ids) {
    // An object counts only if it has both a `type` and a string `textId`; its children are
    // searched either way, since components can be nested at any depth.
    if (node.is_object()) {
        const auto type = node.find("type");
        const auto textId = node.find("textId");
        if (type != node.end() && textId != node.end() && textId->is_string()) {
            ids.insert(textId->get<std::string>());
        }
        for (const auto& [key, value] : node.items()) {
            CollectTextIds(value, ids);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) {
            CollectTextIds(value, ids);
        }
    }
}

// The shipped table reads without a problem and has every language's text for every identifier
// the shipped screens and templates name.
TEST(TranslationCoverageTest, EveryScreenTextExistsInEveryLanguage) {
    stage::Application::LocateAssets(nullptr);
    const auto text = stage::Resources::LoadText("translations.csv");
    // Asserted, not expected, because the next statement dereferences the text.
    ASSERT_TRUE(text);
    const TranslationTable table =
        TranslationTable::Parse(*text, "translations.csv", Localizer::LanguageCodes());
    EXPECT_EQ(table.ProblemCount(), 0);

    // These identifiers are checked even if no JSON file names them.
    std::set<std::string> ids{"LEVEL", "NOTIFICATION_0", "NOTIFICATION_1", "NOTIFICATION_2"};
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(stage::Application::AssetsPath())) {
        if (entry.path().extension() == ".json") {
            std::ifstream file(entry.path());
            CollectTextIds(nlohmann::json::parse(file, nullptr, false), ids);
        }
    }
    for (const std::string& id : ids) {
        for (const std::string& code : Localizer::LanguageCodes()) {
            const auto found = table.Find(code, id);
            EXPECT_TRUE(found && !found->empty()) << id << " in " << code;
        }
    }
}

}  // namespace
