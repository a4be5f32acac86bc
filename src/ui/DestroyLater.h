#pragma once

#include "platform/core/Component.h"

// Removes its whole object `lifeTime` seconds after its first frame.
class DestroyLater : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Start() override;

    float lifeTime = 0.0f;  // seconds
};
