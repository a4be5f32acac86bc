#pragma once

namespace stage {

// Lets scene and template files name the device components ("VideoPlayer").
void RegisterDeviceComponents();

}  // namespace stage
