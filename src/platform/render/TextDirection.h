#pragma once

#include <string_view>
#include <vector>

#include "platform/render/TextLayout.h"

namespace stage {

// Arabic reads from the right. A line that mixes it with Latin words or numbers is cut into runs
// of one direction each, ordered on screen as the Unicode bidirectional rules order them (the
// rules for plain text without embeddings, with Arabic as the only right-to-left script).
struct DirectionalRun {
    std::string_view text;  // a piece of the line, in reading order
    bool rightToLeft = false;

    bool operator==(const DirectionalRun&) const = default;
};

bool IsArabic(char32_t codePoint);
bool ContainsArabic(std::string_view text);

// True when the first letter of the text (an Arabic or a Latin one, numbers aside) is Arabic:
// such a text lines up from the right.
bool ReadsRightToLeft(std::string_view text);

// The runs of one line (no line breaks) from the left of the screen to the right. A line
// without Arabic is one left-to-right run.
std::vector<DirectionalRun> VisualRuns(std::string_view line);

// The anchor and line alignment a text takes as its readers expect: left and right swap for a
// text that reads from the right.
TextAnchor ReadingAnchor(TextAnchor anchor, std::string_view text);
TextAlignment ReadingAlignment(TextAlignment alignment, std::string_view text);

}  // namespace stage
