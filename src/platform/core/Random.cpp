/*
 * Draws from one shared Mersenne Twister, so results depend on the seed and on the order of calls
 * across the program. Float ranges and circle points build on value(); integer ranges use the
 * engine directly.
 */
#include "platform/core/Random.h"

#include <cmath>
#include <random>

namespace stage {
namespace {

struct Generator {
    uint32_t seed = 5489u;
    std::mt19937 engine{5489u};
};

Generator& State() {
    static Generator generator;
    return generator;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    State().seed = seed;
    State().engine.seed(seed);
}

uint32_t Random::Seed() {
    return State().seed;
}

// 24 random bits over 2^24 - 1: every float step in [0, 1], and 1 itself.
float Random::value() {
    const uint32_t bits = static_cast<uint32_t>(State().engine()) >> 8;
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widened first, as max - min can overflow an int: from -2147483648 to 2147483647 it is
    // 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    const uint64_t draw = (static_cast<uint64_t>(State().engine()) << 32) | State().engine();
    return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

Vector2 Random::insideUnitCircle() {
    const float angle = value() * 2.0f * Mathf::PI;
    // The square root spreads points evenly by area: the inner half of the radius holds a quarter
    // of the disc, and is hit when value() is below 0.25.
    const float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace stage
