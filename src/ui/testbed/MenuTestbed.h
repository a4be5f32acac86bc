#pragma once

#include <string>

#include "platform/core/Component.h"

// Opens a menu ("LevelMenu" or "MainMenu") with the first `beatenLevels` levels won, three stars
// each, as a player part-way through the game sees it.
class MenuTestbed : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Start() override;

private:
    int beatenLevels = 12;           // authored
    std::string menu = "LevelMenu";  // authored
};
