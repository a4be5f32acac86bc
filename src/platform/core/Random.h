#pragma once

#include <cstdint>

#include "platform/core/math/Vector2.h"

namespace stage {

// The one global random generator. Seed it (the command line's --seed) and every run that gets
// the same input draws the same numbers.
class Random {
public:
    static void InitState(uint32_t seed);
    static uint32_t Seed();

    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max); min when max <= min.
    static int Range(int min, int max);
    static Vector2 insideUnitCircle();
};

}  // namespace stage
