#include "ui/CoinStorePopup.h"

#include <string>

#include "platform/core/FieldVisitor.h"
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
    if (updateCoinNumber_) {
        StopSequence(updateCoinNumber_);
    }
    updateCoinNumber_ = StartSequence(UpdateCoinNumber(nCoins_, balance));
    nCoins_ = balance;
}

stage::Sequence CoinStorePopup::UpdateCoinNumber(std::int64_t nOldCoinNumber,
                                                 std::int64_t newCoinNumber) {
    if (newCoinNumber > nOldCoinNumber) {
        const float wait = 1.0f / static_cast<float>(newCoinNumber - nOldCoinNumber);
        for (std::int64_t i = nOldCoinNumber; i < newCoinNumber; ++i) {
            Show(i);
            co_await stage::WaitSeconds{wait};
        }
    }
    Show(newCoinNumber);
}

void CoinStorePopup::Show(std::int64_t coins) {
    if (coinNumberText) {
        coinNumberText->SetText(std::to_string(coins));
    }
}
