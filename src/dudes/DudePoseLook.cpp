/*
 * Start and every LateUpdate read the dude's mode and body offset, move this object to that offset
 * and show one of two looks, one for sliding and one for any other mode. With
 * turnSlidingLookAlongRide set, LateUpdate then turns the sliding look along the path segment the
 * rider is on. Nothing is written back to the dude.
 */
#include "dudes/DudePoseLook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dudes/Dude.h"
#include "dudes/DudePathFollower.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/core/math/Quaternion.h"

void DudePoseLook::Fields(stage::FieldVisitor& f) {
    f("waitingLook", waitingLook);
    f("slidingLook", slidingLook);
    f("turnSlidingLookAlongRide", turnSlidingLookAlongRide);
}

void DudePoseLook::Start() {
    dude = object().GetComponentInParent<Dude>();
    Show();
}

void DudePoseLook::LateUpdate() {
    Show();
    if (turnSlidingLookAlongRide) {
        TurnAlongRide();
    }
}

void DudePoseLook::Show() {
    // Without a dude this is false, so the waiting look shows.
    const bool sliding = dude && dude->Mode() == DudeView::DudeMode::Sliding;
    const stage::Vector2 offset =
        dude && dude->view ? dude->view->BodyOffset() : stage::Vector2::zero();
    if (transform().localPosition() != stage::Vector3(offset)) {
        transform().SetLocalPosition(stage::Vector3(offset));
    }
    if (waitingLook && waitingLook->activeSelf() == sliding) {
        waitingLook->SetActive(!sliding);
    }
    if (slidingLook && slidingLook->activeSelf() != sliding) {
        slidingLook->SetActive(sliding);
    }
}

void DudePoseLook::TurnAlongRide() {
    const DudePathFollower* rider = dude ? dude->pathFollower.Get() : nullptr;
    if (!slidingLook || rider == nullptr || rider->path == nullptr ||
        rider->path->directions.empty()) {
        return;
    }
    const auto& directions = rider->path->directions;
    // Clamped so that an index past the end uses the last direction: with 4 directions, index 4
    // gives segment 3.
    const auto segment = static_cast<size_t>(
        std::clamp(rider->pathPos.currentWayPointIdx, 0, static_cast<int>(directions.size()) - 1));
    const stage::Vector2 way = directions[segment];
    // A zero direction has no angle, so the look keeps its last rotation.
    if (way == stage::Vector2::zero()) {
        return;
    }
    // Straight down, (0, -1), gives -90 degrees.
    const float degrees = std::atan2(way.y, way.x) * 180.0f / std::numbers::pi_v<float>;
    slidingLook->transform().SetLocalRotation(stage::Quaternion::Euler(0.0f, 0.0f, degrees));
}
