/*
 * Moves the riders along the rope, keeps them apart, leans them out from rocks and lands them on
 * their target decks. Step brings the rock outlines up to date, then goes through the line from
 * the front rider, the last node, to the rearmost. AllowedMove limits a rider's step by the gap in
 * front, Walk carries it out, and LeanOutFromRocks follows from the new place. A rider that Walk
 * brings to the end is only marked completed; a later pass of Step lands it and takes it off the
 * line. FindRocks has to run before rocks have an effect.
 */
#include "dudes/DudePathFollowerSystem.h"

#include <algorithm>
#include <cstring>

#include "dudes/CheckPoint.h"
#include "dudes/Dude.h"
#include "dudes/RiderLean.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "rope/Shape2D.h"
#include "services/VibrationManager.h"

namespace {
void PlaceAtPathPosition(DudePathFollower& follower) {
    follower.transform().SetPosition(stage::Vector3(follower.path->GetPos(follower.pathPos)));
}

// Bit for bit (floats that compare equal can differ, as 0 and -0 do): a rock at the same pose
// with the same corners stands on the same world corners.
bool SamePose(const ShapePose& a, const ShapePose& b) {
    // The comparison takes in raw bytes, and padding bytes have no defined value, so a changed
    // ShapePose must still have none.
    static_assert(sizeof(ShapePose) == 10 * sizeof(float), "a pose is ten floats, no padding");
    return std::memcmp(&a, &b, sizeof(ShapePose)) == 0;
}
bool SameCorners(const std::vector<stage::Vector2>& a, const std::vector<stage::Vector2>& b) {
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), a.size() * sizeof(stage::Vector2)) == 0;
}

}  // namespace

void DudePathFollowerSystem::Step(float deltaTime) {
    if (AllFollowersCompleted()) {
        return;
    }
    TakeRocksWhereTheyStand();
    // Front to back, so a rider's gap is measured to a neighbour that has already had its turn in
    // this step.
    for (RiderList::Node* node = dudePathFollowers.Last(); node != nullptr;) {
        RiderList::Node* behind = node->Previous();
        DudePathFollower* follower = node->value.Get();
        Dude* dude = follower != nullptr ? follower->dude.Get() : nullptr;
        // A rider whose dude died or went away leaves the line without landing.
        const bool gone = dude == nullptr || dude->killed;
        if (gone || follower->completed) {
            if (!gone) {
                Land(*follower, *dude);
            }
            if (follower != nullptr) {
                // Cleared with the removal, so that a later Remove for this follower does nothing
                // instead of using a dead node.
                follower->node = nullptr;
            }
            dudePathFollowers.Remove(node);
        } else {
            Walk(*follower, AllowedMove(*follower, *node, deltaTime));
            // After Walk, because the lean depends on the rope point and the segment the rider has
            // just reached.
            LeanOutFromRocks(*follower, *dude, deltaTime);
        }
        node = behind;
    }
}

void DudePathFollowerSystem::AddFirst(DudePathFollower& follower) {
    // Walk starts from where the object stands, not from pathPos, so a new rider must be put on
    // its path before its first step.
    PlaceAtPathPosition(follower);
    follower.node = dudePathFollowers.AddFirst(&follower);
}

// Puts the new rider directly behind `follower`, which must itself be in the line, since its node
// is used unchecked.
void DudePathFollowerSystem::AddBefore(DudePathFollower& follower, DudePathFollower& newFollower) {
    PlaceAtPathPosition(newFollower);
    newFollower.node = dudePathFollowers.AddBefore(follower.node, &newFollower);
}

void DudePathFollowerSystem::Remove(DudePathFollower& follower) {
    if (follower.node != nullptr) {
        dudePathFollowers.Remove(follower.node);
        follower.node = nullptr;
    }
}

// Measures the riders against the given path, even those that hold another one, and returns null
// when nobody is ahead. Distances of -1, 0, 2 and 0.7 give the rider at 0.7: one at exactly the
// same place does not count as in front.
DudePathFollower* DudePathFollowerSystem::GetClosestFrontNeighbor(
    const DudePathFollowerPath& path, DudePathFollowerPosition pos) const {
    DudePathFollower* closest = nullptr;
    float closestDistance = 0.0f;
    for (RiderList::Node* node = dudePathFollowers.First(); node != nullptr; node = node->Next()) {
        DudePathFollower* rider = node->value.Get();
        if (rider == nullptr) {
            continue;
        }
        const float distance = path.SignedDistance(pos, rider->pathPos);
        if (distance > 0.0f && (closest == nullptr || distance < closestDistance)) {
            closest = rider;
            closestDistance = distance;
        }
    }
    return closest;
}

