#pragma once

namespace stage {

// Makes the testbed helpers nameable in scene files (PhysicsStepper, TriggerCounter). They sit
// above physics and rendering, so that neither engine library needs the other.
void RegisterTestbedComponents();

}  // namespace stage
