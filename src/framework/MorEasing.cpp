/*
 * Computes easing curves and blends values along them. The power curves are thin wrappers over
 * three templates that share one repeated product, the bounce curves are all derived from
 * BounceOut, and the elastic ones scale a sine by a power of two. GetEasingFunction turns an Ease
 * number into a callable through a fixed table, and the Interpolate overloads pass a callable to
 * one shared blend. Nothing here keeps state between calls.
 */
#include "framework/MorEasing.h"

#include <array>
#include <cmath>

namespace Morva {
namespace {

constexpr float TwoPi = 6.2831855f;  // 2 pi in single precision
constexpr float ElasticPeriod = 0.4f;
constexpr float ElasticShift = 0.1f;  // a quarter period: the curves meet 0 and 1 at the ends
// 2.75 squared, so the first parabola of BounceOut reaches exactly 1 at k = 1 / 2.75, where the
// next one takes over.
constexpr float BounceFactor = 7.5625f;

// t to the power N as N - 1 products, left to right, so every curve rounds the same way.
template <int N>
float Power(float t) {
    float value = t;
    for (int i = 1; i < N; ++i) {
        value *= t;
    }
    return value;
}

template <int N>
float SmoothStart(float t) {
    return Power<N>(t);
}

// SmoothStart turned by half a turn: fast at first, slow at the end. With N = 2, 0.25 gives 1 -
// 0.75 * 0.75 = 0.4375.
template <int N>
float SmoothStop(float t) {
    return 1.0f - Power<N>(1.0f - t);
}

// Joins a half-size start curve to a half-size stop curve at t = 0.5, where both give 0.5. With N
// = 2, 0.25 gives 0.5 * 0.25 = 0.125 and 0.75 gives 0.875.
template <int N>
float SmoothStartStop(float t) {
    const float u = 2.0f * t;
    if (u < 1.0f) {
        return 0.5f * Power<N>(u);
    }
    // Runs from 1 down to 0 over the second half, the distance left to the end.
    const float v = 1.0f - (u - 1.0f);
    return 0.5f * (1.0f - Power<N>(v)) + 0.5f;
}

using Curve = float (*)(float);

// Indexed by the Ease number.
constexpr std::array<Curve, 22> Curves{
    MorEasing::Linear,
    MorEasing::SmoothStart2,
    MorEasing::SmoothStart3,
    MorEasing::SmoothStart4,
    MorEasing::SmoothStart5,
    MorEasing::SmoothStart6,
    MorEasing::SmoothStop2,
    MorEasing::SmoothStop3,
    MorEasing::SmoothStop4,
    MorEasing::SmoothStop5,
    MorEasing::SmoothStop6,
    MorEasing::SmoothStart2Stop2,
    MorEasing::SmoothStart3Stop3,
    MorEasing::SmoothStart4Stop4,
    MorEasing::SmoothStart5Stop5,
    MorEasing::SmoothStart6Stop6,
    MorEasing::BounceIn,
    MorEasing::BounceOut,
    MorEasing::BounceInOut,
    MorEasing::ElasticIn,
    MorEasing::ElasticOut,
    MorEasing::ElasticInOut,
};

// f must not be empty, since calling an empty std::function throws. A curve value outside 0 to 1
// carries the result past start or end, as the elastic curves do.
template <typename T>
T Blend(T start, T end, float nTime, const MorEasing::Function& f) {
    return start + (end - start) * f(nTime);
}

}  // namespace

float MorEasing::Linear(float normalizedTime) {
    return normalizedTime;
}
float MorEasing::SmoothStart2(float normalizedTime) {
    return SmoothStart<2>(normalizedTime);
}
float MorEasing::SmoothStart3(float normalizedTime) {
    return SmoothStart<3>(normalizedTime);
}
float MorEasing::SmoothStart4(float normalizedTime) {
    return SmoothStart<4>(normalizedTime);
}
float MorEasing::SmoothStart5(float normalizedTime) {
    return SmoothStart<5>(normalizedTime);
}
float MorEasing::SmoothStart6(float normalizedTime) {
    return SmoothStart<6>(normalizedTime);
}
float MorEasing::SmoothStop2(float normalizedTime) {
    return SmoothStop<2>(normalizedTime);
}
float MorEasing::SmoothStop3(float normalizedTime) {
    return SmoothStop<3>(normalizedTime);
}
float MorEasing::SmoothStop4(float normalizedTime) {
    return SmoothStop<4>(normalizedTime);
}
float MorEasing::SmoothStop5(float normalizedTime) {
    return SmoothStop<5>(normalizedTime);
}
float MorEasing::SmoothStop6(float normalizedTime) {
    return SmoothStop<6>(normalizedTime);
}
float MorEasing::SmoothStart2Stop2(float normalizedTime) {
    return SmoothStartStop<2>(normalizedTime);
}
float MorEasing::SmoothStart3Stop3(float normalizedTime) {
    return SmoothStartStop<3>(normalizedTime);
}
float MorEasing::SmoothStart4Stop4(float normalizedTime) {
    return SmoothStartStop<4>(normalizedTime);
}
float MorEasing::SmoothStart5Stop5(float normalizedTime) {
    return SmoothStartStop<5>(normalizedTime);
}
float MorEasing::SmoothStart6Stop6(float normalizedTime) {
    return SmoothStartStop<6>(normalizedTime);
}

float MorEasing::BounceIn(float k) {
    return 1.0f - BounceOut(1.0f - k);
}

// Four parabolas, each bounce lower than the last.
float MorEasing::BounceOut(float k) {
    if (k < 0.36363637f) {  // 1 / 2.75
        return BounceFactor * k * k;
    }
    // Each later parabola is centred on its low point and returns to 1 at both borders, so the
    // pieces join. Here the low point is 0.75, and at k = 2 / 2.75 the value is 7.5625 * (0.5 /
    // 2.75)^2 + 0.75 = 1.
    if (k < 0.72727275f) {                // 2 / 2.75
        const float d = k - 0.54545456f;  // 1.5 / 2.75
        return BounceFactor * d * d + 0.75f;
    }
    if (k < 0.90909094f) {               // 2.5 / 2.75
        const float d = k - 0.8181818f;  // 2.25 / 2.75
        return BounceFactor * d * d + 0.9375f;
    }
    const float d = k - 0.95454544f;  // 2.625 / 2.75
    return BounceFactor * d * d + 0.984375f;
}

// BounceIn squeezed into the first half and BounceOut into the second, meeting at 0.5. For k =
// 0.25, BounceOut(0.5) is about 0.7656, giving about 0.117.
float MorEasing::BounceInOut(float k) {
    if (k < 0.5f) {
        return 0.5f * (1.0f - BounceOut(1.0f - 2.0f * k));
    }
    return 0.5f * BounceOut(2.0f * k - 1.0f) + 0.5f;
}

// The formula alone would give -2^-10 at k = 0, so the start is returned exactly.
float MorEasing::ElasticIn(float k) {
    if (k == 0.0f) {
        return 0.0f;
    }
    if (k == 1.0f) {
        return 1.0f;
    }
    return std::pow(2.0f, 10.0f * (k - 1.0f)) *
           std::sin(((k - 1.0f) - ElasticShift) * (-TwoPi) / ElasticPeriod);
}

// Here the far end needs the exact case: the formula gives 1 + 2^-10 at k = 1.
float MorEasing::ElasticOut(float k) {
    if (k == 0.0f) {
        return 0.0f;
    }
    if (k == 1.0f) {
        return 1.0f;
    }
    return std::pow(2.0f, -10.0f * k) * std::sin((k - ElasticShift) * TwoPi / ElasticPeriod) + 1.0f;
}

// No exact cases at the ends: it starts at -2^-11 and ends at 1 + 2^-11.
float MorEasing::ElasticInOut(float k) {
    // Time rescaled to -1 to 1. At u = 0 the sine is -1, so both branches give 0.5 and the halves
    // meet.
    const float u = 2.0f * k - 1.0f;
    const float a = (u - ElasticShift) * TwoPi / ElasticPeriod;
    if (2.0f * k < 1.0f) {
        return -0.5f * std::pow(2.0f, 10.0f * u) * std::sin(a);
    }
    return 0.5f * std::pow(2.0f, -10.0f * u) * std::sin(a) + 1.0f;
}

MorEasing::Function MorEasing::GetEasingFunction(Ease ease) {
    const auto index = static_cast<std::int32_t>(ease);
    // The table is read by position, so a new Ease number needs its entry at the same index. The
    // signed type lets negative numbers be caught here too.
    if (index < 0 || index >= static_cast<std::int32_t>(Curves.size())) {
        return {};
    }
    return Function(Curves[static_cast<std::size_t>(index)]);
}

float MorEasing::Interpolate(float start, float end, float nTime, const Function& f) {
    return Blend(start, end, nTime, f);
}

stage::Vector2 MorEasing::Interpolate(stage::Vector2 start, stage::Vector2 end, float nTime,
                                      const Function& f) {
    return Blend(start, end, nTime, f);
}

stage::Vector3 MorEasing::Interpolate(stage::Vector3 start, stage::Vector3 end, float nTime,
                                      const Function& f) {
    return Blend(start, end, nTime, f);
}

}  // namespace Morva