// Empties the line without landing anyone; the dudes themselves are left as they are.
void DudePathFollowerSystem::Reset() {
    for (RiderList::Node* node = dudePathFollowers.First(); node != nullptr; node = node->Next()) {
        if (node->value) {
            node->value->node = nullptr;
        }
    }
    dudePathFollowers.Clear();
}

// Reaches only the riders now in the line; one added later keeps the speed its Setup gave it.
void DudePathFollowerSystem::ChangeDudeSpeeds(float newSpeed) {
    for (RiderList::Node* node = dudePathFollowers.First(); node != nullptr; node = node->Next()) {
        if (node->value) {
            node->value->speed = newSpeed;
        }
    }
}

void DudePathFollowerSystem::FindRocks() {
    rocks.clear();
    // Outlines belong to rocks by index, so the old ones must not be matched with the new list.
    rockOutlines.clear();
    for (Shape2D* rock : stage::World::FindObjectsOfType<Shape2D>()) {
        rocks.emplace_back(rock);
    }
}

// Once per step: rocks on moving level parts move.
void DudePathFollowerSystem::TakeRocksWhereTheyStand() {
    // Keeps the outlines already there, which lets a rock that has not moved reuse its own below.
    rockOutlines.resize(rocks.size());
    for (size_t i = 0; i < rocks.size(); ++i) {
        RockOutline& outline = rockOutlines[i];
        const Shape2D* rock = rocks[i].Get();
        if (rock == nullptr || rock->Geometry() == nullptr) {
            outline.rock = {};
            outline.bounds = stage::Rect{};
            continue;
        }
        const ShapePose pose = rock->Pose();
        const std::vector<stage::Vector2>& local = rock->Geometry()->LocalPoints();
        // Only a solid outline is reused; a rock that did not give one is worked out again in each
        // step.
        if (outline.rock.solid && SamePose(pose, outline.pose) &&
            SameCorners(local, outline.localCorners)) {
            continue;  // standing where it stood, as it was
        }
        outline.pose = pose;
        outline.localCorners = local;
        worldCorners.clear();
        for (const stage::Vector2& corner : local) {
            worldCorners.push_back(pose.TransformPoint(corner));
        }
        // Both start from a real corner, because starting from zero would stretch the box to the
        // world origin. Corners (3, 1), (5, 4) and (4, 6) give low (3, 1) and high (5, 6). The
        // geometry must have at least one point.
        stage::Vector2 low = worldCorners.front();
        stage::Vector2 high = worldCorners.front();
        for (const stage::Vector2& corner : worldCorners) {
            low = stage::Vector2::Min(low, corner);
            high = stage::Vector2::Max(high, corner);
        }
        outline.bounds = stage::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
        outline.rock = RiderLean::Rock(worldCorners);
    }
}

// The body the rider hangs by (its collider) leans out from every rock it would overlap; the lean
// swings over at LeanSpeed when the rope's direction changes.
void DudePathFollowerSystem::LeanOutFromRocks(const DudePathFollower& follower, const Dude& dude,
                                              float deltaTime) const {
    DudeView* view = dude.view.Get();
    const stage::CapsuleCollider2D* body = follower.body.Get();
    const auto& directions = follower.path->directions;
    if (view == nullptr || body == nullptr || directions.empty()) {
        return;
    }
    // The index may already be the last way point, which starts no segment: with four way points
    // there are three directions, and index 3 becomes 2.
    const auto segment = static_cast<size_t>(std::clamp(follower.pathPos.currentWayPointIdx, 0,
                                                        static_cast<int>(directions.size()) - 1));
    const stage::Vector2 ropePoint = follower.transform().position().xy();
    // The capsule's offset is its middle, while the rectangle starts at its lower left corner,
    // both relative to the rope point. An offset of (0, -0.4) with a size of (0.4, 0.8) starts at
    // (-0.2, -0.8).
    const stage::Rect bodyRect{body->offset().x - body->size().x * 0.5f,
                               body->offset().y - body->size().y * 0.5f, body->size().x,
                               body->size().y};
    // The present lean is not added in, so the target depends on where the rider hangs and not on
    // how far it already leans.
    const stage::Rect placedBody{ropePoint.x + bodyRect.x, ropePoint.y + bodyRect.y, bodyRect.width,
                                 bodyRect.height};
    stage::Vector2 target = stage::Vector2::zero();
    for (const RockOutline& outline : rockOutlines) {
        // The box test spares the exact work for rocks out of reach. Pushes from several rocks add
        // up, and with none the target stays zero, so the body swings back to the rope.
        if (outline.bounds.Overlaps(placedBody)) {
            target +=
                RiderLean::AwayFromRock(ropePoint, directions[segment], bodyRect, outline.rock);
        }
    }
    view->SetBodyOffset(
        stage::Vector2::MoveTowards(view->BodyOffset(), target, RiderLean::LeanSpeed * deltaTime));
}

