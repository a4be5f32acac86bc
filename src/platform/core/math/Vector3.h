/*
 * Extends the 2D vector type with z, keeping its tolerances and its habit of returning new values.
 * Angle measures the size of a turn, and SignedAngle adds a direction by comparing the cross
 * product with an axis. Vector2 values enter through an explicit constructor and leave through xy,
 * which drops z.
 */
#pragma once

#include <cmath>

#include "platform/core/math/Mathf.h"
#include "platform/core/math/Vector2.h"

namespace stage {

// A 3D vector; the game lives in the x-y plane and uses z for depth and rotation axes. Same rules
// as Vector2.
struct Vector3 {
    static constexpr float kEpsilon = 0.00001f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // z may be left out, which puts the point at depth 0.
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f)
        : x(xValue), y(yValue), z(zValue) {}
    // Explicit, so a Vector2 does not turn into a Vector3 unnoticed in a call or an assignment.
    constexpr explicit Vector3(Vector2 v, float zValue = 0.0f) : x(v.x), y(v.y), z(zValue) {}

    constexpr Vector2 xy() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        const float length = magnitude();
        // (2, 3, 6) has length 7 and is divided by it; at 1e-5 or below the result is zero instead
        // of a huge or NaN vector.
        return length > kEpsilon ? Vector3(x / length, y / length, z / length) : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

    // Closer than 1e-5; use Equals for exact comparison.
    constexpr bool operator==(Vector3 o) const {
        const Vector3 d = *this - o;
        // Both sides are squared to avoid a root. z counts as well, so two points at the same x
        // and y but different depths are unequal.
        return d.sqrMagnitude() < kEpsilon * kEpsilon;
    }
    constexpr bool operator!=(Vector3 o) const { return !(*this == o); }
    constexpr bool Equals(Vector3 o) const { return x == o.x && y == o.y && z == o.z; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // Order matters: right() with up() gives forward(), while up() with right() gives back().
        // Parallel vectors give zero.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        // Clamping t keeps the result between a and b; use LerpUnclamped to overshoot.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 delta = target - current;
        const float sqrDistance = delta.sqrMagnitude();
        // Returning the target itself avoids both a division by zero and a last step that
        // overshoots. A negative step skips the second test and moves away.
        if (sqrDistance == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        // From the origin towards (0, 0, 10) with step 4 this gives (0, 0, 4).
        return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float sqrLength = v.sqrMagnitude();
        if (sqrLength <= maxLength * maxLength) {
            return v;
        }
        // (2, 3, 6) limited to 3.5 is divided by its length 7 and becomes (1, 1.5, 3).
        return v / std::sqrt(sqrLength) * maxLength;
    }
    // Unsigned angle in degrees, 0 to 180; the order of the arguments does not matter.
    static float Angle(Vector3 from, Vector3 to) {
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) {
            return 0.0f;
        }
        // Keeps rounding from taking the cosine outside the range acos accepts.
        const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(dot) * Mathf::Rad2Deg;
    }
    // Signed angle in degrees about `axis`.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // The axis decides only the sign: right() to up() is +90 about forward() and -90 about
        // back(). The size stays the full angle between the vectors, not one projected onto the
        // plane across the axis.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
};

}  // namespace stage
