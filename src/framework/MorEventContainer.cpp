/*
 * Creates the container component whenever the file-level reference is empty, and has Awake mark
 * its object to outlive the scene that was loaded.
 */
#include "framework/MorEventContainer.h"

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Morva {
namespace {

stage::Ref<MorEventContainer> instance;

}  // namespace

MorEventContainer& MorEventContainer::Instance() {
    if (!instance) {
        instance = stage::Object::Create("MorEventContainer").AddComponent<MorEventContainer>();
    }
    return *instance;
}

void MorEventContainer::Awake() {
    stage::DontDestroyOnLoad(object());
}

}  // namespace Morva
