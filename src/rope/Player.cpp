/*
 * Joins the finger, the rope and the hook's visible transform. Calls that move the hook get the
 * mover from Hook(), which returns null when there is no rope, and then PlaceHook copies the
 * mover's position and angle to the transform. Drawing and the bezier body read the position from
 * that transform, so they see a move only once PlaceHook has run.
 */
#include "rope/Player.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/math/Quaternion.h"
#include "platform/render/LineRenderer.h"

using stage::Vector2;
using stage::Vector3;

void Player::Fields(stage::FieldVisitor& fields) {
    fields("hookSpriteRenderer", hookSpriteRenderer);
    fields("ropeCanMoveSprite", ropeCanMoveSprite);
    fields("ropeCanMoveAndSendSprite", ropeCanMoveAndSendSprite);
    fields("ropeStoppedSprite", ropeStoppedSprite);
    fields("ropeIndicatorCanMoveSprite", ropeIndicatorCanMoveSprite);
    fields("ropeIndicatorCanMoveAndSendSprite", ropeIndicatorCanMoveAndSendSprite);
    fields("ropeIndicatorStoppedSprite", ropeIndicatorStoppedSprite);
    fields("rope", ropeRef);
    fields("hookTransform", hook);
    fields("bezierPointTransform", bezierPointTransform);
    fields("bezierPointAttachedBody", bezierPointAttachedBody);
    fields("ropeMaterial", ropeMaterial);
    fields("shapeMask", shapeMask);
    if (!ropeRef) {
        throw stage::LoadError("a player needs the rope it controls (\"rope\")");
    }
    // The mover holds a reference to `collisions`, so the mask also reaches a mover that already
    // exists.
    collisions.SetMask(shapeMask);
}

// Done up front so that the line renderer has the player's own material before the first state
// change, and the mover starts from the hook's initial place.
void Player::Start() {
    RopeMaterial();
    Hook();
}

// The bezier point trails the hook through physics: its body is moved, not teleported.
void Player::FixedUpdate() {
    if (stage::Rigidbody2D* body = bezierPointAttachedBody.Get()) {
        body->MovePosition(HookPosition());
    }
}

void Player::SetupRope(Vector2 startPos, Vector2 endPos) {
    if (HookMover* mover = Hook()) {
        mover->SetupRope(startPos, endPos);
        PlaceHook();
    }
}

void Player::HandleInput(const PlayerInput& input, bool& insideRadius) {
    HookMover* mover = Hook();
    insideRadius = mover != nullptr && mover->HandleInput(input.fingerDown, input.fingerPos);
    // Harmless without a rope: Hook() has then dropped the mover, and PlaceHook returns at once.
    PlaceHook();
}

bool Player::CanMoveRope(Vector2 pos) {
    HookMover* mover = Hook();
    return mover != nullptr && mover->CanMoveRope(pos);
}

void Player::MoveRope(Vector2 destination) {
    if (HookMover* mover = Hook()) {
        mover->MoveRope(destination);
        PlaceHook();
    }
}

// Unlike MoveRope, a single step does not update the mover's oldRopePos, so a following MoveRope
// still starts from the point recorded there.
bool Player::MoveRopeStep(Vector2 currentPos, Vector2 destination) {
    HookMover* mover = Hook();
    const bool moved = mover != nullptr && mover->MoveRopeStep(currentPos, destination);
    PlaceHook();
    return moved;
}

void Player::SetRopeState(RopeState ropeState) {
    // The stopped pair is the default, so a state other than the two tested below shows it.
    const stage::Sprite* indicator = &ropeIndicatorStoppedSprite;
    const stage::Sprite* texture = &ropeStoppedSprite;
    if (ropeState == RopeState::CanMoveAndCanSend) {
        indicator = &ropeIndicatorCanMoveAndSendSprite;
        texture = &ropeCanMoveAndSendSprite;
    } else if (ropeState == RopeState::CanMove) {
        indicator = &ropeIndicatorCanMoveSprite;
        texture = &ropeCanMoveSprite;
    }
    if (stage::SpriteRenderer* renderer = hookSpriteRenderer.Get()) {
        renderer->sprite = *indicator;
    }
    RopeMaterial().SetMainTexture(*texture);
}

void Player::RedrawRope() {
    if (Rope* controlled = rope()) {
        controlled->UpdateLineRenderer(HookPosition(), BezierPointPosition());
    }
}

bool Player::MoveRopeByInput() {
    HookMover* mover = Hook();
    return mover != nullptr && mover->MoveRopeByInput();
}

// The one place that decides which transform is the hook. Reading the position, starting the mover
// and placing the hook all go through here, so they agree when no separate hook transform is set.
stage::Transform& Player::hookTransform() const {
    stage::Transform* authored = hook.Get();
    return authored != nullptr ? *authored : transform();
}

Vector2 Player::HookPosition() const {
    return hookTransform().position().xy();
}

Vector2 Player::BezierPointPosition() const {
    const stage::Transform* point = bezierPointTransform.Get();
    // With no bezier point, RedrawRope passes the hook's position for both arguments.
    return point != nullptr ? point->position().xy() : HookPosition();
}

stage::Material& Player::RopeMaterial() {
    if (!ownsMaterial) {
        // Works on a copy, because SetRopeState changes the main texture and would otherwise
        // change the authored material for whatever else uses it. The flag keeps this to one copy,
        // so later calls return the material the line renderer was given.
        ropeMaterial = ropeMaterial ? std::make_shared<stage::Material>(*ropeMaterial)
                                    : std::make_shared<stage::Material>();
        ownsMaterial = true;
        if (Rope* controlled = rope()) {
            if (stage::LineRenderer* line = controlled->lineRenderer()) {
                line->SetSharedMaterial(ropeMaterial);
            }
        }
    }
    return *ropeMaterial;
}

// Creates the mover on first use and returns the same one while the rope exists. Callers must test
// for null.
HookMover* Player::Hook() {
    Rope* controlled = rope();
    if (controlled == nullptr) {
        // Callers may ask every step, so the missing rope is logged only once.
        if (!reportedNoRope) {
            stage::Log::Error("The player \"" + object().name() + "\" has no rope to control");
            reportedNoRope = true;
        }
        // The mover refers to the rope's model and must not outlive it. If a rope is found again,
        // a new mover starts from the hook's transform, with no finger grab carried over.
        hookMover.reset();
        return nullptr;
    }
    if (!hookMover) {
        const stage::Transform& at = hookTransform();
        hookMover = std::make_unique<HookMover>(controlled->Model(), collisions, at.position().xy(),
                                                at.eulerAngles().z);
    }
    return hookMover.get();
}

// The hook's transform follows the mover: placed at z = 0, turned about z only. A hook that did
// not move is left alone, so an idle step does not make physics re-read every transform.
void Player::PlaceHook() {
    const HookMover* mover = hookMover.get();
    if (mover == nullptr) {
        return;
    }
    stage::Transform& at = hookTransform();
    const Vector3 position(mover->HookPosition(), 0.0f);
    if (!at.position().Equals(position)) {
        at.SetPosition(position);
    }
    // Compared with the angle last written, not with the transform's own, since an angle read back
    // from a rotation can come out as an equivalent number, such as 270 for -90, and would then
    // look like a change.
    if (placedAngle != mover->HookAngle()) {
        placedAngle = mover->HookAngle();
        const Vector3 euler = at.eulerAngles();
        at.SetEulerAngles({euler.x, euler.y, placedAngle});
    }
}
