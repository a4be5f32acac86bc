#pragma once

#include <memory>

#include "obstacles/ToggleObstacle.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

class Dude;

// A beam along the laser's up direction that stops at the first thing it meets; when that is a
// dude, the laser system kills it. A dude behind a shape or behind another dude is safe.
class Laser final : public ToggleObstacle {
public:
    static constexpr float Range = 50.0f;  // beam length when nothing is hit

    void Fields(stage::FieldVisitor& f) override;
    void ActivateObstacle() override;
    void DeactivateObstacle() override;

    // Casts the beam and draws it up to its end; notes a dude it meets first.
    void Step(float deltaTime);
    // The sound of a kill.
    void Zap();

    bool Active() const { return active; }

    // Authored.
    stage::Ref<stage::ParticleSystem> parSystem;   // sparks at the beam's end
    stage::Ref<stage::LineRenderer> lineRenderer;  // the beam, 2 points
    stage::LayerMask mask;                         // what stops the beam
    stage::Ref<stage::Transform> laserStartPoint;
    stage::Ref<stage::Object> onLook;          // the lit lens, shown while the beam is on
    stage::Ref<stage::AudioSource> humSource;  // hums while the beam is on; may be absent
    std::shared_ptr<stage::AudioClip> zapClip;

    // Run-time state
    bool CollidingWithDude = false;
    stage::Ref<Dude> dude;  // the dude the beam met first, while CollidingWithDude

private:
    void ShowBeam(bool shown);

    bool active = true;
};
