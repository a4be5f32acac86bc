/*
 * Draws text that mixes directions into one white surface whose alpha holds the glyph coverage.
 * The text is first broken into lines, then each line is measured as the sum of its runs, and the
 * widest line sets the surface width. Each run is then rendered alone and merged in from left to
 * right. Measuring and drawing share the direction and script set on the face, so the face is set
 * anew for each run and put back at the end.
 */
#include "platform/sdl/BidiText.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/TextDirection.h"
#include "platform/sdl/BidiRuns.h"

namespace stage {
namespace {

bool HoldsHebrew(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        if (IsHebrew(DecodeUtf8(text, at))) {
            return true;
        }
    }
    return false;
}

// HarfBuzz joins Arabic letters only when told the run is Arabic.
void ShapeAs(TTF_Font* face, const DirectionalRun& run) {
    const char* script = !run.rightToLeft        ? "Zzzz"  // Zzzz: let HarfBuzz choose
                         : HoldsHebrew(run.text) ? "Hebr"
                                                 : "Arab";
    // Both settings stay on the face until changed, so this has to come just before a run is
    // measured or drawn.
    TTF_SetFontDirection(face, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(face, script);
}

int RunWidth(TTF_Font* face, const DirectionalRun& run) {
    ShapeAs(face, run);
    // SDL_ttf reads up to a terminating zero, which a view into the middle of a line does not
    // have.
    const std::string text(run.text);
    int width = 0;
    return TTF_SizeUTF8(face, text.c_str(), &width, nullptr) == 0 ? width : 0;
}

// Measured run by run, exactly as the line is drawn, so the widths used for breaking and aligning
// match the picture.
int LineWidth(TTF_Font* face, std::string_view line) {
    int width = 0;
    for (const DirectionalRun& run : VisualRuns(line)) {
        width += RunWidth(face, run);
    }
    return width;
}

// Greedy breaking between words; a word wider than the width keeps a line of its own.
void BreakParagraph(TTF_Font* face, std::string_view paragraph, int wrapWidth,
                    std::vector<std::string_view>& lines) {
    constexpr auto none = std::string_view::npos;
    size_t start = 0;
    while (true) {
        size_t end = paragraph.find(' ', start);
        // With room for 10 equal letters, "one two three four" (18) is too wide; "one two" (7)
        // fits and "one two three" (13) does not, so the cut falls after "two" and "three four"
        // (10) ends the paragraph.
        if (end == none || LineWidth(face, paragraph.substr(start)) <= wrapWidth) {
            lines.push_back(paragraph.substr(start));
            return;
        }
        // The rest does not fit: take words while they do, at least one.
        for (size_t next = paragraph.find(' ', end + 1);
             next != none && LineWidth(face, paragraph.substr(start, next - start)) <= wrapWidth;
             next = paragraph.find(' ', next + 1)) {
            end = next;
        }
        lines.push_back(paragraph.substr(start, end - start));
        // The space at the break belongs to neither line.
        start = end + 1;
    }
}

std::vector<std::string_view> BreakLines(TTF_Font* face, std::string_view text, int wrapWidth) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Running up to and including the size keeps empty lines: "a\n" gives "a" and "", and an empty
    // text gives one empty line, so the result is never empty.
    while (start <= text.size()) {
        const size_t newline = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, newline - start);
        if (wrapWidth > 0) {
            BreakParagraph(face, paragraph, wrapWidth, lines);
        } else {
            lines.push_back(paragraph);
        }
        start = newline + 1;
    }
    return lines;
}

// White, with the higher coverage where glyphs of two runs meet.
void MergeCoverage(SDL_Surface* target, SDL_Surface* run, int left, int top) {
    // Converted so that alpha is the top byte of each 32-bit pixel; the target must have the same
    // format.
    SDL_Surface* source = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
    if (source == nullptr) {
        return;
    }
    for (int y = 0; y < source->h; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= target->h) {
            continue;
        }
        const auto* from = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(source->pixels) + static_cast<ptrdiff_t>(y) * source->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                             static_cast<ptrdiff_t>(ty) * target->pitch);
        for (int x = 0; x < source->w; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= target->w) {
                continue;
            }
            // Taking the maximum keeps a run's transparent margin from erasing the neighbour's
            // pixels already there.
            const Uint32 alpha = std::max(from[x] >> 24, to[tx] >> 24);
            to[tx] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    SDL_FreeSurface(source);
}

}  // namespace

SDL_Surface* RenderBidiText(TTF_Font* face, std::string_view text, int wrapWidth,
                            TextAlignment alignment) {
    const std::vector<std::string_view> lines = BreakLines(face, text, wrapWidth);
    std::vector<int> widths;
    int width = 0;
    for (const std::string_view line : lines) {
        widths.push_back(LineWidth(face, line));
        width = std::max(width, widths.back());
    }
    const int lineSkip = TTF_FontLineSkip(face);
    // Three lines with a skip of 20 and a font height of 18 give 2 * 20 + 18 = 58.
    const int height = lineSkip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(face);
    SDL_Surface* target = nullptr;
    if (width > 0) {
        target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    if (target != nullptr) {
        // Fully transparent but white, so smoothed glyph edges do not pick up a dark fringe when
        // scaled.
        SDL_FillRect(target, nullptr, 0x00FFFFFFu);
        const SDL_Color white{255, 255, 255, 255};
        for (size_t i = 0; i < lines.size(); ++i) {
            int x = alignment == TextAlignment::Left     ? 0
                    : alignment == TextAlignment::Center ? (width - widths[i]) / 2
                                                         : width - widths[i];
            for (const DirectionalRun& run : VisualRuns(lines[i])) {
                const int runWidth = RunWidth(face, run);  // also shapes the face for the run
                const std::string runText(run.text);
                if (SDL_Surface* drawn = TTF_RenderUTF8_Blended(face, runText.c_str(), white)) {
                    MergeCoverage(target, drawn, x, static_cast<int>(i) * lineSkip);
                    SDL_FreeSurface(drawn);
                }
                // Advances by the measured width even when the run could not be rendered, so later
                // runs keep their place.
                x += runWidth;
            }
        }
    }
    // A default run is left to right, which resets the face for its next user, also when no
    // surface was made.
    ShapeAs(face, DirectionalRun{});
    return target;
}

}  // namespace stage
