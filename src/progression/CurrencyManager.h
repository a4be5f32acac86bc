#pragma once

#include <cstdint>

// The two counters of the economy, kept in the save store; setting one does not save. Neither is
// ever negative: a tampered negative count reads as 0, and adding stops at the largest count.
class CurrencyManager {
public:
    static constexpr std::int64_t StarChestStarNumber = 15;  // stars that fill one star chest

    // Coin balance: "coin", default 0.
    static std::int64_t CoinNumber();
    static void SetCoinNumber(std::int64_t coins);
    static void AddCoins(std::int64_t coins);
    // Stars toward the next chest: "star", default 0.
    static std::int64_t StarNumber();
    static void SetStarNumber(std::int64_t stars);
    static void AddStars(std::int64_t stars);
};
