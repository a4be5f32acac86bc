/*
 * Moves the figures of a touched pick-up onto the rope as riders, one at a time. Init collects the
 * pick-ups and stores the two systems that Step and Release use, so it has to run first. Step
 * treats a pick-up with a follower path and figures left as touched, enters it in the picked list,
 * animates one hop and calls Release when the hop's timer runs out. The picked list also serves
 * the checkpoints: it holds what ResetToCheckpoint must bring back, and CheckPointReached empties
 * it.
 */
#include "dudes/ExtraDudePowerUpSystem.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "dudes/Dude.h"
#include "dudes/DudeController.h"
#include "dudes/DudePathFollower.h"
#include "dudes/DudePathFollowerSystem.h"
#include "dudes/ExtraDudePowerUp.h"
#include "dudes/StandingDudeView.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/core/math/Mathf.h"
#include "progression/LevelData.h"
#include "services/CustomSceneManager.h"

namespace {
// The position on the path where the jumps land. A position on or past the last way point has no
// segment: the jumps then land on the last way point, and the new riders start at the end of the
// last segment rather than reading past the path's segments.
DudePathFollowerPosition LandingPosition(const ExtraDudePowerUp& powerUp, stage::Vector2& target) {
    const DudePathFollowerPath& path = *powerUp.FollowerPath;
    DudePathFollowerPosition pos = powerUp.FollowerPosition;
    const int lastSegment = path.Count() - 2;
    // Way points i and i + 1 bound segment i. With 5 way points the last segment is 3, so index 3
    // is used as it is, while index 4 lands on the last way point and is turned into segment 3 at
    // its full length.
    if (pos.currentWayPointIdx >= 0 && pos.currentWayPointIdx <= lastSegment) {
        target = path.GetPos(pos);
        return pos;
    }
    const std::shared_ptr<LevelData> level = CustomSceneManager::CurrentLevelData();
    stage::Log::Error("GetPosSafe: levelNO: way point " + std::to_string(pos.currentWayPointIdx) +
                      " has no segment on a path of " + std::to_string(path.Count()) +
                      " way points " + std::to_string(level ? level->order : -1));
    target = path.wayPoints.back();
    pos.currentWayPointIdx = lastSegment;
    pos.distanceToCurrentWayPoint = path.lengths[static_cast<size_t>(lastSegment)];
    return pos;
}
}  // namespace

void ExtraDudePowerUpSystem::Init(DudeController& dudes, DudePathFollowerSystem& followers) {
    dudeController = &dudes;
    dudePathFollowerSystem = &followers;
    // Clearing first keeps a second Init from listing a pick-up twice, which would run its timer
    // down twice per step.
    extraDudePowerUps.clear();
    for (ExtraDudePowerUp* powerUp : stage::FindObjectsOfType<ExtraDudePowerUp>()) {
        extraDudePowerUps.emplace_back(powerUp);
        powerUp->Reset();
    }
}

void ExtraDudePowerUpSystem::Step(float deltaTime) {
    for (const stage::Ref<ExtraDudePowerUp>& ref : extraDudePowerUps) {
        ExtraDudePowerUp* powerUp = ref.Get();
        if (powerUp == nullptr || powerUp->DudeCounter < 1 || powerUp->FollowerPath == nullptr) {
            continue;
        }
        // The timer is armed only on entry to the picked list. If CheckPointReached empties the
        // list while figures remain, the pick-up enters it again here and its current hop starts
        // over.
        if (!IsPicked(*powerUp)) {
            pickedPowerUps.push_back(ref);
            powerUp->timer = JumpTime;
        }
        powerUp->timer -= deltaTime;

        // The hop of the rightmost remaining figure from where it stood onto the rope.
        stage::Vector2 target;
        LandingPosition(*powerUp, target);
        const auto figure = static_cast<size_t>(powerUp->DudeCounter - 1);
        if (figure < powerUp->views.size() && powerUp->views[figure]) {
            const stage::Vector3 s = powerUp->viewStartPositions[figure];
            // u goes from 0 to 1 as the timer falls from JumpTime to 0. At 0.04 of 0.08 seconds u
            // is 0.5: the figure is halfway to the target and raised by the full JumpHeight.
            const float u = 1.0f - powerUp->timer / JumpTime;
            const float f = stage::Mathf::Clamp01(u);
            const float hop = JumpHeight * std::sin(std::numbers::pi_v<float> * u);
            powerUp->views[figure]->transform().SetPosition(
                {s.x + (target.x - s.x) * f, s.y + (target.y - s.y) * f + hop, 0.0f});
        }
        if (powerUp->timer <= 0.0f) {
            Release(*powerUp);
            // A full JumpTime is set instead of carrying over the overshoot, so a pick-up releases
            // at most one figure per step, however long deltaTime is.
            powerUp->timer = JumpTime;
        }
    }
}

// The figure becomes a rider on the rope, directly behind the nearest rider in front of it.
void ExtraDudePowerUpSystem::Release(ExtraDudePowerUp& powerUp) {
    std::shared_ptr<DudeType> type = powerUp.GetDudeType();
    Dude* dude = dudeController->AddDudeLast(std::move(type), dudeController->dudes.Count());
    if (dude == nullptr || !dude->pathFollower || !dude->view) {
        return;
    }
    stage::Vector2 target;
    DudePathFollower& rider = *dude->pathFollower;
    rider.Setup(powerUp.FollowerTargetCheckPoint, powerUp.FollowerPath, powerUp.FollowerSpeed);
    // Set after Setup, so that the landing position is the one that stands, and before the
    // neighbour search below, which compares against it.
    rider.pathPos = LandingPosition(powerUp, target);
    dude->view->SetModeSlide();
    DudePathFollower* front =
        dudePathFollowerSystem->GetClosestFrontNeighbor(*powerUp.FollowerPath, rider.pathPos);
    // The new rider is inserted relative to the front rider's node. With no rider ahead, or one
    // without a node, it becomes the first of the list.
    if (front != nullptr && front->node != nullptr) {
        dudePathFollowerSystem->AddBefore(*front, rider);
    } else {
        dudePathFollowerSystem->AddFirst(rider);
    }
}

bool ExtraDudePowerUpSystem::IsPicked(const ExtraDudePowerUp& powerUp) const {
    return std::any_of(pickedPowerUps.begin(), pickedPowerUps.end(),
                       [&powerUp](const stage::Ref<ExtraDudePowerUp>& p) { return p == &powerUp; });
}

void ExtraDudePowerUpSystem::Reset() {
    for (const stage::Ref<ExtraDudePowerUp>& powerUp : extraDudePowerUps) {
        if (powerUp) {
            powerUp->Reset();
        }
    }
    pickedPowerUps.clear();
}

void ExtraDudePowerUpSystem::ResetToCheckpoint(CheckPoint& /*checkPoint*/) {
    for (const stage::Ref<ExtraDudePowerUp>& powerUp : extraDudePowerUps) {
        // Two groups are reset: pick-ups not marked Activated, and those in the picked list
        // whatever their mark. One that is Activated but no longer in the list was used before the
        // checkpoint and is left alone.
        if (powerUp && !powerUp->Activated) {
            powerUp->Reset();
        }
    }
    for (const stage::Ref<ExtraDudePowerUp>& powerUp : pickedPowerUps) {
        if (powerUp) {
            powerUp->Reset();
        }
    }
    pickedPowerUps.clear();
}

void ExtraDudePowerUpSystem::CheckPointReached() {
    // The pick-ups themselves are not reset here; dropping them from the list is what makes their
    // use permanent for ResetToCheckpoint.
    pickedPowerUps.clear();
}
