#pragma once

#include <span>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "rope/RopeCollisionQuery.h"
#include "rope/RopeModel.h"

// What the player's hook does with a finger: it grabs the hook when the finger comes near, then
// moves the hook towards the finger in short steps, slides it around the shapes it runs into
// instead of passing through them, refuses steps that would cross a shape, and keeps the rope's
// wrapping right after every step. The Player object owns one and copies the hook's position and
// angle to the hook's transform.
class HookMover {
public:
    static constexpr float HookInputRadius = 1.2f;  // a finger closer than this grabs the hook
    static constexpr float StepLength = 0.25f;      // the longest single move of the hook
    static constexpr float CastRadius = 0.1f;       // the hook's size against shapes

    // Both must outlive the mover. The hook starts where its object stands.
    HookMover(RopeModel& rope, const RopeCollisionQuery& collisions, stage::Vector2 hookPosition,
              float hookAngle);

    // A new rope from the anchor `startPos`, with the hook at `endPos`; the hook keeps its angle.
    void SetupRope(stage::Vector2 startPos, stage::Vector2 endPos);

    // One fixed step of finger input; true when the finger drags the hook (it may then not send).
    bool HandleInput(bool fingerDown, stage::Vector2 fingerPos);
    bool CanMoveRope(stage::Vector2 pos) const;

    // Moves the hook from where the last move ended towards `destination`, as far as it can go.
    void MoveRope(stage::Vector2 destination);
    bool MoveRopeStep(stage::Vector2 currentPos, stage::Vector2 destination);
    bool ApplyMovement(stage::Vector2 newPos);
    // Whether the straight pieces between consecutive points are clear of shapes.
    bool IsPathSafe(std::span<const stage::Vector2> path) const;

    bool MoveRopeByInput() const { return moveRopeByInput; }
    void SetMoveRopeByInput(bool byInput) { moveRopeByInput = byInput; }
    stage::Vector2 HookPosition() const { return hookPosition; }
    // Degrees about z: the hook's up axis points back along the rope.
    float HookAngle() const { return hookAngle; }
    stage::Vector2 OldRopePos() const { return oldRopePos; }

private:
    RopeModel& rope;
    const RopeCollisionQuery& collisions;
    stage::Vector2 hookPosition;             // the rope's free end
    float hookAngle = 0.0f;                  // degrees about z
    stage::Vector2 oldRopePos;               // where the last finger-driven move ended
    bool moveRopeByInput = false;            // the finger has grabbed the hook
    std::vector<stage::Vector2> pathBuffer;  // scratch path of a slide around a shape
};
