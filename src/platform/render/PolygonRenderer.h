#pragma once

#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/math/Rect.h"
#include "platform/render/DrawMatrix.h"
#include "platform/render/LineStrip.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace stage {

// A filled polygon in the object's local space (the level's rocks and walls), convex or concave,
// with an optional outline. A texture (the material's main texture, else `texture`) is stretched
// over the polygon's bounds and tinted by `color`. The triangles are cut once per change of the
// points, not per frame; a polygon off the picture costs only its bounds' test, and nothing more
// while neither it nor the view moves; one that has not moved on screen draws the vertices and
// outline it built before.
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
    // Nothing of the polygon or its outline reaches the picture.
    bool IsOffScreen(const Painter& painter, const DrawMatrix& m) const;
    // Found off the picture before, and neither the polygon, its parents nor the view have moved
    // since.
    bool StillOffScreen(const Painter& painter) const;

    std::vector<Vector2> points_;
    // Run-time state.
    std::vector<int> triangles_;
    bool simple_ = true;
    bool dirty_ = true;
    Rect bounds_;
    std::vector<RenderVertex> vertices_;
    std::vector<Vector2> outline_;
    LineStrip outlineStrip_;
    // What the vertices and the outline were last built for.
    bool drawnValid_ = false;
    DrawMatrix drawnMatrix_;
    Color drawnFill_;
    float drawnOutlinePixels_ = 0.0f;
    Color drawnOutlineTint_;
    // When the polygon was last found off the picture, and what for.
    bool offScreenValid_ = false;
    uint64_t offScreenSince_ = 0;  // the transforms' global version then
    DrawMatrix offScreenView_;
    int offScreenWidth_ = 0;
    int offScreenHeight_ = 0;
    float offScreenOutline_ = 0.0f;  // in pixels
};

}  // namespace stage
