/*
 * Stores a target moment as text and compares it with the clock only when asked, so no countdown
 * runs in between.
 */
#include "framework/MorTimer.h"

#include "framework/MorDataManager.h"
#include "framework/MorDateText.h"
#include "platform/core/Log.h"

namespace Morva {

void MorTimer::SetupTimer(const std::string& key, MorDateTime date) {
    MorDataManager::SetString(key, MorDateText::GeneralDateTime(date));
    MorDataManager::Save();
}

std::chrono::milliseconds MorTimer::GetRemainingTime(const std::string& key) {
    const std::string text = MorDataManager::GetString(key, "");
    if (text.empty()) {
        // Zero also comes back for unreadable text, so callers cannot tell these cases from a
        // timer ending right now.
        return std::chrono::milliseconds{0};
    }
    const auto target = MorDateText::ParseGeneralDateTime(text);
    if (!target) {
        stage::Log::Error("The timer \"" + key + "\" holds \"" + text +
                          "\", which is not a date and time; no time is left on it");
        return std::chrono::milliseconds{0};
    }
    return *target - MorClock::Now();
}

}  // namespace Morva
