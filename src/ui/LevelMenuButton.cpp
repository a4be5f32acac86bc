/*
 * Draws one level's tile and answers presses on a locked one. Setup picks the picture, number and
 * stars from the values it is handed, while Refuse plays a knock and starts the Shake sequence,
 * whose handle keeps two shakes from overlapping.
 */
#include "ui/LevelMenuButton.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "services/SoundManager.h"

void LevelMenuButton::Fields(stage::FieldVisitor& f) {
    f("button", button);
    f("buttonIcon", buttonIcon);
    f("unlockedButtonImage", unlockedButtonImage);
    f("lockedButtonImage", lockedButtonImage);
    f("levelNoText", levelNoText);
    f("stars", stars);
    f("currentMarker", currentMarker);
    f("audioSource", audioSource);
    f("lockedClip", lockedClip);
}

void LevelMenuButton::Setup(int levelNo, bool unlocked, int starNumber) {
    if (buttonIcon) {
        buttonIcon->SetSprite(unlocked ? unlockedButtonImage : lockedButtonImage);
    }
    if (levelNoText) {
        levelNoText->object().SetActive(unlocked);
        levelNoText->SetText(std::to_string(levelNo));
    }
    // With starNumber 2, places 0 and 1 light up and the rest go dark; stars beyond the places are
    // ignored.
    for (size_t k = 0; k < stars.size(); ++k) {
        if (stars[k]) {
            stars[k]->SetActive(static_cast<int>(k) < starNumber);
        }
    }
}

void LevelMenuButton::ShowCurrent() {
    if (currentMarker) {
        currentMarker->SetActive(true);
    }
}

void LevelMenuButton::Refuse() {
    if (audioSource && lockedClip && SoundManager::SoundOn()) {
        audioSource->PlayOneShot(lockedClip);
    }
    // A second shake would take the displaced position as its rest and leave the tile off its
    // place, so repeated presses only repeat the sound.
    if (!shake_.IsRunning()) {
        shake_ = StartSequence(Shake());
    }
}

// The tile trembles sideways and settles back where it was.
stage::Sequence LevelMenuButton::Shake() {
    auto* tile = buttonIcon ? buttonIcon->object().GetComponent<stage::RectTransform>() : nullptr;
    if (tile == nullptr) {
        co_return;
    }
    const stage::Vector2 rest = tile->anchoredPosition();
    for (float t = 0.0f; t < ShakeSeconds; t += stage::Time::deltaTime()) {
        // Falls from 1 to 0 over the shake: halfway through, the swing reaches at most 9 of its 18
        // units.
        const float fade = 1.0f - t / ShakeSeconds;
        const float offset =
            ShakeDistance * fade * std::sin(2.0f * std::numbers::pi_v<float> * ShakesPerSecond * t);
        tile->SetAnchoredPosition({rest.x + offset, rest.y});
        co_await stage::NextFrame{};
    }
    // The last frame drawn can still be off centre, so the exact rest position is put back.
    tile->SetAnchoredPosition(rest);
}
