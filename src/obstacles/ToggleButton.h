#pragma once

#include <array>

#include "obstacles/ToggleObstacle.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

// A button in the level, wired to one hazard: the first rider to touch it in an attempt presses
// it and switches the hazard (on for ActivateTrap, off for DeactivateTrap). A wire runs from the
// button to the hazard; wire and cap take the active colour once the cap is down.
class ToggleButton final : public stage::Component {
public:
    enum class Type { ActivateTrap = 0, DeactivateTrap = 1 };

    static constexpr float PressDuration = 0.25f;
    static constexpr float PressDepth = 0.2f;

    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;
    void OnTriggerEnter2D(stage::Collider2D& other) override;

    // At every attempt start: the hazard in its starting state, the button armed and up.
    void ResetState();
    // The wire's three points: button, corner, hazard.
    std::array<stage::Vector3, 3> GetPathToTarget() const;

    bool Pressed() const { return pressed; }

    // Authored.
    stage::Ref<ToggleObstacle> toggleObstacle;
    Type type = Type::DeactivateTrap;
    bool pathDir = true;  // the wire runs along x first; false: along y first
    stage::Ref<stage::Transform> buttonTransform;  // the cap
    stage::Color activeColor = stage::Color::white();
    stage::Color inactiveColor = stage::Color::white();
    stage::Ref<stage::LineRenderer> lineRenderer;
    stage::Ref<stage::SpriteRenderer> buttonSpriteRenderer;

private:
    stage::Sequence PressAnimation();
    void Paint(stage::Color color);

    // Run-time state
    stage::Vector2 buttonInitPos;
    bool pressed = false;
    stage::SequenceHandle pressRoutine;
};
