#pragma once

#include "platform/core/Component.h"

// Opens the level menu with the first `beatenLevels` levels won, three stars each, so the menu
// shows stars, the current level and locks as a player part-way through the game sees them.
class LevelMenuTestbed : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Start() override;

private:
    int beatenLevels = 12;  // authored
};
