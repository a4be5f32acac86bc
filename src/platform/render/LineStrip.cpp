/*
 * Turns a list of pixel points into the quads of a thick line. Build drops near-duplicate points,
 * measures the distance to each one left, works out a mitred edge offset per point, and then emits
 * quads, either one per segment or cut at texture repeats. Each stage reads the arrays filled by
 * the one before, so their order matters. Width and colour depend on the fraction of the total
 * length covered.
 */
#include "platform/render/LineStrip.h"

#include <cmath>

namespace stage {
namespace {

constexpr float MergeDistance = 0.01f;  // pixels
// The cosine is that of half the turning angle, so the cap takes hold for turns sharper than 120
// degrees.
constexpr float MinMiterCosine = 0.5f;  // joins no longer than twice the half width

Vector2 LeftNormal(Vector2 from, Vector2 to) {
    return Vector2::Perpendicular((to - from).normalized());
}

RenderVertex Lerp(const RenderVertex& a, const RenderVertex& b, float t) {
    // Works in floats because a channel may fall as well as rise: 200 to 100 at t = 0.5 gives 150.
    auto channel = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(
            static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    return {Vector2::LerpUnclamped(a.position, b.position, t),
            {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g),
             channel(a.color.b, b.color.b), channel(a.color.a, b.color.a)},
            Vector2::LerpUnclamped(a.uv, b.uv, t)};
}

}  // namespace

void LineStrip::EmitQuad(const RenderVertex& a0, const RenderVertex& a1, const RenderVertex& b0,
                         const RenderVertex& b1) {
    // Corners are stored around the outline, a0, a1, b1, b0, so the two triangles share the
    // diagonal from a0 to b1. Indices are offset by the vertices already present.
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(a0);
    vertices_.push_back(a1);
    vertices_.push_back(b1);
    vertices_.push_back(b0);
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(base + i);
    }
}

void LineStrip::Build(const Vector2* points, int count, const Style& style) {
    vertices_.clear();
    indices_.clear();
    points_.clear();
    for (int i = 0; i < count; ++i) {
        // Measured from the last point kept, not the last one given, so small steps add up: of
        // points at 0, 0.006 and 0.012 only the middle one is dropped.
        if (points_.empty() || Vector2::Distance(points_.back(), points[i]) > MergeDistance) {
            points_.push_back(points[i]);
        }
    }
    // A closing point supplied by the caller is removed, as the closing segment added below would
    // otherwise have almost no length and no dependable direction.
    if (style.loop && points_.size() > 2 &&
        Vector2::Distance(points_.back(), points_.front()) <= MergeDistance) {
        points_.pop_back();
    }
    if (points_.size() < 2) {
        return;
    }
    // Two points cannot enclose anything, so a loop needs three distinct ones and is otherwise
    // drawn as an open line.
    const bool loop = style.loop && points_.size() > 2;
    if (loop) {
        points_.push_back(points_.front());  // the closing point, at the far end of the length
    }
    const size_t n = points_.size();

    distances_.assign(n, 0.0f);
    for (size_t i = 1; i < n; ++i) {
        distances_[i] = distances_[i - 1] + Vector2::Distance(points_[i - 1], points_[i]);
    }
    const float length = distances_.back();

    offsets_.assign(n, Vector2());
    for (size_t i = 0; i < n; ++i) {
        const bool hasIn = i > 0 || loop;
        const bool hasOut = i + 1 < n || loop;
        // On a loop the first and last points are the same corner, between the last and first
        // segments.
        const Vector2 previous = i > 0 ? points_[i - 1] : points_[n - 2];
        const Vector2 next = i + 1 < n ? points_[i + 1] : points_[1];
        const Vector2 in = hasIn ? LeftNormal(previous, points_[i]) : Vector2();
        const Vector2 out = hasOut ? LeftNormal(points_[i], next) : Vector2();
        // The join points along the bisector of the two segment normals. If they cancel out the
        // sum is zero and has no direction, which is handled below.
        Vector2 miter = (in + out).normalized();
        float scale = 1.0f;
        if (!hasIn || !hasOut) {
            miter = hasIn ? in : out;
        } else if (miter == Vector2::zero()) {
            miter = in;  // the line doubles back on itself
        } else {
            // Lengthening the offset keeps both segments at full width: at a right-angle turn the
            // dot product is about 0.707, so the corner lies 1.414 half widths out.
            scale = 1.0f / Mathf::Max(Vector2::Dot(miter, in), MinMiterCosine);
        }
        const float t = length > 0.0f ? distances_[i] / length : 0.0f;
        const float halfWidth = Mathf::LerpUnclamped(style.startWidth, style.endWidth, t) * 0.5f;
        offsets_[i] = miter * (scale * halfWidth);
    }

    // Sign 1 gives the left edge with v = 0, and sign -1 the right edge with v = 1.
    auto edge = [&](size_t i, float sign, float u) {
        const float t = length > 0.0f ? distances_[i] / length : 0.0f;
        const Color32 color =
            Color32::From(Color::LerpUnclamped(style.startColor, style.endColor, t));
        return RenderVertex{points_[i] + offsets_[i] * sign, color, {u, sign > 0.0f ? 0.0f : 1.0f}};
    };

    if (style.tileLength <= 0.0f) {
        for (size_t i = 0; i + 1 < n; ++i) {
            const float u0 = length > 0.0f ? distances_[i] / length : 0.0f;
            const float u1 = length > 0.0f ? distances_[i + 1] / length : 1.0f;
            EmitQuad(edge(i, 1.0f, u0), edge(i, -1.0f, u0), edge(i + 1, 1.0f, u1),
                     edge(i + 1, -1.0f, u1));
        }
        return;
    }

    // Tiled: cut every segment where the repeat count passes a whole number, so each quad maps
    // a piece of the texture between 0 and 1.
    for (size_t i = 0; i + 1 < n; ++i) {
        // Positions are counted in repeats: with a tile length of 10, a segment from 25 to 45
        // pixels runs from 2.5 to 4.5 and is cut into 2.5 to 3, 3 to 4 and 4 to 4.5.
        const float start = distances_[i] / style.tileLength;
        const float end = distances_[i + 1] / style.tileLength;
        // Skips a segment with no measurable length, which would make the divisions by end - start
        // below divide by zero.
        if (end <= start) {
            continue;
        }
        // The u of 0 is a placeholder; each piece sets its own after interpolation.
        const RenderVertex left0 = edge(i, 1.0f, 0.0f);
        const RenderVertex right0 = edge(i, -1.0f, 0.0f);
        const RenderVertex left1 = edge(i + 1, 1.0f, 0.0f);
        const RenderVertex right1 = edge(i + 1, -1.0f, 0.0f);
        float from = start;
        while (from < end) {
            const float tile = std::floor(from);
            const float to = Mathf::Min(end, tile + 1.0f);
            const float s0 = (from - start) / (end - start);
            const float s1 = (to - start) / (end - start);
            RenderVertex a0 = Lerp(left0, left1, s0);
            RenderVertex a1 = Lerp(right0, right1, s0);
            RenderVertex b0 = Lerp(left0, left1, s1);
            RenderVertex b1 = Lerp(right0, right1, s1);
            // Taking off the whole repeats keeps u within 0 to 1: the piece from 2.5 to 3 gets 0.5
            // to 1.
            a0.uv.x = a1.uv.x = from - tile;
            b0.uv.x = b1.uv.x = to - tile;
            EmitQuad(a0, a1, b0, b1);
            if (to - from <= 0.0f) {
                break;  // float steps too small to advance: the line is absurdly long
            }
            from = to;
        }
    }
}

}  // namespace stage
