/*
 * Registers VideoPlayer with the component registry under its own name.
 */
#include "platform/device/DeviceComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/device/VideoPlayer.h"

namespace stage {

void RegisterDeviceComponents() {
    ComponentRegistry::Register<VideoPlayer>("VideoPlayer");
}

}  // namespace stage
