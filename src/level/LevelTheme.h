#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "ui/CustomTheme.h"

// The level's own look, put on when the level starts: the sky and its clouds, the rocks, the
// cabins and the counts over the decks take their colours and sprites from `theme`.
class LevelTheme : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Start() override;

    std::shared_ptr<CustomTheme> theme;  // authored
};
