/*
 * Forwards to the platform's event system, looked up afresh on each call so no pointer is kept;
 * without one, SetEnabled does nothing.
 */
#include "framework/MorEventSystem.h"

#include "platform/ui/EventSystem.h"

namespace Morva {

stage::EventSystem* MorEventSystem::Current() {
    return stage::EventSystem::current();
}

bool MorEventSystem::Enabled() {
    const stage::EventSystem* current = Current();
    return current != nullptr && current->enabled();
}

void MorEventSystem::SetEnabled(bool enabled) {
    if (stage::EventSystem* current = Current()) {
        current->SetEnabled(enabled);
    }
}

}  // namespace Morva
