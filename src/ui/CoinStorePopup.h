#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Text.h"

// Shows the coin balance and, when it rises, counts up to it in about a second; a falling
// balance shows at once.
class CoinStorePopup : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;
    void Update() override;

    static constexpr double CountDuration = 1.0;  // seconds, whatever the count's length

    // Counts from `nOldCoinNumber` up to `newCoinNumber` in CountDuration, then shows
    // `newCoinNumber`.
    stage::Sequence UpdateCoinNumber(std::int64_t nOldCoinNumber, std::int64_t newCoinNumber);

    stage::Ref<stage::Text> coinNumberText;

private:
    void Show(std::int64_t coins);

    // Run-time state.
    std::int64_t nCoins_ = 0;                 // the count shown, or being counted to
    stage::SequenceHandle updateCoinNumber_;  // the running count
};
