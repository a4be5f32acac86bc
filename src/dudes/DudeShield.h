#pragma once

#include "platform/core/Component.h"

// The shield booster's bubble on a dude: it absorbs every hit for a short while after its first
// one, then the shield system takes it away.
class DudeShield : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;

    float timer = 0.099999994f;  // authored: seconds it lasts after its first hit

    // Run-time state
    bool damageTaken = false;  // set by the kill it absorbed
};
