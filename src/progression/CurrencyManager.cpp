#include "progression/CurrencyManager.h"

#include <string>

#include "framework/MorDataManager.h"

namespace {
const std::string CoinKey = "coin";
const std::string StarKey = "star";
}  // namespace

std::int64_t CurrencyManager::CoinNumber() {
    return Morva::MorDataManager::GetLong(CoinKey, 0);
}

void CurrencyManager::SetCoinNumber(std::int64_t coins) {
    Morva::MorDataManager::SetLong(CoinKey, coins);
}

std::int64_t CurrencyManager::StarNumber() {
    return Morva::MorDataManager::GetLong(StarKey, 0);
}

void CurrencyManager::SetStarNumber(std::int64_t stars) {
    Morva::MorDataManager::SetLong(StarKey, stars);
}
