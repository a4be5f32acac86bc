#pragma once

#include <cstddef>
#include <string_view>

#include "platform/render/TextLayout.h"

namespace stage {

// Arabic and Hebrew read from the right; their screen order is the text backend's business, and
// the anchor and alignment of such a text are decided here.

// One code point from `text` at `at` (advanced past it); a malformed byte reads as U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& at);

bool IsArabic(char32_t codePoint);
bool IsHebrew(char32_t codePoint);
bool ContainsRightToLeft(std::string_view text);

// True when the first letter of the text (numbers and punctuation aside) is Arabic or Hebrew:
// such a text lines up from the right.
bool ReadsRightToLeft(std::string_view text);

// The anchor and line alignment a text takes as its readers expect: left and right swap for a
// text that reads from the right.
TextAnchor ReadingAnchor(TextAnchor anchor, std::string_view text);
TextAlignment ReadingAlignment(TextAlignment alignment, std::string_view text);

}  // namespace stage
