/*
 * Loads a skin's fields and hands out its dude types, logging an empty list both at load and at
 * each request.
 */
#include "progression/DudeSkin.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"

void DudeSkin::Fields(stage::FieldVisitor& f) {
    f("skinId", skinId);
    f("characterPreview", characterPreview);
    f("dudeTypes", dudeTypes);
}

void DudeSkin::OnLoaded() {
    if (dudeTypes.empty()) {
        stage::Log::Error("Skin " + name() + " ('" + skinId + "') has no dude types");
    }
}

std::shared_ptr<DudeType> DudeSkin::RandomDudeType() {
    if (dudeTypes.empty()) {
        stage::Log::Error("Skin '" + skinId + "' has no dude types to hand out");
        return nullptr;
    }
    // The list has at least one entry here; lastIdx carries the previous pick between calls.
    return NextDudeType(dudeTypes, lastIdx);
}
