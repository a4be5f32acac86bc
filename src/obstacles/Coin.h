#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

class Dude;

// A coin on a rider's way: the first riding dude that touches it takes it and carries it home.
// Its trigger stays on while the coin is hidden; the coin system skips hidden coins.
class Coin final : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void OnTriggerEnter2D(stage::Collider2D& other) override;

    // Hidden while the sprite's object is inactive.
    bool IsHidden() const;
    void Hide();
    void Show();
    // The pick-up sound at `pitch`, when sound is on, and a selection pulse.
    void PlayPickedSound(float pitch);

    stage::Ref<stage::AudioSource> audioSource;    // authored: the pick-up sound
    stage::Ref<stage::SpriteRenderer> coinSprite;  // authored: the coin's look

    // Run-time state: the touch the coin system acts on in its next step.
    bool picked = false;
    stage::Ref<Dude> pickedDude;
};
