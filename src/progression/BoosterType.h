#pragma once

#include <string>

#include "platform/core/ScriptableObject.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"

// One kind of booster (double dude, shield, speed). Kinds are told apart by identity: each is
// loaded once and shared.
class BoosterType : public stage::ScriptableObject {
public:
    void Fields(stage::FieldVisitor& f) override;

    stage::Sprite cardSprite;            // the kind's card, on chest gifts and in the offer
    stage::Template dudeEffectTemplate;  // put on each dude the booster acts on
    std::string displayName;             // the kind's name on screen
};
