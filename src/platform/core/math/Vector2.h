/*
 * Gives 2D vectors as plain values: the operators and static helpers return new vectors, and only
 * the compound assignments and Normalize change the object itself. Lengths are compared squared
 * where possible, so a root is taken only when a real length or direction is needed.
 */
#pragma once

#include <cmath>

#include "platform/core/math/Mathf.h"

namespace stage {

// A 2D vector in world units. Vector rules live here and nowhere else: a vector of length 1e-5
// or less normalises to zero, angles from a vector shorter than 1e-15 (by the product of squared
// lengths) are 0, and == means closer than 1e-5.
struct Vector2 {
    static constexpr float kEpsilon = 0.00001f;
    // Angle compares this with the product of the two lengths, so two vectors of length 1e-8
    // (product 1e-16) count as having no direction.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        const float length = magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8); the length test also keeps a zero vector from
        // being divided by zero.
        return length > kEpsilon ? Vector2(x / length, y / length) : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

    // Closer than 1e-5; use Equals for exact comparison.
    constexpr bool operator==(Vector2 o) const {
        // Not transitive: 0 equals 0.8e-5 and 0.8e-5 equals 1.6e-5, yet 0 does not equal 1.6e-5.
        const float dx = x - o.x;
        const float dy = y - o.y;
        return dx * dx + dy * dy < kEpsilon * kEpsilon;
    }
    constexpr bool operator!=(Vector2 o) const { return !(*this == o); }
    constexpr bool Equals(Vector2 o) const { return x == o.x && y == o.y; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        // A t outside 0 to 1 runs past the ends: from 0 to 10, t = 1.5 gives 15.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 delta = target - current;
        const float sqrDistance = delta.sqrMagnitude();
        // A zero distance must return here, before the division below. The sign test matters
        // because squaring would hide a negative step, which moves away from the target.
        if (sqrDistance == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        // From (0, 0) towards (3, 4) with step 2: direction (0.6, 0.8), result (1.2, 1.6). A step
        // of 5 or more lands exactly on the target.
        return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float sqrLength = v.sqrMagnitude();
        // A zero vector leaves here, so the division below never sees length 0.
        if (sqrLength <= maxLength * maxLength) {
            return v;
        }
        return v / std::sqrt(sqrLength) * maxLength;
    }
    // Unsigned angle in degrees, 0 to 180.
    static float Angle(Vector2 from, Vector2 to) {
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) {
            return 0.0f;
        }
        // Rounding can push the cosine slightly past 1, where acos returns NaN.
        const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Signed angle in degrees from `from` to `to`, positive counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign comes from the z part of the cross product: (1, 0) to (0, 1) gives 1, so +90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
};

}  // namespace stage
