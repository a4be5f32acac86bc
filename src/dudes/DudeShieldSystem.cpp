#include "dudes/DudeShieldSystem.h"

#include "dudes/Dude.h"
#include "dudes/DudeShield.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

void DudeShieldSystem::AddShield(DudeShield& shield) {
    shields.emplace_back(&shield);
}

// From the last shield to the first, so that taking one away keeps the others' places.
void DudeShieldSystem::Step(float deltaTime) {
    for (size_t i = shields.size(); i-- > 0;) {
        DudeShield* shield = shields[i].Get();
        if (shield == nullptr) {
            stage::Log::Error("Shield is null!");
            shields.erase(shields.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!shield->damageTaken) {
            continue;
        }
        shield->timer -= deltaTime;
        if (shield->timer <= 0.0f) {
            TakeAway(*shield);
            shields.erase(shields.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void DudeShieldSystem::Reset() {
    for (const stage::Ref<DudeShield>& shield : shields) {
        if (shield) {
            TakeAway(*shield);
        }
    }
    shields.clear();
}

// The dude forgets the shield at once: its object goes only at the end of the frame.
void DudeShieldSystem::TakeAway(DudeShield& shield) {
    if (Dude* dude = shield.object().GetComponentInParent<Dude>(); dude != nullptr) {
        if (dude->shield == &shield) {
            dude->shield = {};
        }
    }
    stage::Destroy(shield.object());
}
