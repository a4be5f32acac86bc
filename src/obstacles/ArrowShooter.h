#pragma once

#include <memory>

#include "obstacles/ToggleObstacle.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/render/Animator.h"

class Dude;

// Fires an arrow every shootPeriod seconds along its arrow point's up direction while it is on,
// and at once when switched on again. A dude that touches its body dies too.
class ArrowShooter final : public ToggleObstacle {
public:
    void Fields(stage::FieldVisitor& f) override;
    void OnTriggerEnter2D(stage::Collider2D& other) override;
    void ActivateObstacle() override { active = true; }
    void DeactivateObstacle() override { active = false; }

    // Counts down to the next shot; sets Shoot in the step a shot is due.
    void Step(float deltaTime);
    // The shooter's look between shots: stretched right after one, relaxing towards the next.
    void Wait(float duration);
    // The sound of a shot.
    void PlayShot();

    bool Active() const { return active; }

    // Authored.
    float shootPeriod = 1.0f;
    stage::Ref<stage::Transform> arrowPoint;       // where arrows appear, firing along its up
    stage::Ref<stage::Transform> spriteTransform;  // may be absent
    stage::Ref<stage::Animator> animator;          // may be absent: plays "Shoot"
    float animationOffset = 0.0f;                  // phase of the animation, in periods
    stage::Template arrowTemplate;
    stage::Ref<stage::AudioSource> audioSource;  // may be absent
    std::shared_ptr<stage::AudioClip> shotClip;

    // Run-time state
    bool collidingWidthDude = false;
    stage::Ref<Dude> dude;  // the dude that touched the body
    float timer = 0.0f;     // to the next shot
    bool Shoot = false;

private:
    bool active = true;
};
