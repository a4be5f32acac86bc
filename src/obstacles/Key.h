#pragma once

#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Quaternion.h"
#include "platform/render/SpriteRenderer.h"

class CheckPoint;

// A key on the way out of a checkpoint: it counts as active only in the steps in which the rope's
// path runs through it. An active key spins and takes its selected colour.
class Key final : public stage::Component {
public:
    static constexpr float SpinSpeed = 300.0f;  // degrees per second, both ways

    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;
    void Update() override;

    bool Selected() const { return selected; }
    void SetSelected(bool value);

    stage::Ref<CheckPoint> checkPoint;  // authored: the checkpoint whose way it guards
    stage::Ref<stage::SpriteRenderer> keySpriteRenderer;
    stage::Color selectedColor = stage::Color::white();
    stage::Color unSelectedColor = stage::Color::white();

private:
    bool selected = false;
    stage::Quaternion restRotation;  // the sprite's local rotation as authored
    // One frame's spin and the turn it was worked out for: frames keep the same length.
    float spinDegrees = std::numeric_limits<float>::quiet_NaN();
    stage::Quaternion spin;
};
