/*
 * Turns comma-separated text into one dictionary per language and answers lookups from them. Parse
 * first maps each header column to a dictionary, then sends the cells of every row through that
 * mapping, logging and counting problems without stopping. The pieces it works on are views into
 * the input, and whatever the table keeps is copied into strings, so the input may go once Parse
 * returns.
 */
#include "services/TranslationTable.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace {

// The trimmed set includes "\r", so lines with Windows endings leave nothing behind in their last
// cell.
std::string_view Trim(std::string_view cell) {
    constexpr std::string_view Space = " \t\r\n\v\f";
    const size_t first = cell.find_first_not_of(Space);
    if (first == std::string_view::npos) {
        return {};
    }
    return cell.substr(first, cell.find_last_not_of(Space) - first + 1);
}

// Gives one part more than there are separators: "a,,b" yields "a", "" and "b". Even an empty text
// yields one empty part, so front() on the result is valid.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Hyphens become line breaks and asterisks commas, so a text cannot hold either literally.
std::string Unescape(std::string_view cell) {
    // Trimming comes before the replacements, so "-Go" keeps its leading line break.
    std::string text(Trim(cell));
    std::replace(text.begin(), text.end(), '-', '\n');
    std::replace(text.begin(), text.end(), '*', ',');
    return text;
}

}  // namespace

TranslationTable TranslationTable::Parse(std::string_view text, std::string_view label,
                                         const std::vector<std::string>& expectedLanguages) {
    TranslationTable table;
    auto report = [&](size_t lineIndex, const std::string& problem) {
        ++table.problems_;
        stage::Log::Error(std::string(label) + " line " + std::to_string(lineIndex + 1) + ": " +
                          problem);
    };

    const std::vector<std::string_view> rows = Split(text, '\n');
    const std::vector<std::string_view> header = Split(rows.front(), ',');
    // The dictionary of each column; null for a column that is ignored.
    std::vector<Texts*> columns(header.size(), nullptr);
    for (size_t c = 1; c < header.size(); ++c) {
        const std::string code(Trim(header[c]));
        if (table.lookUp_.contains(code)) {
            report(0, "language '" + code + "' has a second column (" + std::to_string(c + 1) +
                          "), which is ignored");
            continue;
        }
        // Pointers to std::map values stay valid while further languages are inserted, so they can
        // be held through the whole parse.
        columns[c] = &table.lookUp_[code];
        table.languages_.push_back(code);
    }
    // This only reports; no dictionary is added, so HasLanguage stays false for such a code.
    for (const std::string& code : expectedLanguages) {
        if (!table.lookUp_.contains(code)) {
            report(0, "no column for language '" + code + "'; it shows the English texts");
        }
    }

    std::map<std::string, size_t, std::less<>> firstLineOf;
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string_view> cells = Split(rows[r], ',');
        const std::string textId(Trim(cells.front()));
        if (textId.empty() && cells.size() == 1) {
            continue;  // an empty line
        }
        if (const auto first = firstLineOf.find(textId); first != firstLineOf.end()) {
            report(r, "identifier '" + textId + "' again (first on line " +
                          std::to_string(first->second + 1) + "); this row is ignored");
            continue;
        }
        firstLineOf.emplace(textId, r);
        table.textIds_.push_back(textId);
        if (cells.size() > header.size()) {
            report(r, "'" + textId + "' has " + std::to_string(cells.size() - 1) + " texts for " +
                          std::to_string(header.size() - 1) +
                          " language columns; the extra ones are ignored");
        }
        // A row shorter than the header is accepted silently. Its missing cells are not stored, so
        // Find gives nothing for them, whereas a cell that is present but blank is found as an
        // empty text.
        const size_t count = std::min(cells.size(), header.size());
        for (size_t c = 1; c < count; ++c) {
            if (columns[c] != nullptr) {
                columns[c]->emplace(textId, Unescape(cells[c]));
            }
        }
    }
    return table;
}

bool TranslationTable::HasLanguage(std::string_view code) const {
    return lookUp_.find(code) != lookUp_.end();
}

std::optional<std::string> TranslationTable::Find(std::string_view code,
                                                  std::string_view textId) const {
    const auto language = lookUp_.find(code);
    if (language == lookUp_.end()) {
        return std::nullopt;
    }
    const auto found = language->second.find(textId);
    if (found == language->second.end()) {
        return std::nullopt;
    }
    return found->second;
}
