#pragma once

#include <vector>

#include "dudes/CheckPointSystem.h"
#include "dudes/DudePathFollowerSystem.h"
#include "dudes/DudeSendingSystem.h"
#include "obstacles/HazardSystems.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"
#include "rope/Player.h"

class DudeController;
class ToggleButton;

// Plays the level's part for the hazard testbeds (killers, arrows, lasers, toggles, fences, mines,
// land mines) with nobody at the controls: the rope runs straight from the start checkpoint to one
// of `hookPositions`, and the dudes are sent down it through the hazards in the level's step order.
// When a sending is over, the round starts again with new dudes at the start, the buttons and mines
// armed, and the rope on the next hook position.
class HazardTestbed : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void StartRound();

    // Authored.
    stage::Ref<Player> player;
    stage::Ref<DudeController> dudeController;
    std::vector<stage::Vector2> hookPositions;  // world, one per round in turn

    // Run-time state
    CheckPointSystem checkPointSystem;
    DudePathFollowerSystem dudePathFollowerSystem;
    DudeSendingSystem dudeSendingSystem;
    HazardSystems hazardSystems;
    std::vector<stage::Ref<ToggleButton>> toggleButtons;
    size_t round = 0;
    bool roundOver = false;
};
