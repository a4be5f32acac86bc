/*
 * Stands in for a real output by reporting the Screen's size and estimating text sizes by counting
 * characters.
 */
#include "platform/render/NullRenderBackend.h"

#include <algorithm>

#include "platform/render/Screen.h"

namespace stage {

void NullRenderBackend::GetOutputSize(int& width, int& height) const {
    width = Screen::width();
    height = Screen::height();
}

// Wraps between characters, not words; a wrapWidth of 0 or less turns wrapping off. With size 10
// and wrapWidth 15, "abcd" has 6 wide characters: c would reach 18, so it starts a second line,
// giving 12 by 24.
Vector2 NullRenderBackend::MeasureText(const Font&, int pixelSize, std::string_view text,
                                       int wrapWidth) {
    const float charWidth = 0.6f * static_cast<float>(pixelSize);
    const float lineHeight = 1.2f * static_cast<float>(pixelSize);
    float widest = 0.0f;
    float lines = 1.0f;
    float line = 0.0f;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) {
            continue;  // a UTF-8 continuation byte: same character
        }
        if (c == '\n' || (wrapWidth > 0 && line + charWidth > static_cast<float>(wrapWidth))) {
            widest = std::max(widest, line);
            lines += 1.0f;
            // A wrapped character already takes up room on its new line; a newline takes none.
            line = c == '\n' ? 0.0f : charWidth;
            continue;
        }
        line += charWidth;
    }
    widest = std::max(widest, line);
    return text.empty() ? Vector2() : Vector2(widest, lines * lineHeight);
}

}  // namespace stage
