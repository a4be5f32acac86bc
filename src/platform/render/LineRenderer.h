#pragma once

#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector3.h"
#include "platform/render/LineStrip.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace stage {

enum class LineTextureMode {
    Stretch = 0,  // the texture once over the whole line
    Tile = 1,     // repeated along the line every tileLength world units
};

// A thick line through points (ropes, wires, beams, fences). Widths are in world units; width and
// colour run from start to end along the line's length. The texture is the material's main
// texture when it has one, else `texture`; its x runs along the line and its y across.
class LineRenderer final : public Renderer {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    Sprite texture;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    // World units per repeat in Tile mode; 0 keeps the texture's proportions at the start width.
    float tileLength = 0.0f;
    bool useWorldSpace = true;  // positions are world points, else points of this object
    bool loop = false;          // joins the last point back to the first

    void Fields(FieldVisitor& fields) override;
    void Draw(Painter& painter) override;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at (0, 0, 0); extra ones are dropped.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
    const std::vector<Vector3>& positions() const { return positions_; }

private:
    std::vector<Vector3> positions_;
    // Run-time scratch, kept between frames.
    std::vector<Vector2> pixels_;
    LineStrip strip_;
};

}  // namespace stage
