#pragma once

namespace stage {
class EventSystem;
}

namespace Morva {

// The UI's input dispatcher, to switch all UI input on or off at once.
class MorEventSystem {
public:
    // The one marked current, or else the first one in the scene; null when there is none.
    static stage::EventSystem* Current();
    // False when there is no dispatcher.
    static bool Enabled();
    static void SetEnabled(bool enabled);
};

}  // namespace Morva
