/*
 * Decodes UTF-8 and finds a text's reading direction from its first letter, then mirrors left and
 * right alignment for text that starts in Arabic or Hebrew. Centred alignment is left alone.
 */
#include "platform/render/TextDirection.h"

namespace stage {
namespace {

constexpr char32_t Malformed = 0xFFFD;

bool IsRightToLeft(char32_t c) {
    return IsArabic(c) || IsHebrew(c);
}

// Not a letter: digits, punctuation, symbols, spaces and malformed bytes.
bool IsNeutralOrNumber(char32_t c) {
    const bool asciiLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (c < 0x80) {
        return !asciiLetter;
    }
    // The digits 0x0660 to 0x0669 lie inside the range IsArabic accepts, so ReadsRightToLeft must
    // ask this function first.
    return c <= 0xBF || (c >= 0x0660 && c <= 0x0669) || (c >= 0x2000 && c <= 0x2BFF) ||
           c == Malformed;
}

}  // namespace

// Needs `at` to be inside the text and always moves it forward, so loops over any bytes end.
char32_t DecodeUtf8(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // Covers ASCII, stray continuation bytes and sequences cut off by the end of the text; one
    // byte is consumed.
    if (extra == 0 || at + static_cast<size_t>(extra) >= text.size()) {
        ++at;
        return lead < 0x80 ? lead : Malformed;
    }
    // The mask keeps the lead byte's payload. For D7 90, 0xD7 gives 0x17, and shifting in 0x10
    // yields 0x05D0, a Hebrew letter.
    char32_t code = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((byte(at + static_cast<size_t>(i)) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded
            // afresh.
            ++at;
            return Malformed;
        }
        code = (code << 6) | (byte(at + static_cast<size_t>(i)) & 0x3F);
    }
    at += static_cast<size_t>(extra) + 1;
    return code;
}

bool IsArabic(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
           (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

bool IsHebrew(char32_t c) {
    return (c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F);
}

bool ContainsRightToLeft(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        // ASCII cannot be right-to-left, so it skips decoding.
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
        } else if (IsRightToLeft(DecodeUtf8(text, at))) {
            return true;
        }
    }
    return false;
}

bool ReadsRightToLeft(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const char32_t c = DecodeUtf8(text, at);
        // "12 " before a Hebrew word still reads from the right; a Latin letter before it does
        // not.
        if (!IsNeutralOrNumber(c)) {
            return IsRightToLeft(c);
        }
    }
    return false;
}

TextAnchor ReadingAnchor(TextAnchor anchor, std::string_view text) {
    const int column = static_cast<int>(anchor) % 3;
    if (column == 1 || !ReadsRightToLeft(text)) {
        return anchor;
    }
    // Anchors count in rows of three columns, so value 3 becomes 5 and 5 becomes 3 within the same
    // row.
    return static_cast<TextAnchor>(static_cast<int>(anchor) - column + (2 - column));
}

TextAlignment ReadingAlignment(TextAlignment alignment, std::string_view text) {
    if (alignment == TextAlignment::Center || !ReadsRightToLeft(text)) {
        return alignment;
    }
    return alignment == TextAlignment::Left ? TextAlignment::Right : TextAlignment::Left;
}

}  // namespace stage
