#include "dudes/DudePathFollowerSystem.h"

#include "dudes/CheckPoint.h"
#include "dudes/Dude.h"
#include "platform/core/Object.h"
#include "services/VibrationManager.h"

namespace {
void PlaceAtPathPosition(DudePathFollower& follower) {
    follower.transform().SetPosition(stage::Vector3(follower.path->GetPos(follower.pathPos)));
}

// A rider whose dude died or went away leaves the line without landing.
bool RiderGone(const DudePathFollower* follower) {
    return follower == nullptr || !follower->dude || follower->dude->killed;
}
}  // namespace

void DudePathFollowerSystem::Step(float deltaTime) {
    for (RiderList::Node* node = dudePathFollowers.Last(); node != nullptr;) {
        RiderList::Node* behind = node->Previous();
        DudePathFollower* follower = node->value.Get();
        if (RiderGone(follower) || follower->completed) {
            if (!RiderGone(follower)) {
                Land(*follower);
            }
            if (follower != nullptr) {
                follower->node = nullptr;
            }
            dudePathFollowers.Remove(node);
        } else {
            Walk(*follower, AllowedMove(*follower, *node, deltaTime));
        }
        node = behind;
    }
}

void DudePathFollowerSystem::AddFirst(DudePathFollower& follower) {
    PlaceAtPathPosition(follower);
    follower.node = dudePathFollowers.AddFirst(&follower);
}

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

void DudePathFollowerSystem::Reset() {
    for (RiderList::Node* node = dudePathFollowers.First(); node != nullptr; node = node->Next()) {
        if (node->value) {
            node->value->node = nullptr;
        }
    }
    dudePathFollowers.Clear();
}

void DudePathFollowerSystem::ChangeDudeSpeeds(float newSpeed) {
    for (RiderList::Node* node = dudePathFollowers.First(); node != nullptr; node = node->Next()) {
        if (node->value) {
            node->value->speed = newSpeed;
        }
    }
}

// The rider takes the next free place on its target deck.
void DudePathFollowerSystem::Land(DudePathFollower& follower) {
    Dude& dude = *follower.dude;
    if (!dude.view) {
        return;
    }
    dude.view->SetModeWait();
    if (CheckPoint* target = follower.targetCheckPoint.Get()) {
        target->StartScaleEffect(true);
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
    if (front == nullptr || front->completed) {
        return move;
    }
    const float gap = follower.path->SignedDistance(follower.pathPos, front->pathPos);
    if (gap <= 0.0f) {
        return 0.0f;
    }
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
        for (int i = follower.pathPos.currentWayPointIdx + 1;; ++i) {
            if (i >= path.Count()) {
                follower.completed = true;
                position = path.wayPoints.back();
                break;
            }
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
    follower.pathPos.distanceToCurrentWayPoint = stage::Vector2::Distance(
        before, path.wayPoints[static_cast<size_t>(follower.pathPos.currentWayPointIdx)]);
    follower.transform().SetPosition(stage::Vector3(position));
}
