#pragma once

#include <string_view>
#include <vector>

namespace stage {

// Arabic and Hebrew read from the right. A line that mixes them with Latin words or numbers is cut
// into runs of one direction each, ordered on screen by the Unicode bidirectional algorithm
// (FriBidi), the line's direction taken from its first letter.
struct DirectionalRun {
    std::string_view text;  // a piece of the line, in reading order
    bool rightToLeft = false;

    bool operator==(const DirectionalRun&) const = default;
};

// The runs of one line (no line breaks) from the left of the screen to the right. A line
// without right-to-left letters is one left-to-right run; malformed UTF-8 is kept byte for byte.
std::vector<DirectionalRun> VisualRuns(std::string_view line);

}  // namespace stage
