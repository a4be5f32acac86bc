#pragma once

#include "platform/core/math/Color.h"
#include "platform/core/math/Rect.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace stage {

enum class SpriteDrawMode {
    Simple = 0,  // the sprite at its own size
    Sliced = 1,  // stretched to `size` (our sprites have no nine-slice borders)
    Tiled = 2,   // repeated at its own size over `size`, partial tiles cut at the far edges
};

// A sprite in the world at its object's transform, around the sprite's pivot.
class SpriteRenderer final : public Renderer {
public:
    Sprite sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1.0f, 1.0f};  // world units, for Sliced and Tiled

    void Fields(FieldVisitor& fields) override;
    void Draw(Painter& painter) override;

    // The drawn area in local space (before the transform).
    Rect localBounds() const;
};

}  // namespace stage
