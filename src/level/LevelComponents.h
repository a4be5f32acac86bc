#pragma once

// Lets scene and template files name the level's components: the controller, the finger, the
// camera, the HUD, the tap hint and the level's solution.
void RegisterLevelComponents();
