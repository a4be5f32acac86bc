/*
 * Ties a booster kind's data members to their authored field names.
 */
#include "progression/BoosterType.h"

#include "platform/core/FieldVisitor.h"

void BoosterType::Fields(stage::FieldVisitor& f) {
    f("cardSprite", cardSprite);
    f("dudeEffectTemplate", dudeEffectTemplate);
    f("displayName", displayName);
}
