#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "framework/MorClock.h"

namespace Morva {

// The text forms of the dates the framework keeps, read back by the same rule that wrote them:
// the long date "Tuesday, 11 June 2024" and the general date and time "06/11/2024 15:30:00".
class MorDateText {
public:
    static std::string LongDate(std::chrono::local_days day);
    static std::optional<std::chrono::local_days> ParseLongDate(std::string_view text);

    // Whole seconds; anything below is dropped.
    static std::string GeneralDateTime(MorDateTime moment);
    static std::optional<MorDateTime> ParseGeneralDateTime(std::string_view text);
};

}  // namespace Morva
