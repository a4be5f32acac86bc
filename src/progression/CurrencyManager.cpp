/*
 * Keeps the coin and star counts as 64-bit integers in the save store, held at 0 or above on both
 * reading and writing. Adding reads the count, sums it in AddToCount and stores the result through
 * the setter.
 */
#include "progression/CurrencyManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "framework/MorDataManager.h"

namespace {

const std::string CoinKey = "coin";
const std::string StarKey = "star";

std::int64_t CountOf(const std::string& key) {
    return std::max<std::int64_t>(0, Morva::MorDataManager::GetLong(key, 0));
}

// A count plus `amount`, kept between 0 and the largest count rather than overflowing.
std::int64_t AddToCount(std::int64_t count, std::int64_t amount) {
    std::int64_t sum = 0;
    // Signed overflow is undefined in C++, so the builtin detects it instead. The largest count
    // plus 1 stays at the largest count.
    if (__builtin_add_overflow(count, amount, &sum)) {
        return amount > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    }
    // A negative amount takes away but stops at zero: 5 plus -8 gives 0.
    return std::max<std::int64_t>(0, sum);
}

}  // namespace

std::int64_t CurrencyManager::CoinNumber() {
    return CountOf(CoinKey);
}

void CurrencyManager::SetCoinNumber(std::int64_t coins) {
    Morva::MorDataManager::SetLong(CoinKey, std::max<std::int64_t>(0, coins));
}

void CurrencyManager::AddCoins(std::int64_t coins) {
    SetCoinNumber(AddToCount(CoinNumber(), coins));
}

std::int64_t CurrencyManager::StarNumber() {
    return CountOf(StarKey);
}

void CurrencyManager::SetStarNumber(std::int64_t stars) {
    Morva::MorDataManager::SetLong(StarKey, std::max<std::int64_t>(0, stars));
}

void CurrencyManager::AddStars(std::int64_t stars) {
    SetStarNumber(AddToCount(StarNumber(), stars));
}
