#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ScriptableObject.h"
#include "progression/LevelData.h"

// The levels in the order of play. In a file the levels are named by their data assets:
//
//   {"type": "LevelListData", "levelType": 0, "levels": ["levels/Level0", "levels/Level1"]}
//
// ("type" names the asset type, so the list's own type is authored as "levelType"). A level
// asset that cannot be loaded is logged and left out, so the rest of the list still plays; a
// level whose scene does not exist is logged and kept.
class LevelListData : public stage::ScriptableObject {
public:
    enum class Type : std::int32_t { Skyrun = 0 };

    void Fields(stage::FieldVisitor& f) override;
    void OnLoaded() override;

    Type LevelType() const { return type; }
    const std::vector<std::shared_ptr<LevelData>>& Levels() const { return levels; }
    // The save-store key of this list's stars: the list type's number as text ("0").
    std::string SerializationId() const;

    // Sets every level's order to its index in the list.
    void UpdateLevelNo();

    std::vector<std::shared_ptr<LevelData>> levels;
    Type type = Type::Skyrun;

private:
    std::vector<std::string> levelNames_;  // as authored, resolved into `levels` once loaded
};
