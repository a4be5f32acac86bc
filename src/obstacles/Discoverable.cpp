/*
 * Records a discovery on the first entry into the trigger and saves it; Fields refuses an object
 * without a discovery, so the trigger code reads its id unchecked.
 */
#include "obstacles/Discoverable.h"

#include "framework/MorDataManager.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "progression/DiscoveryDataManager.h"

void Discoverable::Fields(stage::FieldVisitor& f) {
    f("discovery", discovery);
    f("discoveredTemplate", discoveredTemplate);
    if (!discovery) {
        throw stage::LoadError("a discoverable needs its \"discovery\"");
    }
}

// Whatever enters counts: the scene's layers decide what can.
void Discoverable::OnTriggerEnter2D(stage::Collider2D& /*other*/) {
    if (DiscoveryDataManager::IsDiscovered(discovery->id)) {
        return;
    }
    // Must come before the save below, or the new discovery would be missing from it.
    DiscoveryDataManager::Discover(discovery->id);
    // The effect is optional: without an instance only the visuals are skipped.
    if (stage::Object* effect = discoveredTemplate.Instantiate()) {
        effect->transform().SetPosition(transform().position() + stage::Vector3(0.0f, 1.5f, 0.0f));
    }
    Morva::MorDataManager::Save();
}
