/*
 * Draws a sprite in the world by building its rectangle around the pivot in local space,
 * transforming the four corners with the painter's view matrix and passing them on as quads.
 * Simple and Sliced give one quad, Tiled a grid of them.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/Painter.h"

namespace stage {

void SpriteRenderer::Fields(FieldVisitor& fields) {
    Renderer::Fields(fields);
    fields("sprite", sprite);
    fields("color", color);
    fields("flipX", flipX);
    fields("flipY", flipY);
    fields("drawMode", drawMode);
    fields("size", size);
}

Rect SpriteRenderer::localBounds() const {
    const Vector2 extent = drawMode == SpriteDrawMode::Simple ? sprite.size() : size;
    // A 2 x 3 sprite with pivot (0.5, 0) spans x -1 to 1 and y 0 to 3, so the object's position
    // falls on the pivot.
    const Vector2 pivot = sprite.pivot();
    return {-extent.x * pivot.x, -extent.y * pivot.y, extent.x, extent.y};
}

void SpriteRenderer::Draw(Painter& painter) {
    if (!sprite) {
        return;
    }
    const Color32 tint = Color32::From(Tinted(color));
    const Color32 shine = ShineColor();
    const DrawMatrix m = painter.ViewOf(transform());
    const Rect bounds = localBounds();
    auto drawPiece = [&](const Rect& local, const Rect& uv) {
        const Quad corners = {m.Apply(local.min()), m.Apply(Vector2(local.xMax(), local.yMin())),
                              m.Apply(local.max()), m.Apply(Vector2(local.xMin(), local.yMax()))};
        painter.DrawSprite(sprite, corners, tint, uv, flipX, flipY);
        // The shine is a second, additive pass over the same corners, skipped when it would add
        // nothing.
        if (shine.a > 0) {
            painter.DrawSprite(sprite, corners, shine, uv, flipX, flipY, BlendMode::Additive);
        }
    };
    if (drawMode != SpriteDrawMode::Tiled) {
        drawPiece(bounds, {0.0f, 0.0f, 1.0f, 1.0f});
        return;
    }
    const Vector2 tile = sprite.size();
    // A tile without extent would never advance the loops below.
    if (tile.x <= 0.0f || tile.y <= 0.0f) {
        return;
    }
    // Tiles start at the lower-left corner; the last row and column show the part that fits.
    for (float y = 0.0f; y < bounds.height - 1e-4f; y += tile.y) {
        const float h = Mathf::Min(tile.y, bounds.height - y);
        for (float x = 0.0f; x < bounds.width - 1e-4f; x += tile.x) {
            const float w = Mathf::Min(tile.x, bounds.width - x);
            drawPiece({bounds.x + x, bounds.y + y, w, h}, {0.0f, 0.0f, w / tile.x, h / tile.y});
        }
    }
}

}  // namespace stage
