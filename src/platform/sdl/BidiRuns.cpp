/*
 * Cuts one line into stretches that read in a single direction and returns them in screen order. A
 * line without right-to-left letters skips FriBidi; otherwise it is decoded to code points,
 * FriBidi gives each an embedding level, neighbours of equal level form one run, and the runs are
 * reordered by level. The results are views into the caller's line, which must outlive them.
 */
#include "platform/sdl/BidiRuns.h"

#include <fribidi.h>

#include <algorithm>
#include <cstddef>

#include "platform/render/TextDirection.h"

namespace stage {
namespace {

struct LeveledRun {
    DirectionalRun run;
    int level;
};

// From the highest level down to the lowest odd one, every stretch at that level or above turns
// round.
void ToScreenOrder(std::vector<LeveledRun>& runs) {
    // Needs at least one run, since the greatest element is dereferenced.
    const int highest = std::max_element(runs.begin(), runs.end(), [](auto& a, auto& b) {
                            return a.level < b.level;
                        })->level;
    // Levels 0 1 2 1 0 on runs a B 5 C d: pass 2 turns only 5, pass 1 turns B 5 C into C 5 B,
    // leaving a C 5 B d.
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
}

}  // namespace

std::vector<DirectionalRun> VisualRuns(std::string_view line) {
    if (!ContainsRightToLeft(line)) {
        return line.empty() ? std::vector<DirectionalRun>{} : std::vector{DirectionalRun{line}};
    }
    std::vector<FriBidiChar> codePoints;
    std::vector<size_t> starts;  // byte offset of each code point
    for (size_t at = 0; at < line.size();) {
        starts.push_back(at);
        codePoints.push_back(DecodeUtf8(line, at));
    }
    const auto length = static_cast<FriBidiStrIndex>(codePoints.size());
    std::vector<FriBidiCharType> types(codePoints.size());
    std::vector<FriBidiBracketType> brackets(codePoints.size());
    std::vector<FriBidiLevel> levels(codePoints.size());
    fribidi_get_bidi_types(codePoints.data(), length, types.data());
    fribidi_get_bracket_types(codePoints.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;  // from the first letter
    // Given no string or map to reorder, the second call only adjusts levels: white space at the
    // line's end returns to the line's own level.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0 ||
        fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), length, 0, direction,
                             levels.data(), nullptr, nullptr) == 0) {
        return {DirectionalRun{line, direction == FRIBIDI_PAR_RTL}};  // out of memory
    }
    std::vector<LeveledRun> runs;
    for (size_t i = 0; i < levels.size();) {
        size_t end = i;
        while (end < levels.size() && levels[end] == levels[i]) {
            ++end;
        }
        // Levels count code points, views count bytes: after two Hebrew letters of two bytes each,
        // the next run starts at byte 4.
        const size_t to = end < starts.size() ? starts[end] : line.size();
        runs.push_back({{line.substr(starts[i], to - starts[i]), levels[i] % 2 == 1}, levels[i]});
        i = end;
    }
    ToScreenOrder(runs);
    std::vector<DirectionalRun> visual;
    visual.reserve(runs.size());
    for (const LeveledRun& run : runs) {
        visual.push_back(run.run);
    }
    return visual;
}

}  // namespace stage
