#pragma once

#include "platform/core/Component.h"

namespace Morva {

// The long-lived object that hosts every MorEvent's listeners and runs their sequences. It
// survives scene loads.
class MorEventContainer : public stage::Component {
public:
    // The container, made on first use on a new object named "MorEventContainer".
    static MorEventContainer& Instance();

    void Awake() override;
};

}  // namespace Morva
