/*
 * Makes the level's dudes, keeps the living ones in one linked list and takes them out again when
 * they die. CreateDude builds a dude from the template without linking it; its callers add it to
 * `dudes` and store the node in the dude, so that KillDude can unlink it directly. Both area kills
 * collect colliders into the shared `areaHits` buffer and hand them one by one to KillDude, which
 * decides whether a hit is deadly. LateUpdate arranges the dudes on the decks that Start
 * collected.
 */
#include "dudes/DudeController.h"

#include <string>
#include <vector>

#include "dudes/CheckPoint.h"
#include "dudes/DeckCrowd.h"
#include "dudes/Dude.h"
#include "dudes/DudeDetachablePart.h"
#include "dudes/DudeShield.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/core/math/Quaternion.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "progression/DudeSkin.h"
#include "progression/DudeSkinManager.h"
#include "services/VibrationManager.h"

namespace {
constexpr float AreaPushStrength = 1000.0f;

// One dude type from the current skin; none when no skin matches the saved id (already logged).
std::shared_ptr<DudeType> NextDudeType(const std::shared_ptr<DudeSkin>& skin) {
    return skin ? skin->RandomDudeType() : nullptr;
}
}  // namespace

void DudeController::Start() {
    // Collected once, so a checkpoint made later is not among the decks that LateUpdate arranges.
    for (CheckPoint* deck : stage::World::FindObjectsOfType<CheckPoint>()) {
        decks.emplace_back(deck);
    }
}

void DudeController::LateUpdate() {
    DeckCrowd::Arrange(dudes, decks);
}

void DudeController::Fields(stage::FieldVisitor& f) {
    f("dudeTemplate", dudeTemplate);
    f("dudeContainer", dudeContainer);
    f("dudeMask", dudeMask);
}

DudeNode* DudeController::ResetAndCreateDudes(int nDudes, CheckPoint& checkPoint,
                                              bool removeArrivedDudes) {
    const std::shared_ptr<DudeSkin> skin = DudeSkinManager::CurrentSkin();
    if (removeArrivedDudes) {
        for (DudeNode* node = dudes.First(); node != nullptr; node = node->Next()) {
            if (node->value) {
                stage::Destroy(node->value->object());
            }
        }
        dudes.Clear();
        for (int i = 0; i < nDudes; ++i) {
            if (Dude* dude = CreateDude(NextDudeType(skin), i)) {
                dude->node = dudes.AddLast(dude);
            }
        }
        // Counts the dudes really made, not nDudes, so a failed creation leaves no empty slot.
        // With three dudes the walk from the first node hands out slots 2, 1, 0, and the last
        // node, sent next, stands in slot 0.
        int slot = dudes.Count() - 1;
        for (DudeNode* node = dudes.First(); node != nullptr; node = node->Next(), --slot) {
            PlaceWaiting(*node->value, checkPoint, slot);
        }
        return nullptr;
    }

    for (DudeNode* node = dudes.Last(); node != nullptr;) {
        DudeNode* previous = node->Previous();
        Dude* dude = node->value.Get();
        // An entry whose dude no longer exists has nothing to destroy, but its node still has to
        // go.
        if (dude == nullptr || dude->Mode() == DudeView::DudeMode::Sliding) {
            if (dude != nullptr) {
                stage::Destroy(dude->object());
            }
            dudes.Remove(node);
        }
        node = previous;
    }
    std::vector<Dude*> made;
    for (int i = 0; i < nDudes; ++i) {
        if (Dude* dude = CreateDude(NextDudeType(skin), i)) {
            // Each new dude goes in front of the one before: made as 0, 1, 2 they stand in the
            // list as 2, 1, 0, followed by the kept dudes. The first one made is therefore the
            // last of the new nodes, and it gets slot 0.
            dude->node = dudes.AddFirst(dude);
            made.push_back(dude);
        }
    }
    for (size_t slot = 0; slot < made.size(); ++slot) {
        PlaceWaiting(*made[slot], checkPoint, static_cast<int>(slot));
    }
    return made.empty() ? nullptr : made.front()->node;
}

Dude* DudeController::AddDudeLast(std::shared_ptr<DudeType> dudeType, int sortingOrder) {
    Dude* dude = CreateDude(std::move(dudeType), sortingOrder);
    if (dude != nullptr) {
        dude->node = dudes.AddLast(dude);
    }
    return dude;
}

Dude* DudeController::AddDudeFirst(std::shared_ptr<DudeType> dudeType, int sortingOrder) {
    Dude* dude = CreateDude(std::move(dudeType), sortingOrder);
    if (dude != nullptr) {
        dude->node = dudes.AddFirst(dude);
    }
    return dude;
}

