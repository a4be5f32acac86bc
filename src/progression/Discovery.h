#pragma once

#include <string>

#include "platform/core/ScriptableObject.h"
#include "platform/render/Sprite.h"

// One of the hidden things placed in the levels, found once and kept in the collection.
class Discovery : public stage::ScriptableObject {
public:
    void Fields(stage::FieldVisitor& f) override;

    std::string id;               // stored in the save
    stage::Sprite previewSprite;  // its picture in the discoveries popup
};
