#include "ui/LevelMenuButton.h"

#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"

void LevelMenuButton::Fields(stage::FieldVisitor& f) {
    f("button", button);
    f("buttonIcon", buttonIcon);
    f("unlockedButtonImage", unlockedButtonImage);
    f("lockedButtonImage", lockedButtonImage);
    f("levelNoText", levelNoText);
    f("stars", stars);
}

void LevelMenuButton::Setup(int levelNo, bool unlocked, int starNumber) {
    if (buttonIcon) {
        buttonIcon->SetSprite(unlocked ? unlockedButtonImage : lockedButtonImage);
    }
    if (levelNoText) {
        levelNoText->object().SetActive(unlocked);
        levelNoText->SetText(std::to_string(levelNo));
    }
    for (size_t k = 0; k < stars.size(); ++k) {
        if (stars[k]) {
            stars[k]->SetActive(static_cast<int>(k) < starNumber);
        }
    }
}
