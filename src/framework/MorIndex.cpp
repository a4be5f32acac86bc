/*
 * Formats an index as text, x first, through std::to_string.
 */
#include "framework/MorIndex.h"

namespace Morva {

std::string MorIndex::ToString() const {
    return "RC: " + std::to_string(x) + "," + std::to_string(y);
}

}  // namespace Morva
