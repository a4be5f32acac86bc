#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ScriptableObject.h"
#include "platform/render/Sprite.h"
#include "progression/DudeType.h"

// A set of looks for the dudes. Each new dude takes one of the skin's dude types, never the same
// one twice in a row; the last one handed out is remembered in the skin itself, so the rule holds
// across every dude made from it while the game runs.
class DudeSkin : public stage::ScriptableObject {
public:
    void Fields(stage::FieldVisitor& f) override;
    void OnLoaded() override;

    // Null, with a logged error, when the skin has no dude types.
    std::shared_ptr<DudeType> RandomDudeType();

    std::string skinId;                                // stored in the save
    stage::Sprite characterPreview;                    // the skin's picture in the popups
    std::vector<std::shared_ptr<DudeType>> dudeTypes;  // at least one

    // Run-time state
    std::int32_t lastIdx = -1;  // index of the dude type handed out last
};
