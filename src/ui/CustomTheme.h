#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ScriptableObject.h"
#include "platform/core/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "progression/DudeType.h"

// A level's look: its sky, rocks, cabins, rope and dudes. A level takes it through its
// LevelTheme; a sprite left unset keeps the look the level's templates bring.
class CustomTheme : public stage::ScriptableObject {
public:
    void Fields(stage::FieldVisitor& f) override;

    // The next dude type of the theme, never the same one twice in a row; null without any.
    std::shared_ptr<DudeType> RandomDudeType();

    stage::Sprite ropeCanMoveSprite;
    stage::Sprite ropeCanMoveAndSendSprite;
    stage::Sprite ropeStoppedSprite;
    stage::Sprite ropeIndicatorCanMoveSprite;
    stage::Sprite ropeIndicatorCanMoveAndSendSprite;
    stage::Sprite ropeIndicatorStoppedSprite;
    stage::Sprite checkPointSprite;       // Start and CheckPoint cabins
    stage::Sprite checkPointFinalSprite;  // the End cabin
    stage::Sprite backgroundSprite;       // far scenery behind the clouds
    // The rocks: main texture, "_Color" (its tint) and "_OutlineColor".
    std::shared_ptr<stage::Material> shapeMaterial;
    std::vector<std::shared_ptr<DudeType>> dudeTypes;
    stage::Color skyColor = stage::Color::FromBytes(0xBF, 0xE3, 0xF2);
    stage::Color cloudColor = stage::Color::FromBytes(0xFF, 0xFF, 0xFF, 0xCC);
    stage::Color countColor = stage::Color::FromBytes(0x3D, 0x3A, 0x4B);  // the decks' counts

    // Run-time state
    std::int32_t lastIdx = -1;  // index of the dude type handed out last
};
