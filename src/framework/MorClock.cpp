/*
 * Gives the local time to the millisecond, from the replacement function if one is set and
 * otherwise from the system clock.
 */
#include "framework/MorClock.h"

#include <ctime>
#include <utility>

namespace Morva {
namespace {

std::function<MorDateTime()>& Override() {
    static std::function<MorDateTime()> now;
    return now;
}

MorDateTime DeviceNow() {
    using namespace std::chrono;
    // Seconds and milliseconds come from this single reading, so they cannot fall on different
    // sides of a second.
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    const std::time_t seconds = duration_cast<std::chrono::seconds>(sinceEpoch).count();
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 mean January 2024.
    const local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    return day + hours{local.tm_hour} + minutes{local.tm_min} + std::chrono::seconds{local.tm_sec} +
           sinceEpoch % std::chrono::seconds{1};
}

}  // namespace

MorDateTime MorClock::Now() {
    return Override() ? Override()() : DeviceNow();
}

void MorClock::SetNow(std::function<MorDateTime()> now) {
    Override() = std::move(now);
}

}  // namespace Morva
