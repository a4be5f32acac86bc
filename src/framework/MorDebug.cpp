/*
 * Breaks simple debug shapes into straight lines and hands each line to one replaceable drawer
 * shared by the process. The shape methods compute end points and pass them to DrawLine(), which
 * does nothing while no drawer is set. Color and time go through to the drawer unchanged.
 */
#include "framework/MorDebug.h"

#include <utility>

#include "platform/core/math/Quaternion.h"

namespace Morva {
namespace {

MorDebug::LineDrawer& Drawer() {
    static MorDebug::LineDrawer drawer;
    return drawer;
}

void DrawLine(stage::Vector3 from, stage::Vector3 to, stage::Color color, float time) {
    if (Drawer()) {
        Drawer()(from, to, color, time);
    }
}

// Turns the vector about the z axis, so shapes built with it lie in a plane of constant z.
stage::Vector3 Turned(float degrees, stage::Vector3 v) {
    return stage::Quaternion::Euler(0.0f, 0.0f, degrees) * v;
}

template <typename Point>
void DrawPoints(std::span<const Point> path, stage::Color color, float time, bool loop) {
    auto at = [&path](size_t i) { return stage::Vector3(path[i]); };
    // Starting at 1 means that an empty path or a single point draws nothing, and i - 1 cannot
    // wrap.
    for (size_t i = 1; i < path.size(); ++i) {
        DrawLine(at(i - 1), at(i), color, time);
    }
    if (loop && path.size() > 1) {
        DrawLine(at(path.size() - 1), at(0), color, time);
    }
}

}  // namespace

// Replaces the earlier drawer; an empty one switches drawing off.
void MorDebug::SetLineDrawer(LineDrawer drawer) {
    Drawer() = std::move(drawer);
}

void MorDebug::DrawCircle(stage::Vector3 center, float radius, stage::Color color, float time) {
    constexpr int Segments = 30;
    // 30 segments of 12 degrees make 360, so the last line ends where the first began. Change both
    // constants together.
    constexpr float SegmentDegrees = 12.0f;
    const stage::Vector3 top = stage::Vector3::up() * radius;
    stage::Vector3 previous = center + top;
    for (int i = 1; i <= Segments; ++i) {
        // Each point is turned from the top, not from the point before, so rounding errors do not
        // add up around the circle.
        const stage::Vector3 next = center + Turned(SegmentDegrees * static_cast<float>(i), top);
        DrawLine(previous, next, color, time);
        previous = next;
    }
}

void MorDebug::DrawRect(stage::Vector3 center, stage::Vector2 size, stage::Color color,
                        float time) {
    // The size is the full extent: 4 by 2 puts the corners 2 to each side of the center and 1
    // above and below.
    const float halfWidth = size.x * 0.5f;
    const float halfHeight = size.y * 0.5f;
    const stage::Vector3 topLeft = center + stage::Vector3(-halfWidth, halfHeight, 0.0f);
    const stage::Vector3 topRight = center + stage::Vector3(halfWidth, halfHeight, 0.0f);
    const stage::Vector3 bottomRight = center + stage::Vector3(halfWidth, -halfHeight, 0.0f);
    const stage::Vector3 bottomLeft = center + stage::Vector3(-halfWidth, -halfHeight, 0.0f);
    DrawLine(topLeft, topRight, color, time);
    DrawLine(topRight, bottomRight, color, time);
    DrawLine(bottomRight, bottomLeft, color, time);
    DrawLine(bottomLeft, topLeft, color, time);
}

void MorDebug::DrawCross(stage::Vector3 center, float radius, stage::Color color, float time) {
    // Each pass draws one diagonal through the center, 2 * radius long, so the radius reaches to
    // the tips of the arms.
    for (const float degrees : {45.0f, -45.0f}) {
        DrawLine(center + Turned(degrees, stage::Vector3::up() * radius),
                 center + Turned(degrees, stage::Vector3::down() * radius), color, time);
    }
}

void MorDebug::DrawPath(std::span<const stage::Vector3> path, stage::Color color, float time) {
    DrawPoints(path, color, time, false);
}
void MorDebug::DrawPath(std::span<const stage::Vector2> path, stage::Color color, float time) {
    DrawPoints(path, color, time, false);
}
void MorDebug::DrawPathLoop(std::span<const stage::Vector3> path, stage::Color color, float time) {
    DrawPoints(path, color, time, true);
}
void MorDebug::DrawPathLoop(std::span<const stage::Vector2> path, stage::Color color, float time) {
    DrawPoints(path, color, time, true);
}

}  // namespace Morva
