#pragma once

#include <array>
#include <string_view>

#include "platform/core/math/Color.h"
#include "platform/core/math/Rect.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLayout.h"

namespace stage {

class Painter;
class PictureTexture;

// The edge a partly filled picture grows from.
enum class FillOrigin { Left, Right, Bottom, Top };

struct SpriteDrawOptions {
    float fillAmount = 1.0f;  // share of the picture shown, 0..1
    FillOrigin fillOrigin = FillOrigin::Left;
    bool preserveAspect = false;  // fit inside the rectangle, centred
};

struct TextStyle {
    Font font;           // DejaVu Sans unless set
    int pixelSize = 32;  // the font's size in pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;  // break lines at the rectangle's width
};

// Drawing in screen pixels with the origin at the bottom left and y up, the same space
// Input reports pointers in: what the UI toolkit's canvases draw with. Screen passes run after
// the world, in their order, so everything here lies above every world renderer.
class ScreenPainter {
public:
    explicit ScreenPainter(Painter& painter) : painter_(painter) {}

    int width() const;
    int height() const;

    void FillRect(const Rect& rect, Color color);
    // The sprite stretched over the rectangle (or fitted, with preserveAspect), tinted; a fill
    // below 1 shows that share of it from the fill origin, the rest cut away.
    void DrawSprite(const Sprite& sprite, const Rect& rect, Color tint,
                    const SpriteDrawOptions& options = {});
    // A picture the program painted (a video frame) stretched over the rectangle, or fitted inside
    // it with preserveAspect; nothing while it has no picture yet.
    void DrawPicture(const PictureTexture& picture, const Rect& rect, Color tint,
                     bool preserveAspect);
    // The sprite over any four corners (bottom-left, bottom-right, top-right, top-left), for
    // rotated or scaled elements.
    void DrawSpriteQuad(const Sprite& sprite, const std::array<Vector2, 4>& corners, Color tint);
    // The text placed in the rectangle by the style's alignment (left and right swapped for a
    // text that reads from the right), wrapped at its width if the style says so. Text that does
    // not fit overflows; clip it with PushClipRect if needed.
    void DrawText(std::string_view text, const Rect& rect, const TextStyle& style, Color color);
    Vector2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0.0f);

    // Nested clip rectangles: drawing shows only inside all of them.
    void PushClipRect(const Rect& rect);
    void PopClipRect();

private:
    Rect ToPixels(const Rect& rect) const;
    Vector2 ToPixels(Vector2 point) const;

    Painter& painter_;
};

}  // namespace stage
