#pragma once

#include <cstdint>
#include <string>

#include "platform/core/math/Rect.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace stage {

// A text drawn in its element's rectangle: placed by its alignment (one of nine anchors) and
// wrapped at the rectangle's width unless horizontal overflow is allowed. What does not fit
// spills out of the rectangle, or with vertical Truncate is clipped at its edges. Sizes are in
// canvas units, so texts scale with their canvas and their Transforms. Best fit picks the largest
// font size from resizeTextMinSize to resizeTextMaxSize at which the text fits. Lines are spaced
// by the font; lineSpacing is kept for the files that set it.
class Text final : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const Font& font() const { return font_; }
    void SetFont(Font font) { font_ = std::move(font); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { horizontalOverflow_ = mode; }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    bool resizeTextForBestFit() const { return resizeTextForBestFit_; }
    void SetResizeTextForBestFit(bool bestFit) { resizeTextForBestFit_ = bestFit; }
    int resizeTextMinSize() const { return resizeTextMinSize_; }
    int resizeTextMaxSize() const { return resizeTextMaxSize_; }

    void Draw(ScreenPainter& painter) const override;
    void Fields(FieldVisitor& fields) override;

private:
    int BestFitSize(ScreenPainter& painter, const Rect& area, float scale) const;

    std::string text_;
    Font font_;
    int fontSize_ = 40;  // canvas units
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Overflow;
    float lineSpacing_ = 1.0f;  // times the font's line height
    bool resizeTextForBestFit_ = false;
    int resizeTextMinSize_ = 10;
    int resizeTextMaxSize_ = 40;

    // Run-time state: the last best fit, measured again only when its inputs change.
    struct Fit {
        std::string text;
        Vector2 area;
        float scale = 0.0f;
        uint32_t fontId = 0;
        int minSize = 0;
        int maxSize = 0;
        bool wrap = false;
        int pixelSize = 0;  // the answer
    };
    mutable Fit fit_;
};

}  // namespace stage
