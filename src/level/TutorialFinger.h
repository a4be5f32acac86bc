#pragma once

#include <optional>
#include <vector>

#include "framework/MorInterpolationV3.h"
#include "level/PlayerController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/math/Vector2.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace stage {
class Object;
class Transform;
}  // namespace stage

// The first level's teacher: a drawn path for the hook and a hand that runs along it. The player
// traces the path with a finger; the hook follows the traced progress, never the raw finger.
// Once the path is traced to its end the level rebuilds the rope along it and the player may only
// send the dudes (the level controller reads this object instead of the finger until then).
//
// Progress and the hand's place are fractions of the path's length from its first point.
class TutorialFinger final : public stage::Component {
public:
    static constexpr float TrackingReach = 5.0f;    // a finger farther from the progress is ignored
    static constexpr float TracedFraction = 0.98f;  // progress above this ends the tracing
    static constexpr float SettledFraction = 0.99f;  // progress above this no longer moves
    static constexpr float PressDownOffset = 0.15f;  // the pressed hand sits this much lower
    static constexpr float PressedScale = 0.9f;
    static constexpr float IdlePressDuration = 0.4f;  // the idle press hint, then its hold
    static constexpr float IdlePressHold = 0.25f;
    static constexpr float IdlePressedFrom = 0.8f;  // of the idle press, shown pressed after

    void Fields(stage::FieldVisitor& fields) override;
    void Awake() override;
    void Start() override;

    // The simulated finger for the level: held on the traced progress until the tracing is over;
    // the read after the end delivers the end once more and marks the movement completed.
    PlayerController::PlayerInput ReadInput();
    bool FingerMovementCompleted() const { return fingerMovementCompleted; }

    // Path queries.
    stage::Vector2 GetPos(float normalizedPos) const;
    int GetPathIdx(float normalizedPos) const;
    float GetNormalizedPos(stage::Vector2 pos) const;
    float GetNextNormalizedPos(float normalizedPos, stage::Vector2 pos) const;

    // Draws what is left to trace, from the path's end back to the progress point.
    void UpdateLineRenderer();

    float traced() const { return inputNPos; }
    float handPos() const { return fingerNPos; }
    bool tracing() const { return inputStarted; }

    // Authored.
    std::vector<stage::Vector2> path;  // world units, from where the hand starts to the end
    float speed = 0.1f;                // the hand's speed, fractions of the path per second
    float fingerDistance = 0.1f;       // how far the hand may run ahead of the progress
    stage::Ref<stage::Transform> fingerTransform;  // the moving hand
    stage::Ref<stage::LineRenderer> lineRenderer;  // the part of the path still to trace
    stage::Sprite handSprite;
    stage::Sprite pressedHandSprite;
    stage::Ref<stage::SpriteRenderer> handSpriteRenderer;  // the hand's picture, a child of it
    stage::Ref<stage::Object> tapAndHold;                  // shown once the path is traced

private:
    stage::Sequence TrackInput();
    stage::Sequence MoveFinger();
    stage::Sequence PressFingerAnimation();
    // The hand's pressed look at t = 1, lifted at t = 0.
    void PoseHand(float t);
    void ShowHand(const stage::Sprite& sprite);

    // Run-time state.
    float pathLength = 0.0f;
    float fingerNPos = 0.0f;
    float inputNPos = 0.0f;  // never decreases
    bool fingerMovementCompleted = false;
    bool stopSendingInput = false;  // the progress has reached the end
    bool inputStarted = false;      // the player's finger is down on the tracing
    std::optional<Morva::MorInterpolationV3> scaleInter;
    std::optional<Morva::MorInterpolationV3> localPosInter;
};
