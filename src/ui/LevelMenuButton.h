#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One level of the level menu: its number and earned stars when reached, a lock otherwise.
class LevelMenuButton : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;

    // Shows level `levelNo` (counted from 0, as on every screen) with `starNumber` stars; a locked
    // level shows the lock and no number.
    void Setup(int levelNo, bool unlocked, int starNumber);

    stage::Ref<stage::Button> button;
    stage::Ref<stage::Image> buttonIcon;
    stage::Sprite unlockedButtonImage;
    stage::Sprite lockedButtonImage;
    stage::Ref<stage::Text> levelNoText;
    std::vector<stage::Ref<stage::Object>> stars;  // one per star place, normally three
};
