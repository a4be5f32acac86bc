#include "platform/render/TextDirection.h"

#include <algorithm>
#include <cstddef>

namespace stage {
namespace {

// The bidirectional classes the game's texts need.
enum class Kind {
    Left,          // Latin and every other letter
    Right,         // Arabic
    Number,        // European digits
    ArabicNumber,  // Arabic-Indic digits
    Terminator,    // # $ %, which join a number they touch
    Separator,     // , . / : between two digits of one number
    Neutral,       // spaces and other punctuation
};

struct Piece {
    size_t begin = 0;  // byte offsets in the line
    size_t end = 0;
    Kind kind = Kind::Neutral;
};

constexpr char32_t Malformed = 0xFFFD;

// One code point from `text` at `at` (advanced past it); a malformed byte reads as U+FFFD.
char32_t Decode(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0 || at + static_cast<size_t>(extra) >= text.size()) {
        ++at;
        return lead < 0x80 ? lead : Malformed;
    }
    char32_t code = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((byte(at + static_cast<size_t>(i)) & 0xC0) != 0x80) {
            ++at;
            return Malformed;
        }
        code = (code << 6) | (byte(at + static_cast<size_t>(i)) & 0x3F);
    }
    at += static_cast<size_t>(extra) + 1;
    return code;
}

Kind KindOf(char32_t c) {
    if (c >= '0' && c <= '9') {
        return Kind::Number;
    }
    if (c >= 0x0660 && c <= 0x0669) {
        return Kind::ArabicNumber;
    }
    if (IsArabic(c)) {
        return Kind::Right;
    }
    if (c == '#' || c == '$' || c == '%') {
        return Kind::Terminator;
    }
    if (c == ',' || c == '.' || c == '/' || c == ':') {
        return Kind::Separator;
    }
    const bool asciiLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (c < 0x80 ? !asciiLetter : (c <= 0xBF || (c >= 0x2000 && c <= 0x2BFF) || c == Malformed)) {
        return Kind::Neutral;  // punctuation, symbols, spaces
    }
    return Kind::Left;
}

std::vector<Piece> Classify(std::string_view line) {
    std::vector<Piece> pieces;
    for (size_t at = 0; at < line.size();) {
        const size_t begin = at;
        const char32_t c = Decode(line, at);
        pieces.push_back({begin, at, KindOf(c)});
    }
    return pieces;
}

bool IsStrong(Kind kind) {
    return kind == Kind::Left || kind == Kind::Right;
}

// Numbers take in the separators between their digits and the terminators they touch; a
// European number after a Latin letter reads as Latin.
void ResolveNumbers(std::vector<Piece>& pieces, bool rightToLeft) {
    for (size_t i = 1; i + 1 < pieces.size(); ++i) {
        if (pieces[i].kind == Kind::Separator && pieces[i - 1].kind == Kind::Number &&
            pieces[i + 1].kind == Kind::Number) {
            pieces[i].kind = Kind::Number;
        }
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].kind != Kind::Terminator) {
            continue;
        }
        size_t end = i;
        while (end < pieces.size() && pieces[end].kind == Kind::Terminator) {
            ++end;
        }
        const bool touches = (i > 0 && pieces[i - 1].kind == Kind::Number) ||
                             (end < pieces.size() && pieces[end].kind == Kind::Number);
        for (size_t j = i; j < end; ++j) {
            pieces[j].kind = touches ? Kind::Number : Kind::Neutral;
        }
        i = end - 1;
    }
    Kind lastStrong = rightToLeft ? Kind::Right : Kind::Left;
    for (Piece& piece : pieces) {
        if (piece.kind == Kind::Separator) {
            piece.kind = Kind::Neutral;
        } else if (IsStrong(piece.kind)) {
            lastStrong = piece.kind;
        } else if (piece.kind == Kind::Number && lastStrong == Kind::Left) {
            piece.kind = Kind::Left;
        }
    }
}

// Neutrals between two sides of one direction take it (numbers count as Arabic here), others
// the line's own direction.
void ResolveNeutrals(std::vector<Piece>& pieces, bool rightToLeft) {
    const Kind base = rightToLeft ? Kind::Right : Kind::Left;
    const auto side = [](Kind kind) { return kind == Kind::Left ? Kind::Left : Kind::Right; };
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].kind != Kind::Neutral) {
            continue;
        }
        size_t end = i;
        while (end < pieces.size() && pieces[end].kind == Kind::Neutral) {
            ++end;
        }
        const Kind before = i > 0 ? side(pieces[i - 1].kind) : base;
        const Kind after = end < pieces.size() ? side(pieces[end].kind) : base;
        const Kind resolved = before == after ? before : base;
        for (size_t j = i; j < end; ++j) {
            pieces[j].kind = resolved;
        }
        i = end - 1;
    }
}

int LevelOf(Kind kind, bool rightToLeft) {
    if (rightToLeft) {
        return kind == Kind::Right ? 1 : 2;
    }
    return kind == Kind::Left ? 0 : kind == Kind::Right ? 1 : 2;
}

}  // namespace

bool IsArabic(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
           (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

bool ContainsArabic(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
        } else if (IsArabic(Decode(text, at))) {
            return true;
        }
    }
    return false;
}

bool ReadsRightToLeft(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const Kind kind = KindOf(Decode(text, at));
        if (IsStrong(kind)) {
            return kind == Kind::Right;
        }
    }
    return false;
}

std::vector<DirectionalRun> VisualRuns(std::string_view line) {
    if (!ContainsArabic(line)) {
        return line.empty() ? std::vector<DirectionalRun>{} : std::vector{DirectionalRun{line}};
    }
    const bool rightToLeft = ReadsRightToLeft(line);
    std::vector<Piece> pieces = Classify(line);
    ResolveNumbers(pieces, rightToLeft);
    ResolveNeutrals(pieces, rightToLeft);

    struct LeveledRun {
        DirectionalRun run;
        int level;
    };
    std::vector<LeveledRun> runs;
    for (size_t i = 0; i < pieces.size();) {
        const int level = LevelOf(pieces[i].kind, rightToLeft);
        size_t end = i;
        while (end < pieces.size() && LevelOf(pieces[end].kind, rightToLeft) == level) {
            ++end;
        }
        const size_t from = pieces[i].begin;
        runs.push_back({{line.substr(from, pieces[end - 1].end - from), level % 2 == 1}, level});
        i = end;
    }
    // From the highest level down to the lowest odd one, every stretch at that level or above
    // turns round.
    const int highest = std::max_element(runs.begin(), runs.end(), [](auto& a, auto& b) {
                            return a.level < b.level;
                        })->level;
    for (int level = highest; level >= 1; --level) {
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < runs.size() && runs[end].level >= level) {
                ++end;
            }
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                         runs.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
    std::vector<DirectionalRun> visual;
    visual.reserve(runs.size());
    for (const LeveledRun& run : runs) {
        visual.push_back(run.run);
    }
    return visual;
}

TextAnchor ReadingAnchor(TextAnchor anchor, std::string_view text) {
    const int column = static_cast<int>(anchor) % 3;
    if (column == 1 || !ReadsRightToLeft(text)) {
        return anchor;
    }
    return static_cast<TextAnchor>(static_cast<int>(anchor) - column + (2 - column));
}

TextAlignment ReadingAlignment(TextAlignment alignment, std::string_view text) {
    if (alignment == TextAlignment::Center || !ReadsRightToLeft(text)) {
        return alignment;
    }
    return alignment == TextAlignment::Left ? TextAlignment::Right : TextAlignment::Left;
}

}  // namespace stage
