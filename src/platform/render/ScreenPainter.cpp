/*
 * Takes rectangles, sprites, painted pictures and text in y-up screen space and passes them to the
 * Painter as quads whose y runs down from the top. The drawing calls that take a rectangle settle
 * the target area first (fitted, filled or anchored) while y still grows upwards, and flip the
 * corners through ToPixels last. Corners go bottom-left, bottom-right, top-right, top-left
 * throughout, and the Painter's backend supplies the textures for pictures and text.
 */
#include "platform/render/ScreenPainter.h"

#include "platform/render/Painter.h"
#include "platform/render/PictureTexture.h"
#include "platform/render/TextDirection.h"

namespace stage {
namespace {

// Cuts a rectangle and its picture part down to the filled share.
void ApplyFill(const SpriteDrawOptions& options, Rect& rect, Rect& uv) {
    // The rectangle and the picture part shrink by the same share, so the picture is cropped and
    // keeps its scale instead of being squeezed.
    const float amount = Mathf::Clamp01(options.fillAmount);
    switch (options.fillOrigin) {
        case FillOrigin::Left:
            rect.width *= amount;
            uv.width *= amount;
            break;
        case FillOrigin::Right:
            // The offset needs the full width, so x moves before the width shrinks. With x 10,
            // width 200 and amount 0.25, x becomes 160 and the width 50, while the picture part
            // runs from 0.75 to 1.
            rect.x += rect.width * (1.0f - amount);
            rect.width *= amount;
            uv.x += uv.width * (1.0f - amount);
            uv.width *= amount;
            break;
        case FillOrigin::Bottom:
            rect.height *= amount;
            uv.height *= amount;
            break;
        case FillOrigin::Top:
            // With y up, the top edge stays put only if the lower edge rises by the share cut
            // away.
            rect.y += rect.height * (1.0f - amount);
            rect.height *= amount;
            uv.y += uv.height * (1.0f - amount);
            uv.height *= amount;
            break;
    }
}

// The largest rectangle of the picture's proportions inside `rect`, centred in it.
Rect FitInside(const Rect& rect, Vector2 size) {
    // The smaller ratio is the one at which both sides fit. A 64 x 64 picture in a 200 x 100
    // rectangle gets min(3.125, 1.5625), so it is drawn 100 x 100 with 50 pixels free at the left
    // and right.
    const float scale = Mathf::Min(rect.width / size.x, rect.height / size.y);
    const Vector2 fitted = size * scale;
    return Rect(rect.center() - fitted * 0.5f, fitted);
}

}  // namespace

int ScreenPainter::width() const {
    return painter_.width();
}

int ScreenPainter::height() const {
    return painter_.height();
}

Vector2 ScreenPainter::ToPixels(Vector2 point) const {
    return {point.x, static_cast<float>(painter_.height()) - point.y};
}

// The upper edge in y-up space becomes the smaller y after the flip, hence yMax rather than y. On
// a 960 pixel high output, y 100 with height 50 gives 810, and the height stays positive.
Rect ScreenPainter::ToPixels(const Rect& rect) const {
    return {rect.x, static_cast<float>(painter_.height()) - rect.yMax(), rect.width, rect.height};
}

void ScreenPainter::FillRect(const Rect& rect, Color color) {
    const Quad corners = {ToPixels(rect.min()), ToPixels({rect.xMax(), rect.yMin()}),
                          ToPixels(rect.max()), ToPixels({rect.xMin(), rect.yMax()})};
    painter_.FillQuad(corners, Color32::From(color));
}

void ScreenPainter::DrawSprite(const Sprite& sprite, const Rect& rect, Color tint,
                               const SpriteDrawOptions& options) {
    // Leaving here also keeps an empty sprite, which has no pixel size, out of the division in
    // FitInside.
    if (!sprite || options.fillAmount <= 0.0f) {
        return;
    }
    // Fitting comes before filling, so the fill share counts along the visible picture and not
    // along the empty margins beside it.
    Rect area = options.preserveAspect ? FitInside(rect, sprite.pixelSize()) : rect;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    ApplyFill(options, area, uv);
    const Quad corners = {ToPixels(area.min()), ToPixels({area.xMax(), area.yMin()}),
                          ToPixels(area.max()), ToPixels({area.xMin(), area.yMax()})};
    painter_.DrawSprite(sprite, corners, Color32::From(tint), uv);
}

void ScreenPainter::DrawPicture(const PictureTexture& picture, const Rect& rect, Color tint,
                                bool preserveAspect) {
    // Id 0 means there is no picture to draw yet. The check comes before the texture's size is
    // used for fitting.
    const TextureRef texture = painter_.backend().PictureTextureOf(picture);
    if (texture.id == 0) {
        return;
    }
    const Vector2 size{static_cast<float>(texture.width), static_cast<float>(texture.height)};
    const Rect area = preserveAspect ? FitInside(rect, size) : rect;
    const Quad corners = {ToPixels(area.min()), ToPixels({area.xMax(), area.yMin()}),
                          ToPixels(area.max()), ToPixels({area.xMin(), area.yMax()})};
    painter_.DrawTexture(texture, corners, Color32::From(tint), {0.0f, 0.0f, 1.0f, 1.0f});
}

// Each corner is flipped on its own, because a rotated element is no longer a rectangle that the
// other overload could convert.
void ScreenPainter::DrawSpriteQuad(const Sprite& sprite, const std::array<Vector2, 4>& corners,
                                   Color tint) {
    const Quad pixels = {ToPixels(corners[0]), ToPixels(corners[1]), ToPixels(corners[2]),
                         ToPixels(corners[3])};
    painter_.DrawSprite(sprite, pixels, Color32::From(tint));
}

void ScreenPainter::DrawText(std::string_view text, const Rect& rect, const TextStyle& style,
                             Color color) {
    if (text.empty() || style.pixelSize <= 0) {
        return;
    }
    // Width 0 stands for no wrapping, so a wrapped rectangle narrower than a pixel is raised to 1;
    // otherwise its text would run on in a single line.
    const int wrapWidth = style.wrap ? Mathf::Max(1, Mathf::FloorToInt(rect.width)) : 0;
    // The resolved anchor is used twice, for aligning lines within the texture and for placing the
    // texture in the rectangle, so both agree for right-to-left text.
    const TextAnchor anchor = ReadingAnchor(style.alignment, text);
    const TextureRef texture = painter_.backend().TextTexture(style.font, style.pixelSize, text,
                                                              wrapWidth, AlignmentOf(anchor));
    if (texture.width <= 0 || texture.height <= 0) {
        return;
    }
    const Vector2 size(static_cast<float>(texture.width), static_cast<float>(texture.height));
    const Vector2 origin = AnchoredOrigin(anchor, size, rect);
    // The quad has the texture's own size, not the rectangle's, so text is not scaled to fit.
    const Quad corners = {ToPixels(origin), ToPixels({origin.x + size.x, origin.y}),
                          ToPixels(origin + size), ToPixels({origin.x, origin.y + size.y})};
    painter_.DrawTexture(texture, corners, Color32::From(color), {0.0f, 0.0f, 1.0f, 1.0f});
}

Vector2 ScreenPainter::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
    return painter_.backend().MeasureText(style.font, style.pixelSize, text,
                                          Mathf::FloorToInt(wrapWidth));
}

// Every push needs a matching PopClipRect, or the clip stays in force for later drawing.
void ScreenPainter::PushClipRect(const Rect& rect) {
    painter_.PushClipRect(ToPixels(rect));
}

void ScreenPainter::PopClipRect() {
    painter_.PopClipRect();
}

}  // namespace stage
