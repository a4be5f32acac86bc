/*
 * Gathers stateless float helpers for rounding, clamping, blending and wrapping. The later ones
 * build on the earlier: blends on Clamp01, PingPong and DeltaAngle on Repeat.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace stage {

// Scalar helpers with the engine's conventions: degrees in fields, single precision throughout.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 57.29578f;
    // The smallest positive single-precision number.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Abs(float value) { return std::fabs(value); }
    // If either value is NaN the comparison is false and b is returned; Max does the same.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static float Sqrt(float value) { return std::sqrt(value); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Acos(float value) { return std::acos(value); }
    static float Pow(float value, float power) { return std::pow(value, power); }
    static float Floor(float value) { return std::floor(value); }
    // Rounds down for negatives too: -1.5 gives -2, where a plain cast would give -1.
    static int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    static int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
    static int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

    // Expects min <= max. NaN fails both comparisons and passes through unchanged.
    static float Clamp(float value, float min, float max) {
        if (value < min) {
            return min;
        }
        return value > max ? max : value;
    }
    static int Clamp(int value, int min, int max) {
        if (value < min) {
            return min;
        }
        return value > max ? max : value;
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float value) {
        // The test avoids dividing by zero when the range is empty. A reversed range works: from
        // 10 to 0, the value 2.5 gives 0.75.
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    static float MoveTowards(float current, float target, float maxDelta) {
        // Returns the target itself once within reach, so repeated steps land exactly and do not
        // overshoot. From 1 towards 5 by 1.5 gives 2.5; a negative maxDelta moves away.
        if (Abs(target - current) <= maxDelta) {
            return target;
        }
        return current + Sign(target - current) * maxDelta;
    }

    // Equal within a millionth of the larger magnitude, or within 8 times the smallest float.
    static bool Approximately(float a, float b) {
        // The fixed floor matters near zero, where the relative tolerance vanishes: without it 0
        // would not equal 0 under the strict comparison.
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // `t` wrapped into [0, length).
    static float Repeat(float t, float length) {
        // Flooring wraps negatives upward: -1 with length 3 gives 2. The clamp absorbs rounding
        // errors at the ends.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        // Folds a double-length cycle: with length 3, a t of 4 is one past the peak and gives 2.
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // The shortest difference between two angles in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target) {
        // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 the 340 becomes -20.
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) {
            delta -= 360.0f;
        }
        return delta;
    }
};

}  // namespace stage
