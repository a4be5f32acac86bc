#include "obstacles/Coin.h"

#include "dudes/Dude.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"

void Coin::Fields(stage::FieldVisitor& f) {
    f("audioSource", audioSource);
    f("coinSprite", coinSprite);
}

// A dude that already carries a coin leaves it for the next one. A later touch by another dude
// before the coin system's step takes its place.
void Coin::OnTriggerEnter2D(stage::Collider2D& other) {
    Dude* dude = other.object().GetComponentInParent<Dude>();
    if (dude == nullptr || dude->collectedCoin) {
        return;
    }
    pickedDude = dude;
    picked = true;
}

bool Coin::IsHidden() const {
    return !coinSprite || !coinSprite->object().activeSelf();
}

void Coin::Hide() {
    if (coinSprite) {
        coinSprite->object().SetActive(false);
    }
}

void Coin::Show() {
    if (coinSprite) {
        coinSprite->object().SetActive(true);
    }
}

void Coin::PlayPickedSound(float pitch) {
    VibrationManager::TriggerSelection();
    if (!audioSource || !SoundManager::SoundOn()) {
        return;
    }
    audioSource->SetPitch(pitch);
    audioSource->Play();
}
