/*
 * Provides a colour value of four floats with named constants, byte conversion, blending and
 * per-channel arithmetic. Only ToByte and Lerp clamp; the other operations may leave the 0 to 1
 * range, and ToByte brings such results back when bytes are needed.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/math/Mathf.h"

namespace stage {

// A colour with float channels in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a default-made colour equals black() and not clear().
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional).
    static std::optional<Color> FromHex(std::string_view hex);
    static constexpr Color FromBytes(uint8_t red, uint8_t green, uint8_t blue,
                                     uint8_t alpha = 255) {
        // Dividing by 255 maps 255 to exactly 1; 51 becomes 0.2.
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    // Channel as a byte, rounded and clamped.
    static uint8_t ToByte(float channel) {
        // Clamping comes first so the result fits a byte: 1.2 gives 255 and -0.5 gives 0.
        return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
    }

    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // A t outside 0 to 1 extrapolates: from 0.2 to 0.6 at 1.5 gives about 0.8.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }

    // Alpha takes part like the other channels, so adding two opaque colours gives an alpha of 2.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Compares floats exactly, without a tolerance.
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace stage
