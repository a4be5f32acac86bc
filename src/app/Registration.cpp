/*
 * Gathers the registration functions of the platform, framework and game libraries behind one
 * call. Each function registers its own library's types, as RegisterDudeComponents does for the
 * dudes, so a new library needs its call added here.
 */
#include "app/Registration.h"

#include "dudes/DudeComponents.h"
#include "framework/FrameworkComponents.h"
#include "level/LevelComponents.h"
#include "obstacles/ObstacleComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/DeviceComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/testbed/TestbedComponents.h"
#include "platform/ui/UiComponents.h"
#include "progression/ProgressionTypes.h"
#include "rope/RopeComponents.h"
#include "services/ServicesTypes.h"
#include "ui/LevelPopupTypes.h"
#include "ui/UiTypes.h"

void RegisterAllTypes() {
    // One line per library, in layer order.
    stage::RegisterPhysicsComponents();
    stage::RegisterRenderComponents();
    stage::RegisterUiComponents();
    stage::RegisterAudioComponents();
    stage::RegisterDeviceComponents();
    stage::RegisterTestbedComponents();
    // The functions above live in namespace stage; from here on they are global, framework first
    // and level last.
    RegisterFrameworkComponents();
    RegisterRopeComponents();
    RegisterProgressionTypes();
    RegisterDudeComponents();
    RegisterObstacleComponents();
    RegisterServicesTypes();
    RegisterUiTypes();
    RegisterLevelPopupTypes();
    RegisterLevelComponents();
}
