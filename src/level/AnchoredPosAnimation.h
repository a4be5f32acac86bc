#pragma once

#include "framework/MorEasing.h"
#include "platform/core/Component.h"
#include "platform/core/math/Vector2.h"

// Moves a screen element by `movement` and back, over and over, resting `waitBetween` seconds
// before every move: a pointer that nudges towards what it shows.
class AnchoredPosAnimation final : public stage::Component {
public:
    void Fields(stage::FieldVisitor& fields) override;
    void Start() override;

    // Authored.
    stage::Vector2 movement;
    Morva::MorEasing::Ease easing = Morva::MorEasing::Ease::Linear;
    float duration = 0.5f;     // seconds per move
    float waitBetween = 0.5f;  // seconds of rest before each move

private:
    stage::Sequence Nudge();
};
