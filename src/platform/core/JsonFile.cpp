/*
 * Turns JSON text into a document in two stages and logs why a file gave none. ParseJson first
 * tries PlainJsonReader, which moves one cursor through the text by recursive descent and either
 * yields a complete document or gives up without a message. Only after that does NestsWithin check
 * the depth, and the general parser then starts again from the first byte. ReadJsonFile and
 * ParseJsonFile wrap this and put the path in front of the reason.
 */
#include "platform/core/JsonFile.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace stage {
namespace {

using nlohmann::json;

// Reads the plain JSON the game's files are made of, several times faster than the general
// parser: strings without \u escapes, well-formed UTF-8, numbers that fit their type, no list or
// object deeper than MaxJsonDepth. Anything else (an error above all) it leaves to the depth check
// and the general parser, which then give the same document or the same message.
class PlainJsonReader {
public:
    explicit PlainJsonReader(std::string_view text) : text_(text) {}

    // Good for one call per reader: at_ and depth_ are not reset, and after a refusal they stay
    // where reading stopped.
    std::optional<json> Read() {
        json value;
        if (!Value(value)) {
            return std::nullopt;
        }
        SkipSpace();
        // A document is one value, so text left after it, as in `1 2`, is refused.
        if (at_ != text_.size()) {
            return std::nullopt;
        }
        return value;
    }

private:
    // Stops at the end of the text too, so callers test at_ against the size before they look at a
    // byte.
    void SkipSpace() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
                return;
            }
            ++at_;
        }
    }

    // Each reader called from here starts with at_ on the first byte of its value and, on success,
    // leaves it just past the last one. On failure `out` may be half filled; the false travels up
    // to Read, which drops the whole document.
    bool Value(json& out) {
        SkipSpace();
        if (at_ == text_.size()) {
            return false;
        }
        switch (text_[at_]) {
            case '{':
                return Object(out);
            case '[':
                return Array(out);
            case '"': {
                std::string text;
                if (!String(text)) {
                    return false;
                }
                out = std::move(text);
                return true;
            }
            case 't':
                return Word("true", out, true);
            case 'f':
                return Word("false", out, false);
            case 'n':
                return Word("null", out, nullptr);
            default:
                // Takes every other first byte, a stray `]` or letter included; Number refuses
                // those because it finds no digit.
                return Number(out);
        }
    }

    // Near the end of the text substr returns fewer bytes, which then compare unequal. What
    // follows the word is not looked at here: in `truex` the `x` is refused by the caller, which
    // expects a comma, a closing bracket or the end.
    template <typename T>
    bool Word(std::string_view word, json& out, T value) {
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        out = value;
        return true;
    }

    // The entries of a list or an object, read by `entry`, separated by commas up to `close`.
    template <typename ReadEntry>
    bool Entries(char close, ReadEntry entry) {
        // Counted on entry, so 64 open lists pass and the 65th is refused, the same bound
        // ParseJson gives NestsWithin. It also limits how deep Value, Object and Array recurse.
        // The failing returns leave depth_ raised, which does not matter because the whole read is
        // then given up.
        if (++depth_ > MaxJsonDepth) {
            return false;
        }
        ++at_;
        SkipSpace();
        // Only an empty list or object may close here. In `[1,]` the comma leads back to `entry`,
        // which meets `]` and fails.
        if (at_ < text_.size() && text_[at_] == close) {
            ++at_;
            --depth_;
            return true;
        }
        while (true) {
            if (!entry()) {
                return false;
            }
            SkipSpace();
            if (at_ == text_.size()) {
                return false;
            }
            const char c = text_[at_++];
            if (c == close) {
                --depth_;
                return true;
            }
            if (c != ',') {
                return false;
            }
        }
    }

    bool Object(json& out) {
        out = json::object();
        auto& members = out.get_ref<json::object_t&>();
        return Entries('}', [this, &members] {
            SkipSpace();
            std::string key;
            // The order of the tests counts: String skips one byte unseen, so it may run only once
            // that byte is known to be a quote.
            if (at_ == text_.size() || text_[at_] != '"' || !String(key)) {
                return false;
            }
            SkipSpace();
            if (at_ == text_.size() || text_[at_] != ':') {
                return false;
            }
            ++at_;
            json value;
            if (!Value(value)) {
                return false;
            }
            members.insert_or_assign(std::move(key), std::move(value));  // the last one counts
            return true;
        });
    }

    bool Array(json& out) {
        out = json::array();
        auto& items = out.get_ref<json::array_t&>();
        // The new item starts as null and is filled in place. The reference stays good meanwhile,
        // since reading the item grows only lists inside it, not `items`.
        return Entries(']', [this, &items] { return Value(items.emplace_back()); });
    }

    // Copies whole runs of bytes, not single ones: at_ moves ahead, and the stretch since `run` is
    // appended at an escape or at the closing quote. For `ab\nc` that is "ab", then the line
    // break, then "c".
    bool String(std::string& out) {
        ++at_;
        size_t run = at_;  // the start of the bytes not copied yet
        while (at_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                out.append(text_.substr(run, at_ - run));
                ++at_;
                return true;
            }
            // JSON wants control characters escaped, so a raw line break inside a string is
            // refused.
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                out.append(text_.substr(run, at_ - run));
                if (++at_ == text_.size()) {
                    return false;
                }
                switch (text_[at_]) {
                    case '"':
                        out += '"';
                        break;
                    case '\\':
                        out += '\\';
                        break;
                    case '/':
                        out += '/';
                        break;
                    case 'b':
                        out += '\b';
                        break;
                    case 'f':
                        out += '\f';
                        break;
                    case 'n':
                        out += '\n';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    default:
                        return false;  // \u and the faulty ones
                }
                // The next run starts after the escape's letter, so neither the backslash nor the
                // letter is copied.
                run = ++at_;
            } else if (c < 0x80) {
                ++at_;
            } else if (!Utf8Sequence()) {
                return false;
            }
        }
        return false;
    }

    // One multi-byte UTF-8 character, as RFC 3629 allows it (no overlong forms, no surrogates).
    bool Utf8Sequence() {
        // Past the end this gives 0, which is below any allowed continuation byte, so a character
        // cut off by the end of the text is refused without a separate length check.
        const auto byte = [this](size_t i) {
            return at_ + i < text_.size() ? static_cast<unsigned char>(text_[at_ + i]) : 0;
        };
        const unsigned char lead = byte(0);
        // These bounds apply to the second byte only; later ones may be anything from 0x80 to
        // 0xBF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        size_t length = 0;
        // C0 and C1 could only begin overlong forms, so two-byte leads start at C2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // E0 A0 80 is U+0800, the first character that needs three bytes; ED 9F BF is U+D7FF,
            // the last one before the surrogates.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // F0 90 80 80 is U+10000, the first that needs four bytes; F4 8F BF BF is U+10FFFF,
            // the last there is.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        for (size_t i = 1; i < length; ++i) {
            const unsigned char next = byte(i);
            if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
                return false;
            }
        }
        at_ += length;
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?: a whole number keeps its sign's type
    // (unsigned when not negative); any other number is a finite double.
    bool Number(json& out) {
        // Checks the grammar first and converts the span afterwards, because from_chars alone is
        // laxer than JSON: it would take `01` or `inf`.
        const size_t start = at_;
        const auto digits = [this] {
            const size_t from = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
                ++at_;
            }
            return at_ - from;
        };
        const bool negative = text_[at_] == '-';
        if (negative) {
            ++at_;
        }
        const size_t intStart = at_;
        const size_t intDigits = digits();
        // `0` and `0.5` pass, `01` does not.
        if (intDigits == 0 || (intDigits > 1 && text_[intStart] == '0')) {
            return false;
        }
        bool whole = true;
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (digits() == 0) {
                return false;
            }
            whole = false;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
                ++at_;
            }
            if (digits() == 0) {
                return false;
            }
            whole = false;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + at_;
        // `-5` becomes a signed integer and `5` an unsigned one. A whole number too large for 64
        // bits, such as 18446744073709551616, is refused here and left to the general parser.
        if (whole && negative) {
            std::int64_t value = 0;
            if (std::from_chars(first, last, value).ec != std::errc()) {
                return false;
            }
            out = value;
        } else if (whole) {
            std::uint64_t value = 0;
            if (std::from_chars(first, last, value).ec != std::errc()) {
                return false;
            }
            out = value;
        } else {
            double value = 0.0;
            if (std::from_chars(first, last, value).ec != std::errc() || !std::isfinite(value)) {
                return false;
            }
            out = value;
        }
        return true;
    }

    std::string_view text_;
    // Index of the next unread byte; it never passes text_.size().
    size_t at_ = 0;
    int depth_ = 0;  // lists and objects open around the reader
};

}  // namespace

// Brackets inside strings do not count. With a limit of 2, `[[1]]` passes, while `[[[` is refused
// at its third bracket and the rest is not read.
bool NestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped byte, so `\"` does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// `whatIsWrong` is written only when nullopt is returned.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& whatIsWrong) {
    if (auto document = PlainJsonReader(text).Read()) {
        return document;
    }
    if (!NestsWithin(text, MaxJsonDepth)) {
        whatIsWrong = "nested deeper than " + std::to_string(MaxJsonDepth) + " lists and objects";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {  // a syntax error, or a number past a double
        whatIsWrong = std::string("not JSON: ") + error.what();
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path) {
    return ParseJsonFile(path, ReadWholeFile(path));
}

std::optional<nlohmann::json> ParseJsonFile(const std::string& path,
                                            const std::optional<std::string>& text) {
    if (!text) {
        Log::Error("Missing or unreadable file: " + path);
        return std::nullopt;
    }
    std::string whatIsWrong;
    auto document = ParseJson(*text, whatIsWrong);
    if (!document) {
        // The reasons are worded to follow "is", as in "a.json is nested deeper than 64 lists and
        // objects".
        Log::Error(path + " is " + whatIsWrong);
    }
    return document;
}

}  // namespace stage
