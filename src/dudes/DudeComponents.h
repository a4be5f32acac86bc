#pragma once

// Lets scene, template and data files name the dude and checkpoint components, the sending
// testbed's driver, and the looks the dudes are made in: the skin manager and the DudeSkin and
// DudeType data assets.
void RegisterDudeComponents();
