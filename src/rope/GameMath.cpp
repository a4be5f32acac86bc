#include "rope/GameMath.h"

#include "platform/core/math/Mathf.h"

using stage::Mathf;
using stage::Vector2;

namespace {

float Cross(Vector2 u, Vector2 v) {
    return u.x * v.y - u.y * v.x;
}

// "Below the smallest positive float" means exactly zero. Written as a plain comparison with zero,
// it gives the same answer on a processor that flushes denormals to zero, where that smallest
// float itself reads as zero.
bool IsNegativeOrZero(float d) {
    return d <= 0.0f;
}
bool IsPositiveOrZero(float d) {
    return d >= 0.0f;
}

}  // namespace

bool GameMath::IsDegenerateTriangle(Vector2 a, Vector2 b, Vector2 c) {
    return Mathf::Abs(c.x * (a.y - b.y) + a.x * (b.y - c.y) + b.x * (c.y - a.y)) < 1e-4f;
}

bool GameMath::DoesTriangleContains(Vector2 triangleA, Vector2 triangleB, Vector2 triangleC,
                                    Vector2 point) {
    if (IsDegenerateTriangle(triangleA, triangleB, triangleC)) {
        return false;
    }
    const float d1 = Cross(triangleB - triangleA, point - triangleA);
    const float d2 = Cross(triangleC - triangleB, point - triangleB);
    const float d3 = Cross(triangleA - triangleC, point - triangleC);
    if (IsNegativeOrZero(d1) && IsNegativeOrZero(d2) && IsNegativeOrZero(d3)) {
        return true;
    }
    return IsPositiveOrZero(d1) && IsPositiveOrZero(d2) && IsPositiveOrZero(d3);
}

float GameMath::AngleBetweenLineAndPoint(Vector2 lineStart, Vector2 lineEnd, Vector2 point) {
    // The engine's unsigned angle is exactly this rule: 0 below 1e-15, acos clamped, in degrees.
    return Vector2::Angle(lineEnd - lineStart, point - lineStart);
}

Vector2 GameMath::GetNormal(Vector2 lineP1, Vector2 lineP2, Vector2 sideP) {
    const Vector2 d = lineP2 - lineP1;
    const bool sideIsRight = d.y * (sideP.x - lineP1.x) - d.x * (sideP.y - lineP1.y) >= 0.0f;
    const Vector2 normal = sideIsRight ? Vector2(-d.y, d.x) : Vector2(d.y, -d.x);
    return normal.normalized();
}

Vector2 GameMath::FixNormal(Vector2 normal, Vector2 surfaceNormal) {
    return Vector2::Dot(normal, surfaceNormal) < 0.0f ? -normal : normal;
}
