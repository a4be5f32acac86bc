#pragma once

#include <cstdint>
#include <string>

#include "platform/core/ScriptableObject.h"

// One level of the game: the scene that holds its content and its number in the level list.
class LevelData : public stage::ScriptableObject {
public:
    void Fields(stage::FieldVisitor& f) override;

    std::int32_t LevelNo() const { return order; }
    const std::string& SceneName() const { return sceneName; }

    std::string sceneName;    // the level scene the scene flow loads
    std::int32_t order = -1;  // counted from 0; renumbered from the list at start-up
};
