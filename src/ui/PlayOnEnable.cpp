/*
 * Looks up the AudioSource once in Awake; each enable then reads the sound setting afresh and
 * plays at a new random pitch.
 */
#include "ui/PlayOnEnable.h"

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "services/SoundManager.h"

void PlayOnEnable::Awake() {
    source = GetComponent<stage::AudioSource>();
}

void PlayOnEnable::OnEnable() {
    if (!source || !SoundManager::SoundOn()) {
        return;
    }
    source->SetPitch(stage::Random::Range(MinPitch, MaxPitch));
    source->Play();
}