// The rider takes the next free place on its target deck.
void DudePathFollowerSystem::Land(const DudePathFollower& follower, Dude& dude) {
    DudeView* view = dude.view.Get();
    // Without a view the rider still leaves the line in Step, but it is not counted on the deck.
    if (view == nullptr) {
        return;
    }
    view->SetModeWait();
    if (CheckPoint* target = follower.targetCheckPoint.Get()) {
        target->StartScaleEffect(true);
        // The count before the increment is the free slot: with 3 dudes arrived, this one goes to
        // slot 3 and the count becomes 4.
        dude.UpdatePos(target->GetDudePos(target->arrivedDudeNumber), Dude::LandingMoveDuration);
        ++target->arrivedDudeNumber;
        ++target->arrivedDudeNumberCounter;
    }
    VibrationManager::TriggerLightImpact();
}

// Closing in on the rider in front shrinks the move by the whole minimum distance rather than
// clamping it to the gap: a rider whose step is at most MinAllowedDistance waits that step.
float DudePathFollowerSystem::AllowedMove(const DudePathFollower& follower,
                                          const RiderList::Node& node, float deltaTime) const {
    float move = follower.speed * deltaTime;
    const RiderList::Node* inFront = node.Next();
    const DudePathFollower* front = inFront != nullptr ? inFront->value.Get() : nullptr;
    // A rider in front that has finished or is gone no longer holds anyone back.
    if (front == nullptr || front->completed) {
        return move;
    }
    const float gap = follower.path->SignedDistance(follower.pathPos, front->pathPos);
    // Level with the rider in front or past it: stand still until that one has moved ahead.
    if (gap <= 0.0f) {
        return 0.0f;
    }
    // If the minimum were 0.5, a gap of 1 and a step of 0.7 would give a move of 0.2. A gap of 0.6
    // and a step of 0.2 would give -0.3, which Walk treats as standing still.
    if (gap - move < MinAllowedDistance) {
        move -= MinAllowedDistance;
    }
    return move;
}

// Walks `move` units from where the dude stands, way point by way point. The recorded path
// position is measured from where the dude stood before this walk, so it trails the drawn
// position by one step; the spacing of the line is worked out on it.
void DudePathFollowerSystem::Walk(DudePathFollower& follower, float move) {
    const DudePathFollowerPath& path = *follower.path;
    const stage::Vector2 before = follower.transform().position().xy();
    stage::Vector2 position = before;
    if (move > 0.0f) {
        stage::Vector2 c = before;
        // Uses up the move segment by segment: 1 unit before the next way point, a move of 2.5
        // spends 1 to reach it and goes 1.5 into the following segment, if that is long enough.
        for (int i = follower.pathPos.currentWayPointIdx + 1;; ++i) {
            if (i >= path.Count()) {
                follower.completed = true;
                // The ride ends exactly on the last way point, and what is left of the move is
                // dropped.
                position = path.wayPoints.back();
                break;
            }
            // Heads for the way point itself rather than along the stored direction, so a last
            // point changed by SetLastWayPoint is where the rider really arrives.
            const stage::Vector2 wayPoint = path.wayPoints[static_cast<size_t>(i)];
            const float toWayPoint = stage::Vector2::Distance(c, wayPoint);
            if (move < toWayPoint) {
                position = stage::Vector2::MoveTowards(c, wayPoint, move);
                break;
            }
            move -= toWayPoint;
            follower.pathPos.currentWayPointIdx = i;
            c = wayPoint;
            if (move <= 0.0f) {
                position = c;
                break;
            }
        }
    }
    // Done for a standing rider too, so its recorded place catches up with the drawn one while it
    // waits.
    follower.pathPos.distanceToCurrentWayPoint = stage::Vector2::Distance(
        before, path.wayPoints[static_cast<size_t>(follower.pathPos.currentWayPointIdx)]);
    follower.transform().SetPosition(stage::Vector3(position));
}
