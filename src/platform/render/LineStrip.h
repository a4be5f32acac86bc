#pragma once

#include <vector>

#include "platform/core/math/Color.h"
#include "platform/render/RenderBackend.h"

namespace stage {

// The triangles of a thick line through points, built in pixel space. Each inner point gets a
// mitred join (capped at twice the half width, so a hairpin turn does not spike); width and
// colour run from start to end by distance along the line. A texture either stretches once over
// the whole line or repeats every `tileLength` pixels; the backend cannot wrap textures, so a
// tiled line is cut into one quad per repeat. The buffers are kept between builds.
class LineStrip {
public:
    struct Style {
        float startWidth = 1.0f;  // pixels
        float endWidth = 1.0f;
        Color startColor = Color::white();
        Color endColor = Color::white();
        bool loop = false;        // joins the last point back to the first
        float tileLength = 0.0f;  // pixels per texture repeat; 0 stretches it over the line
    };

    // Points closer than a hundredth of a pixel to the one before are merged.
    void Build(const Vector2* points, int count, const Style& style);

    const std::vector<RenderVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    void EmitQuad(const RenderVertex& a0, const RenderVertex& a1, const RenderVertex& b0,
                  const RenderVertex& b1);

    std::vector<Vector2> points_;
    std::vector<float> distances_;  // along the line, to each point
    std::vector<Vector2> offsets_;  // from each point to its left edge
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace stage
