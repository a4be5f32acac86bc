/*
 * Ties a level's scene name and number to their data-file keys.
 */
#include "progression/LevelData.h"

#include "platform/core/FieldVisitor.h"

void LevelData::Fields(stage::FieldVisitor& f) {
    f("sceneName", sceneName);
    f("order", order);
}
