/*
 * Holds the state of one ride: Awake finds the dude and its capsule on the same object, and Setup
 * resets the ride to the first way point without moving the object or adding it to the line.
 */
#include "dudes/DudePathFollower.h"

#include "dudes/CheckPoint.h"
#include "dudes/Dude.h"
#include "platform/core/Object.h"
#include "platform/physics/CapsuleCollider2D.h"

void DudePathFollower::Awake() {
    dude = GetComponent<Dude>();
    body = GetComponent<stage::CapsuleCollider2D>();
}

void DudePathFollower::Setup(stage::Ref<CheckPoint> target,
                             std::shared_ptr<const DudePathFollowerPath> ridePath,
                             float rideSpeed) {
    targetCheckPoint = target;
    path = std::move(ridePath);
    speed = rideSpeed;
    completed = false;
    pathPos = {};
}
