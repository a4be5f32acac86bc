#pragma once

#include "platform/core/Component.h"

// A pointer that bobs between where it stands and one unit above it, without end.
class TutorialArrow final : public stage::Component {
public:
    static constexpr float PassDuration = 0.5f;  // seconds up, and as many down
    static constexpr float Rise = 1.0f;

    void Start() override;

private:
    stage::Sequence Bob();
};
