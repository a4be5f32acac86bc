#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One level of the level menu: its number and earned stars when reached, a lock otherwise. The
// level to play next wears a marker; a locked level shakes its lock and knocks when pressed.
class LevelMenuButton : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;

    // Shows level `levelNo` (counted from 0, as on every screen) with `starNumber` stars; a locked
    // level shows the lock and no number.
    void Setup(int levelNo, bool unlocked, int starNumber);
    // Marks the level the player is up to.
    void ShowCurrent();
    // The answer to a press on a locked level.
    void Refuse();

    stage::Ref<stage::Button> button;
    stage::Ref<stage::Image> buttonIcon;
    stage::Sprite unlockedButtonImage;
    stage::Sprite lockedButtonImage;
    stage::Ref<stage::Text> levelNoText;
    std::vector<stage::Ref<stage::Object>> stars;  // one per star place, normally three
    stage::Ref<stage::Object> currentMarker;       // shown on the level to play next
    stage::Ref<stage::AudioSource> audioSource;
    std::shared_ptr<stage::AudioClip> lockedClip;

private:
    static constexpr float ShakeSeconds = 0.35f;
    static constexpr float ShakeDistance = 18.0f;  // canvas units
    static constexpr float ShakesPerSecond = 9.0f;

    stage::Sequence Shake();

    stage::SequenceHandle shake_;
};
