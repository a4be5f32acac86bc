#pragma once

// Registers the rope's components (shapes, ropes, the player's hook and the rope testbed) by the
// names scenes use.
void RegisterRopeComponents();