Dude* DudeController::CreateDude(std::shared_ptr<DudeType> dudeType, int sortingOrder) {
    stage::Object* made = dudeTemplate.Instantiate(dudeContainer.Get());
    if (made == nullptr) {
        return nullptr;
    }
    Dude* dude = made->GetComponent<Dude>();
    // Setup and PlaceWaiting use the view unchecked, so a dude without one must not get out of
    // here.
    if (dude == nullptr || !dude->view) {
        stage::Log::Error("The dude template '" + dudeTemplate.name() +
                          "' has no Dude with a DudeView");
        stage::Destroy(*made);
        return nullptr;
    }
    dude->view->Setup(std::move(dudeType), sortingOrder);
    dude->object().SetName("Dude " + std::to_string(dudes.Count()));
    return dude;
}

void DudeController::PlaceWaiting(Dude& dude, CheckPoint& checkPoint, int slot) {
    dude.view->SetModeWait();
    dude.transform().SetPosition(stage::Vector3(checkPoint.GetDudePos(slot)));
    ++checkPoint.arrivedDudeNumber;
    ++checkPoint.arrivedDudeNumberCounter;
}

bool DudeController::KillDude(Dude* dude, stage::Vector2 force, bool vibrate) {
    if (dude == nullptr || dude->killed || dude->Mode() == DudeView::DudeMode::Waiting) {
        return false;
    }
    // A shielded dude takes the hit on its shield and lives.
    if (DudeShield* shield = dude->shield.Get();
        shield != nullptr && !shield->object().IsDestroying()) {
        // The shield only notes the hit here. One that is already being destroyed no longer
        // protects, so a hit then goes on to kill.
        shield->damageTaken = true;
        return false;
    }
    // Others may still hold this dude after the call; the killer stacks and the rider line check
    // the flag and skip it.
    dude->killed = true;
    if (dude->node != nullptr) {
        dudes.Remove(dude->node);
        dude->node = nullptr;
    }
    // The part is a child of the dude, so it must come off before the object is switched off and
    // destroyed, or it would go with it.
    if (dude->dudeDetachablePart && dude->view) {
        dude->dudeDetachablePart->KillAndDetach(*dude->view->dudeType, force);
    }
    // Off at once, so that later casts of this step (an arrow flying on) no longer meet it.
    dude->object().SetActive(false);
    stage::Destroy(dude->object());
    if (vibrate) {
        VibrationManager::TriggerLightImpact();
    }
    return true;
}

void DudeController::KillDudeCircleArea(stage::Vector2 center, float radius) {
    const int hits = stage::Physics2D::OverlapCircleNonAlloc(center, radius, areaHits, dudeMask);
    bool everyHitKilled = true;
    for (int i = 0; i < hits; ++i) {
        const stage::Collider2D& hit = *areaHits[static_cast<size_t>(i)];
        const stage::Vector2 push = AreaPush(hit, center);
        // KillDude stands left of the && so that it runs for each hit, even after one has
        // survived. A shielded or waiting dude, or a collider without a Dude, makes the result
        // false and so stops the impulse below.
        everyHitKilled = KillDude(hit.GetComponent<Dude>(), push, false) && everyHitKilled;
    }
    if (hits > 0 && everyHitKilled) {
        VibrationManager::TriggerMediumImpact();
    }
}

void DudeController::KillDudeRectArea(stage::Vector2 center, stage::Vector2 size,
                                      stage::Vector2 forceCenter, float angle) {
    const int hits = stage::Physics2D::OverlapBoxNonAlloc(center, size, angle, areaHits, dudeMask);
    for (int i = 0; i < hits; ++i) {
        const stage::Collider2D& hit = *areaHits[static_cast<size_t>(i)];
        KillDude(hit.GetComponent<Dude>(), AreaPush(hit, forceCenter), true);
    }
}

float DudeController::RandomAngle() {
    const float v = stage::Random::value();
    const int a = stage::Random::Range(10, 30);
    return static_cast<float>(v > 0.5f ? a : -a);
}

stage::Vector2 DudeController::AreaPush(const stage::Collider2D& hit, stage::Vector2 pushCenter) {
    const stage::Vector2 away = hit.transform().position().xy() - pushCenter;
    const stage::Vector3 turned =
        stage::Quaternion::Euler(0.0f, 0.0f, RandomAngle()) * stage::Vector3(away);
    // Normalizing drops the distance, so a push is equally strong near the centre and at the rim.
    // A dude 2 units to the right of the centre, with an angle of 20 degrees, gets about (940,
    // 342).
    return turned.xy().normalized() * AreaPushStrength;
}
