#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Plays the sound on its object, a little higher or lower each time, whenever the object comes
// on while sound is on.
class PlayOnEnable : public stage::Component {
public:
    static constexpr float MinPitch = 0.9f;
    static constexpr float MaxPitch = 1.1f;

    void Awake() override;
    void OnEnable() override;

    stage::Ref<stage::AudioSource> source;  // found on its own object
};
