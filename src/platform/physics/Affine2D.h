#pragma once

#include <cmath>

#include "platform/core/math/Vector2.h"

namespace stage {

// A 2D affine map, p' = col0 * p.x + col1 * p.y + translation: how a collider's own space lands
// in its body's space (or in the world). Transforms project onto the x-y plane through it.
struct Affine2D {
    Vector2 col0{1.0f, 0.0f};
    Vector2 col1{0.0f, 1.0f};
    Vector2 translation;

    static Affine2D Rotation(float radians) {
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        return {{c, s}, {-s, c}, {}};
    }

    Vector2 Apply(Vector2 p) const { return col0 * p.x + col1 * p.y + translation; }
    Vector2 ApplyLinear(Vector2 v) const { return col0 * v.x + col1 * v.y; }
    // This map after `inner`: (this * inner)(p) == Apply(inner.Apply(p)).
    Affine2D operator*(const Affine2D& inner) const {
        return {ApplyLinear(inner.col0), ApplyLinear(inner.col1), Apply(inner.translation)};
    }
    // How far the map stretches a circle: the longer of the two scaled axes.
    float MaxScale() const { return std::fmax(col0.magnitude(), col1.magnitude()); }
    bool IsFinite() const {
        return std::isfinite(col0.x) && std::isfinite(col0.y) && std::isfinite(col1.x) &&
               std::isfinite(col1.y) && std::isfinite(translation.x) &&
               std::isfinite(translation.y);
    }
    // Equal but for rounding: writing a body's pose back to its transform and reading it again
    // must not count as a change of shape.
    bool NearlyEquals(const Affine2D& o) const {
        auto near = [](float a, float b) {
            return std::fabs(a - b) <= 1e-5f * (1.0f + std::fmax(std::fabs(a), std::fabs(b)));
        };
        return near(col0.x, o.col0.x) && near(col0.y, o.col0.y) && near(col1.x, o.col1.x) &&
               near(col1.y, o.col1.y) && near(translation.x, o.translation.x) &&
               near(translation.y, o.translation.y);
    }
};

}  // namespace stage
