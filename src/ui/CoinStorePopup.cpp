/*
 * Polls the stored balance every frame and turns a change into one counting sequence. nCoins_
 * holds the count's target, not the number on screen, so Update sees each change once, while
 * UpdateCoinNumber works out what to show.
 */
#include "ui/CoinStorePopup.h"

#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Time.h"
#include "progression/CurrencyManager.h"

void CoinStorePopup::Fields(stage::FieldVisitor& f) {
    f("coinNumberText", coinNumberText);
}

void CoinStorePopup::Awake() {
    nCoins_ = CurrencyManager::CoinNumber();
    Show(nCoins_);
}

void CoinStorePopup::Update() {
    const std::int64_t balance = CurrencyManager::CoinNumber();
    if (balance == nCoins_) {
        return;
    }
    // Two counts would write to the same text, so the old one stops first. The new one starts at
    // the old target: with 100 to 200 under way, a balance of 250 counts from 200.
    if (updateCoinNumber_) {
        StopSequence(updateCoinNumber_);
    }
    updateCoinNumber_ = StartSequence(UpdateCoinNumber(nCoins_, balance));
    nCoins_ = balance;
}

stage::Sequence CoinStorePopup::UpdateCoinNumber(std::int64_t nOldCoinNumber,
                                                 std::int64_t newCoinNumber) {
    // By time, not a value per frame: a count of any length ends within its second, showing the
    // value the time has reached each frame.
    if (newCoinNumber > nOldCoinNumber) {
        const double span = static_cast<double>(newCoinNumber - nOldCoinNumber);
        const double start = stage::Time::timeAsDouble();
        for (double elapsed = 0.0; elapsed < CountDuration;
             elapsed = stage::Time::timeAsDouble() - start) {
            Show(nOldCoinNumber + static_cast<std::int64_t>(span * elapsed / CountDuration));
            co_await stage::NextFrame{};
        }
    }
    Show(newCoinNumber);
}

void CoinStorePopup::Show(std::int64_t coins) {
    if (coinNumberText) {
        coinNumberText->SetText(std::to_string(coins));
    }
}
