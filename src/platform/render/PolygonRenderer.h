#pragma once

#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/math/Rect.h"
#include "platform/render/LineStrip.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace stage {

// A filled polygon in the object's local space (the level's rocks and walls), convex or concave,
// with an optional outline. A texture (the material's main texture, else `texture`) is stretched
// over the polygon's bounds and tinted by `color`. The triangles are cut once per change of the
// points, not per frame.
class PolygonRenderer final : public Renderer {
public:
    Color color = Color::white();
    Sprite texture;
    Color outlineColor = Color::clear();
    float outlineWidth = 0.0f;  // world units; 0 draws no outline

    void Fields(FieldVisitor& fields) override;
    void Draw(Painter& painter) override;

    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    // Index triples into points(); false after a self-crossing outline (drawn as a fan).
    const std::vector<int>& triangles();
    bool isSimple();

private:
    void Retriangulate();

    std::vector<Vector2> points_;
    // Run-time state.
    std::vector<int> triangles_;
    bool simple_ = true;
    bool dirty_ = true;
    Rect bounds_;
    std::vector<RenderVertex> vertices_;
    std::vector<Vector2> outline_;
    LineStrip outlineStrip_;
};

}  // namespace stage
