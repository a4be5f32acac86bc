/*
 * Sets out nDudes standing figures along a box and, when a rider touches it, records that rider's
 * ride for the dudes that are to follow. Setup draws the types and makes the figures, the trigger
 * copies the ride and fills DudeCounter, and each GetDudeType call uses up one figure from the
 * right. The types, views and start positions share one index. Reset arms the trigger again and
 * calls Setup.
 */
#include "dudes/ExtraDudePowerUp.h"

#include "dudes/CheckPoint.h"
#include "dudes/DudePathFollower.h"
#include "dudes/StandingDudeView.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "progression/DudeSkin.h"
#include "progression/DudeSkinManager.h"

void ExtraDudePowerUp::Fields(stage::FieldVisitor& f) {
    f("nDudes", nDudes);
    f("dudeTypes", dudeTypes);
    f("standingDudeTemplate", standingDudeTemplate);
    f("boxCollider2D", boxCollider2D);
}

// Only the first rider counts: the trigger goes off at once. Anything that is not a rider on its
// way (a falling body) passes by.
void ExtraDudePowerUp::OnTriggerEnter2D(stage::Collider2D& other) {
    const DudePathFollower* follower = other.object().GetComponentInParent<DudePathFollower>();
    if (follower == nullptr || follower->path == nullptr || follower->node == nullptr) {
        return;
    }
    if (boxCollider2D) {
        boxCollider2D->SetEnabled(false);
    }
    FollowerSpeed = follower->speed;
    // Copied at the touch because the rider moves on; sharing the path keeps it alive when the
    // sender replaces its own with a rebuilt one.
    FollowerPath = follower->path;
    FollowerPosition = follower->pathPos;
    FollowerTargetCheckPoint = follower->targetCheckPoint;
    Activated = true;
    DudeCounter = nDudes;
}

void ExtraDudePowerUp::Setup() {
    // Existing views mean dudeTypes holds the previous draw, so it is cleared too and the new
    // types come from the current skin.
    if (!views.empty()) {
        for (const stage::Ref<StandingDudeView>& view : views) {
            if (view) {
                stage::Destroy(view->object());
            }
        }
        views.clear();
        viewStartPositions.clear();
        dudeTypes.clear();
    }
    const std::shared_ptr<DudeSkin> skin = DudeSkinManager::CurrentSkin();
    std::vector<std::shared_ptr<DudeType>> chosen;
    for (int i = 0; i < nDudes; ++i) {
        if (!dudeTypes.empty()) {
            // Each pick is independent, so one type can appear several times.
            const int pick = stage::Random::Range(0, static_cast<int>(dudeTypes.size()));
            chosen.push_back(dudeTypes[static_cast<size_t>(pick)]);
        } else {
            chosen.push_back(skin ? skin->RandomDudeType() : nullptr);
        }
    }
    dudeTypes = std::move(chosen);

    const stage::Rect box = boxCollider2D ? boxCollider2D->bounds() : stage::Rect{};
    // One gap more than there are figures keeps both ends free: a box 11 wide with 10 dudes gives
    // a spacing of 1, with figures 1 to 10 from its left edge.
    const float spacing = box.width / static_cast<float>(nDudes + 1);
    for (int i = 0; i < nDudes; ++i) {
        const stage::Vector3 at{box.x + spacing * static_cast<float>(i + 1), box.y, 0.0f};
        stage::Object* made = standingDudeTemplate.Instantiate();
        StandingDudeView* view = made != nullptr ? made->GetComponent<StandingDudeView>() : nullptr;
        if (view == nullptr) {
            if (made != nullptr) {
                stage::Destroy(*made);
            }
            // An empty entry keeps the indices in step, so this dude still has its type and start
            // position without a figure.
            views.emplace_back();
            viewStartPositions.push_back(at);
            continue;
        }
        view->Setup(dudeTypes[static_cast<size_t>(i)], i);
        made->transform().SetPosition(at);
        made->transform().SetParent(&transform(), true);
        views.emplace_back(view);
        viewStartPositions.push_back(at);
    }
}

void ExtraDudePowerUp::Reset() {
    if (boxCollider2D) {
        boxCollider2D->SetEnabled(true);
    }
    DudeCounter = 0;
    Activated = false;
    Setup();
}

std::shared_ptr<DudeType> ExtraDudePowerUp::GetDudeType() {
    // Counting down first turns the count into an index: 10 left gives 9, the rightmost. A call at
    // 0 gives -1, which as size_t lies past both lists, so nothing is hidden and null is returned.
    --DudeCounter;
    const auto index = static_cast<size_t>(DudeCounter);
    if (index < views.size() && views[index]) {
        views[index]->object().SetActive(false);
    }
    return index < dudeTypes.size() ? dudeTypes[index] : nullptr;
}
