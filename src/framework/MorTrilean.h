#pragma once

#include <cstdint>

namespace Morva {

// A truth value that may also be unknown.
enum class MorTrilean : std::int32_t {
    True = 1,
    False = -1,
    None = 0,
};

}  // namespace Morva
