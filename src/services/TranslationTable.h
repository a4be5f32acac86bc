#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The translation table: texts by language code and text identifier, read from lines of
// comma-separated cells. Line 1 is the header (an unused cell, then one language code per column);
// every later line is an identifier and its texts in the header's languages. Cells are trimmed;
// in a text "-" stands for a line break and "*" for a comma.
//
// The table's consistency is its author's to keep; problems are logged once each, with the line
// number, and loading goes on: cells beyond the header's columns are dropped, a repeated
// identifier keeps its first row, a repeated language column keeps its first column, and a
// language the game can show but the header lacks is reported (it reads as English).
class TranslationTable {
public:
    // `label` names the table in the messages.
    static TranslationTable Parse(std::string_view text, std::string_view label,
                                  const std::vector<std::string>& expectedLanguages);

    bool HasLanguage(std::string_view code) const;
    // The text, or nothing when the language or the identifier is not in the table.
    std::optional<std::string> Find(std::string_view code, std::string_view textId) const;
    // Language codes in header order.
    const std::vector<std::string>& Languages() const { return languages_; }
    // Every identifier, in row order.
    const std::vector<std::string>& TextIds() const { return textIds_; }
    // How many problems loading reported.
    int ProblemCount() const { return problems_; }

private:
    using Texts = std::map<std::string, std::string, std::less<>>;

    std::map<std::string, Texts, std::less<>> lookUp_;
    std::vector<std::string> languages_;
    std::vector<std::string> textIds_;
    int problems_ = 0;
};
