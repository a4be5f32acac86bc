#pragma once

#include <memory>
#include <vector>

#include "dudes/DudePathFollowerPath.h"
#include "dudes/DudePathFollowerPosition.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/BoxCollider2D.h"

class CheckPoint;
class DudeType;
class StandingDudeView;

// A row of dudes standing by the rope: the first rider through it takes them along, and they jump
// onto the rope one after another behind it.
class ExtraDudePowerUp final : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void OnTriggerEnter2D(stage::Collider2D& other) override;

    // Makes the figures afresh, evenly spaced along the bottom edge of the box.
    void Setup();
    // Ready for a new rider, with new figures.
    void Reset();
    // The type of the next figure to jump; the rightmost remaining figure disappears.
    std::shared_ptr<DudeType> GetDudeType();

    // Authored
    int nDudes = 10;
    std::vector<std::shared_ptr<DudeType>> dudeTypes;  // types of the figures, chosen by Setup
    stage::Template standingDudeTemplate;              // a figure with a StandingDudeView
    stage::Ref<stage::BoxCollider2D> boxCollider2D;    // trigger, and where the figures stand

    // Run-time state
    std::vector<stage::Ref<StandingDudeView>> views;  // index 0 leftmost
    std::vector<stage::Vector3> viewStartPositions;
    int DudeCounter = 0;  // figures still to jump
    float timer = 0.0f;   // left of the present figure's jump
    bool Activated = false;
    float FollowerSpeed = 0.0f;  // of the rider that touched it, at the touch
    std::shared_ptr<const DudePathFollowerPath> FollowerPath;
    DudePathFollowerPosition FollowerPosition;
    stage::Ref<CheckPoint> FollowerTargetCheckPoint;
};
