/*
 * Draws a string into its element's screen rectangle. Draw takes the colour, rectangle and
 * vertical scale from the element, gets a pixel size from the fixed font size or from BestFitSize,
 * and hands the text to the painter. BestFitSize keeps its last answer in fit_, which is mutable
 * because drawing is const.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/render/ScreenPainter.h"
#include "platform/ui/RectTransform.h"

namespace stage {

void Text::Draw(ScreenPainter& painter) const {
    const Color color = drawColor();
    if (text_.empty() || color.a <= 0.0f) {
        return;
    }
    const RectTransform& rect = rectTransform();
    const Rect area = rect.screenRect();
    // The absolute value keeps the pixel size positive for a vertically flipped element.
    const float scale = std::fabs(rect.transform().lossyScale().y);
    TextStyle style;
    style.font = font_;
    style.alignment = alignment_;
    style.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    style.pixelSize = resizeTextForBestFit_
                          ? BestFitSize(painter, area, scale)
                          : Mathf::RoundToInt(static_cast<float>(fontSize_) * scale);
    // A small scale can round to nothing: size 10 at scale 0.04 gives 0.4, so 0 pixels. Leaving
    // before the clip is pushed keeps pushes and pops paired.
    if (style.pixelSize <= 0) {
        return;
    }
    const bool clip = verticalOverflow_ == VerticalWrapMode::Truncate;
    if (clip) {
        painter.PushClipRect(area);
    }
    painter.DrawText(text_, area, style, color);
    if (clip) {
        painter.PopClipRect();
    }
}

// Sizes are tried by halving the range: the text's measured block shrinks as the size does.
int Text::BestFitSize(ScreenPainter& painter, const Rect& area, float scale) const {
    const bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    // Only the area's size counts, so moving the element keeps the cached answer. Anything new
    // that affects the measurement must be added both here and where fit_ is filled.
    if (fit_.text == text_ && fit_.area.Equals(area.size()) && fit_.scale == scale &&
        fit_.fontId == font_.id() && fit_.minSize == resizeTextMinSize_ &&
        fit_.maxSize == resizeTextMaxSize_ && fit_.wrap == wrap) {
        return fit_.pixelSize;
    }
    // Candidate sizes are in canvas units but are measured in pixels, because the area is a screen
    // rectangle.
    auto pixels = [scale](int size) { return Mathf::RoundToInt(static_cast<float>(size) * scale); };
    auto fits = [&](int size) {
        TextStyle style;
        style.font = font_;
        style.pixelSize = pixels(size);
        const Vector2 measured = painter.MeasureText(text_, style, wrap ? area.width : 0.0f);
        // With wrapping the height alone decides; without it the width must fit too.
        return measured.y <= area.height && (wrap || measured.x <= area.width);
    };
    int low = resizeTextMinSize_;
    int high = resizeTextMaxSize_;
    // Starting at the minimum means a text that fits at no size is still given the smallest one.
    int best = low;
    while (low <= high) {
        // For sizes 10 to 40 the first try is 25; if that fits, 26 to 40 remains and 33 is next.
        const int middle = low + (high - low) / 2;
        if (fits(middle)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    fit_ = {text_, area.size(), scale, font_.id(), resizeTextMinSize_, resizeTextMaxSize_,
            wrap,  pixels(best)};
    return fit_.pixelSize;
}

void Text::Fields(FieldVisitor& fields) {
    GraphicFields(fields);
    fields("text", text_);
    fields("font", font_);
    fields("fontSize", fontSize_);
    fields("alignment", alignment_);
    fields("horizontalOverflow", horizontalOverflow_);
    fields("verticalOverflow", verticalOverflow_);
    fields("lineSpacing", lineSpacing_);
    fields("resizeTextForBestFit", resizeTextForBestFit_);
    fields("resizeTextMinSize", resizeTextMinSize_);
    fields("resizeTextMaxSize", resizeTextMaxSize_);
}

}  // namespace stage
