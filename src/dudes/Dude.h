#pragma once

#include "dudes/DudeList.h"
#include "dudes/DudeView.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/math/Vector2.h"

class DudeDetachablePart;
class DudePathFollower;
class DudeShield;

// One living dude: its look, the body that flies off when it dies and its rope rider, wired in the
// dude template. Its collider sits on the "Dude" layer, where hazards and pick-ups find it.
class Dude : public stage::Component {
public:
    // Glide time into the next place of the waiting queue, and onto a deck slot after a ride.
    static constexpr float QueueMoveDuration = 0.06f;
    static constexpr float LandingMoveDuration = 0.25f;

    void Fields(stage::FieldVisitor& f) override;

    // Glides to `pos` over `duration` seconds, one fixed step at a time, replacing a running move.
    // The dude is still where it was when this returns.
    void UpdatePos(stage::Vector2 pos, float duration);
    // Stops the running move; the dude stays where it is.
    void StopUpdatePos();

    DudeView::DudeMode Mode() const;

    stage::Ref<DudeView> view;                          // authored
    stage::Ref<DudeDetachablePart> dudeDetachablePart;  // authored
    stage::Ref<DudePathFollower> pathFollower;          // authored

    // Run-time state
    DudeNode* node = nullptr;                    // own node in DudeController::dudes
    bool killed = false;                         // set once, by the kill
    stage::Ref<DudeShield> shield;               // absorbs hits while it lasts; may be absent
    stage::Ref<stage::Transform> collectedCoin;  // the coin it carries home, on its body
    stage::SequenceHandle placementRoutine;      // the running placement move, if any

private:
    stage::Sequence PlacementMove(stage::Vector2 pos, float duration);
};
