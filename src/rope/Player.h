#pragma once

#include <limits>
#include <memory>
#include <span>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "rope/HookMover.h"
#include "rope/PhysicsCollisionQuery.h"
#include "rope/PlayerInput.h"
#include "rope/Rope.h"
#include "rope/RopeState.h"
#include "rope/Shape2D.h"

// The rope's free end, the hook that the player drags. It turns a finger into rope movement: a
// finger within HookInputRadius grabs the hook, which then moves towards the finger in steps of
// 0.25, slides around the shapes it runs into (casting a circle of 0.1 against `shapeMask`),
// refuses steps that would cross a shape, keeps the rope's wrapping right after every step and
// turns its up axis back along the rope. It also shows by sprite and rope texture what the rope
// state allows.
//
// Authored: "rope", "hookTransform" (default: this object), "bezierPointTransform",
// "bezierPointAttachedBody" (moved to the hook every fixed step; the bezier point hangs on it as
// the scene arranges), "hookSpriteRenderer", "ropeMaterial" (copied at start and given to the
// rope's line), "shapeMask" (default: the "Shape2D" layer), and the textures and hook sprites per
// state: "ropeCanMoveSprite", "ropeCanMoveAndSendSprite", "ropeStoppedSprite",
// "ropeIndicatorCanMoveSprite", "ropeIndicatorCanMoveAndSendSprite", "ropeIndicatorStoppedSprite".
//
// The level calls SetupRope whenever a checkpoint becomes current, HandleInput once per fixed
// step while the rope may move, SetRopeState every fixed step and RedrawRope every frame while the
// simulation runs. The tutorial replays its path through MoveRope.
class Player final : public stage::Component {
public:
    static constexpr float HookInputRadius = HookMover::HookInputRadius;

    void Fields(stage::FieldVisitor& fields) override;
    void Start() override;
    void FixedUpdate() override;

    // A new rope from the anchor `startPos`, the hook placed at `endPos` (z = 0) and let go; the
    // hook keeps its rotation.
    void SetupRope(stage::Vector2 startPos, stage::Vector2 endPos);

    // One fixed step of the finger. A down finger grabs the hook once it comes within
    // HookInputRadius and then drags it wherever it goes until lifted; `insideRadius` tells that
    // the finger drags the hook (so it may not send dudes).
    void HandleInput(const PlayerInput& input, bool& insideRadius);
    bool CanMoveRope(stage::Vector2 pos);

    // Moves the hook from where the last move ended towards `destination`, in steps of 0.25, until
    // it gets there or a step is blocked.
    void MoveRope(stage::Vector2 destination);
    // One step of a move: sliding around a shape it hits.
    bool MoveRopeStep(stage::Vector2 currentPos, stage::Vector2 destination);

    // Shows what the state allows: the hook's sprite and the rope's texture.
    void SetRopeState(RopeState ropeState);

    // Redraws the rope to the hook, bent towards the bezier point, and records its path.
    void RedrawRope();

    bool MoveRopeByInput();
    Rope* rope() const { return ropeRef.Get(); }
    stage::Transform& hookTransform() const;
    stage::Vector2 HookPosition() const;
    // The bezier point's position; the hook's when there is none.
    stage::Vector2 BezierPointPosition() const;
    // The rope line's private material (made on first use).
    stage::Material& RopeMaterial();

    // For players built in code: call before the first move.
    void SetRope(Rope* controlled) { ropeRef = controlled; }

private:
    // Made on first use, so the level may set the rope up before this object starts; null (with
    // an error logged once) while there is no rope to control.
    HookMover* Hook();
    void PlaceHook();

    stage::Ref<stage::SpriteRenderer> hookSpriteRenderer;  // shows the hook indicator
    stage::Sprite ropeCanMoveSprite;                       // rope textures per state
    stage::Sprite ropeCanMoveAndSendSprite;
    stage::Sprite ropeStoppedSprite;
    stage::Sprite ropeIndicatorCanMoveSprite;  // hook sprites per state
    stage::Sprite ropeIndicatorCanMoveAndSendSprite;
    stage::Sprite ropeIndicatorStoppedSprite;
    stage::Ref<Rope> ropeRef;                           // the controlled rope
    stage::Ref<stage::Transform> hook;                  // the rope's free end; null: this object
    stage::Ref<stage::Transform> bezierPointTransform;  // bends the rope's last piece
    stage::Ref<stage::Rigidbody2D> bezierPointAttachedBody;  // moved to the hook every fixed step
    std::shared_ptr<stage::Material> ropeMaterial;           // replaced by a private copy
    stage::LayerMask shapeMask = stage::LayerMask::GetMask({Shape2D::LayerName});

    // Run-time state.
    bool ownsMaterial = false;    // ropeMaterial is the private copy
    bool reportedNoRope = false;  // the missing rope was logged
    float placedAngle = std::numeric_limits<float>::quiet_NaN();  // last hook angle set, degrees
    PhysicsCollisionQuery collisions{shapeMask};
    std::unique_ptr<HookMover> hookMover;
};
