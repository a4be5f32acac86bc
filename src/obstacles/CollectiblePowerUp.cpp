/*
 * Records a touch in picked and offers the calls to hide, show and announce the power-up. The
 * trigger grants nothing itself; other code has to read picked and act on it.
 */
#include "obstacles/CollectiblePowerUp.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "progression/BoosterType.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"

void CollectiblePowerUp::Fields(stage::FieldVisitor& f) {
    f("powerUpEffect", powerUpEffect);
    f("boosterType", boosterType);
    f("collider2D", collider2D);
    f("pickedSound", pickedSound);
}

void CollectiblePowerUp::OnTriggerEnter2D(stage::Collider2D& /*other*/) {
    picked = true;
}

// Leaves picked as it is, and so does Show, so the flag must be cleared separately.
void CollectiblePowerUp::Hide() {
    if (powerUpEffect) {
        powerUpEffect->SetActive(false);
    }
    if (collider2D) {
        collider2D->SetEnabled(false);
    }
}

void CollectiblePowerUp::Show() {
    if (powerUpEffect) {
        powerUpEffect->SetActive(true);
    }
    if (collider2D) {
        collider2D->SetEnabled(true);
    }
}

void CollectiblePowerUp::PlayPicked() {
    if (pickedSound && SoundManager::SoundOn()) {
        pickedSound->Play();
    }
    // Outside the sound check, so the pulse comes even with sound off or no audio source.
    VibrationManager::TriggerSuccess();
}
