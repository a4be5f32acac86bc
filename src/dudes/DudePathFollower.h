#pragma once

#include <memory>

#include "dudes/DudePathFollowerPath.h"
#include "dudes/DudePathFollowerPosition.h"
#include "platform/core/Component.h"
#include "platform/core/LinkedList.h"
#include "platform/core/Ref.h"

class CheckPoint;
class Dude;
class DudePathFollower;
namespace stage {
class CapsuleCollider2D;
}

// The riders on the rope; the next node of a rider is the rider directly in front of it.
using RiderList = stage::LinkedList<stage::Ref<DudePathFollower>>;

// A dude's ride along the rope to its target checkpoint, moved by the DudePathFollowerSystem.
class DudePathFollower : public stage::Component {
public:
    void Awake() override;

    // A new ride from the start of `path`.
    void Setup(stage::Ref<CheckPoint> target, std::shared_ptr<const DudePathFollowerPath> ridePath,
               float rideSpeed);

    // Run-time state
    RiderList::Node* node = nullptr;  // its node while it rides
    DudePathFollowerPosition pathPos;
    std::shared_ptr<const DudePathFollowerPath> path;  // kept until it lands
    float speed = 0.0f;                                // world units per second
    bool completed = false;                            // reached the end of its path
    stage::Ref<Dude> dude;                             // found on its own object
    stage::Ref<stage::CapsuleCollider2D> body;         // ditto: what it hangs by
    stage::Ref<CheckPoint> targetCheckPoint;           // where it lands
};
