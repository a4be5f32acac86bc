/*
 * Builds rotations from angles, reads angles back, blends between rotations and turns vectors. The
 * formulas assume unit quaternions, so the blends end in Normalize. Since q and -q are the same
 * rotation, Angle and the blends also take care of the sign of the dot product.
 */
#include "platform/core/math/Quaternion.h"

#include <cmath>

namespace stage {
namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and the step below lifts it to 330.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative value plus 360 rounds to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    const float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    const float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    const Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    // The rightmost factor acts first, which gives the order z, x, y. Swapping factors changes the
    // result.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

// Reads the z-x-y angles back from the rotation matrix; at the poles (x = +-90) z is 0.
Vector3 Quaternion::eulerAngles() const {
    const float r12 = 2.0f * (y * z - w * x);
    // Sine of the x angle. Rounding can push it just past 1, where asin would return NaN, hence
    // the clamp.
    const float sinX = Mathf::Clamp(-r12, -1.0f, 1.0f);
    float ex;
    float ey;
    float ez;
    // Near the poles y and z turn about the same axis and cannot be told apart, so the whole turn
    // is given to y.
    if (std::fabs(sinX) > 0.9999995f) {
        ex = std::asin(sinX);
        const float r20 = 2.0f * (x * z - w * y);
        const float r00 = 1.0f - 2.0f * (y * y + z * z);
        ey = std::atan2(-r20, r00);
        ez = 0.0f;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg),
            Wrap360(ez * Mathf::Rad2Deg)};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, and the cap keeps acos in its domain. The dot
    // product is the cosine of half the angle, hence the doubling below: 0.7071 gives 90 degrees.
    const float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float length = std::sqrt(Dot(q, q));
    // A zero quaternion has no direction, so identity is returned in place of a division by zero.
    if (length <= 0.0f) {  // below the smallest positive float, also where denormals flush
        return identity();
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa;
    float wb;
    // For nearly equal rotations the sine approaches zero and the division loses precision, so
    // plain linear weights are used.
    if (cosine > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    return Normalize(
        {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Flips b for the shorter way, as the spherical blend does, but weights linearly, so the
    // turning speed varies along the way.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Normalize({a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
                      a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero below. Otherwise, 90 degrees apart with a limit of 30 gives a t of
    // one third, and the cap at 1 prevents overshoot.
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w (q x v) + 2 q x (q x v)
    const Vector3 q(x, y, z);
    // Shared by both remaining terms. Turning (1, 0, 0) by 90 degrees about z makes t (0, 1.414,
    // 0); the terms add (0, 1, 0) and (-1, 0, 0), giving (0, 1, 0).
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

}  // namespace stage
