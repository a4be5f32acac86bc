/*
 * Reads the window's two buttons by name, neither marked as required.
 */
#include "ui/RewardedBooster.h"

#include "platform/core/FieldVisitor.h"

void RewardedBooster::Fields(stage::FieldVisitor& f) {
    f("closeButton", closeButton);
    f("rewardedButton", rewardedButton);
}
