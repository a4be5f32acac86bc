#include "app/Registration.h"

#include "platform/audio/AudioComponents.h"
#include "platform/device/DeviceComponents.h"

void RegisterAllTypes() {
    // One line per library, in layer order.
    stage::RegisterAudioComponents();
    stage::RegisterDeviceComponents();
}
