#pragma once

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"

class BoosterType;

// A booster lying on the way: whatever touches it grants the booster at once, to every dude.
class CollectiblePowerUp final : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void OnTriggerEnter2D(stage::Collider2D& other) override;

    // Hide also stops further touches.
    void Hide();
    void Show();
    // The pick-up sound, when sound is on, and a success pulse.
    void PlayPicked();

    stage::Ref<stage::Object> powerUpEffect;     // authored: its look
    std::shared_ptr<BoosterType> boosterType;    // authored: the booster it grants
    stage::Ref<stage::Collider2D> collider2D;    // authored: its trigger
    stage::Ref<stage::AudioSource> pickedSound;  // authored, may be absent

    // Run-time state
    bool picked = false;  // touched since the power-up system's last step
};
