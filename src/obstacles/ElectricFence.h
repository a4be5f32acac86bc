#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Color.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/LineRenderer.h"

class Dude;

// A crackling line between two ends that kills the first dude on it, always or in alternating on
// and off periods. Its system kills; the fence only looks. While it is off a dim wire stays drawn
// between its ends, so a player sees that a fence spans there and will come on again.
class ElectricFence final : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;

    // The period clock, the ray while on, and the flickering line.
    void Step(float deltaTime);
    void SendRay();
    void UpdateLineRenderer(stage::Vector2 startPos, stage::Vector2 endPos);
    // The sound of a kill.
    void Zap();

    // Authored.
    stage::Ref<stage::Transform> node1;  // the fence's ends
    stage::Ref<stage::Transform> node2;
    stage::LayerMask dudeMask;  // what the fence hits
    stage::Ref<stage::LineRenderer> lineRenderer;
    stage::Ref<stage::LineRenderer> idleLine;  // may be absent: the wire while the fence is off
    bool periodic = false;                     // alternate on and off
    float activePeriodDuration = 0.5f;
    float inactivePeriodDuration = 0.5f;
    stage::Color electricColor = stage::Color::white();  // the line of a permanent fence
    stage::Color periodicElectricColor = stage::Color::white();
    stage::Ref<stage::AudioSource> audioSource;  // may be absent
    std::shared_ptr<stage::AudioClip> zapClip;

    // Run-time state.
    float timer = 0.0f;  // time left in the present period
    bool active = true;
    bool CollidingWithPlayer = false;  // a dude is on the fence in this step
    stage::Ref<Dude> dude;             // that dude
};
