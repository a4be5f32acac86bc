/*
 * Loads the theme's look and hands out its dude types. RandomDudeType leaves the choice to
 * NextDudeType, giving it lastIdx so that one call can know the previous pick; lastIdx is run-time
 * state and so is not among the loaded fields.
 */
#include "ui/CustomTheme.h"

#include "platform/core/FieldVisitor.h"

void CustomTheme::Fields(stage::FieldVisitor& f) {
    f("ropeCanMoveSprite", ropeCanMoveSprite);
    f("ropeCanMoveAndSendSprite", ropeCanMoveAndSendSprite);
    f("ropeStoppedSprite", ropeStoppedSprite);
    f("ropeIndicatorCanMoveSprite", ropeIndicatorCanMoveSprite);
    f("ropeIndicatorCanMoveAndSendSprite", ropeIndicatorCanMoveAndSendSprite);
    f("ropeIndicatorStoppedSprite", ropeIndicatorStoppedSprite);
    f("checkPointSprite", checkPointSprite);
    f("checkPointFinalSprite", checkPointFinalSprite);
    f("backgroundSprite", backgroundSprite);
    f("shapeMaterial", shapeMaterial);
    f("dudeTypes", dudeTypes);
    f("skyColor", skyColor);
    f("cloudColor", cloudColor);
    f("countColor", countColor);
}

std::shared_ptr<DudeType> CustomTheme::RandomDudeType() {
    return NextDudeType(dudeTypes, lastIdx);
}
