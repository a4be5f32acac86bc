#pragma once

#include <cmath>
#include <utility>

#include "framework/MorEasing.h"
#include "platform/core/math/Mathf.h"

namespace Morva {

// Blends a start value into an end value along one easing curve: forwards, backwards, or back
// and forth. T is a float or a vector with + - and * by a float.
template <typename T>
class MorInterpolator {
public:
    T start;
    T end;
    MorEasing::Function easing;

    MorInterpolator(T startValue, T endValue, MorEasing::Function easingFunction)
        : start(startValue), end(endValue), easing(std::move(easingFunction)) {}

    T Interpolate(float nTime) const { return MorEasing::Interpolate(start, end, nTime, easing); }
    T InterpolateReverse(float nTime) const {
        return MorEasing::Interpolate(end, start, nTime, easing);
    }

    // Over a free-running time: start to end during even units of time, end back to start during
    // odd ones, the curve applied afresh in each direction. At an odd whole time the value is at
    // its peak, the end value: the bumps and flashes that run over 2n peak at half time.
    T InterpolatePingPong(float time) const {
        const float phase = stage::Mathf::Clamp(time - std::floor(time * 0.5f) * 2.0f, 0.0f, 2.0f);
        if (phase == 1.0f) {
            return end;
        }
        const float local = stage::Mathf::Clamp(time - std::floor(time), 0.0f, 1.0f);
        return phase > 1.0f ? InterpolateReverse(local) : Interpolate(local);
    }

    // For a repeating loop that passes its normalized time and the number of finished rounds.
    T InterpolatePingPong(float nTime, int loopCounter) const {
        return loopCounter % 2 != 0 ? InterpolateReverse(nTime) : Interpolate(nTime);
    }
};

using MorInterpolation = MorInterpolator<float>;

}  // namespace Morva
