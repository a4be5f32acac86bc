#pragma once

#include <array>
#include <memory>
#include <vector>

#include "dudes/DudeList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/math/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "progression/DudeType.h"

class CheckPoint;
class Dude;
namespace stage {
class Collider2D;
}

// The one owner of the level's dudes: it makes them from the dude template, each in a look of the
// current skin, and keeps every living one in `dudes`, in queue order (the last node is sent
// next; dudes that arrived somewhere stay in the order they were sent).
class DudeController final : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Start() override;
    // Waiting dudes are drawn in their places in their decks' crowds (DeckCrowd).
    void LateUpdate() override;

    // Starts an attempt on `checkPoint` with `nDudes` new waiting dudes and counts them onto its
    // deck (both counters go up; the caller clears them first).
    //
    // removeArrivedDudes true replaces every dude: the new ones fill slots 0.. from the last node
    // backwards, and nothing is returned. False keeps the waiting dudes (those that already
    // arrived at the target), drops the sliding ones and puts the new dudes at the start of the
    // list in slots 0, 1, ...; it returns the node of the first one made (the one to send first),
    // or null when nDudes is 0.
    DudeNode* ResetAndCreateDudes(int nDudes, CheckPoint& checkPoint, bool removeArrivedDudes);

    // A new dude of `dudeType` at the end (or start) of the list, named "Dude <count before>". Its
    // mode and position are the caller's to set.
    Dude* AddDudeLast(std::shared_ptr<DudeType> dudeType, int sortingOrder);
    Dude* AddDudeFirst(std::shared_ptr<DudeType> dudeType, int sortingOrder);

    // The one way a dude dies: it leaves `dudes`, its body comes off and tumbles away pushed by
    // `force`, and its object goes. False, changing nothing, for a dude that is gone, already
    // killed or standing on a deck. `vibrate` asks for a light haptic impulse.
    bool KillDude(Dude* dude, stage::Vector2 force, bool vibrate);
    // Blasts (arrows, mines): every dude overlapping the circle dies, pushed away from its centre.
    // One medium impulse when every dude it hit died.
    void KillDudeCircleArea(stage::Vector2 center, float radius);
    // Every dude overlapping the box of `size` around `center`, turned by `angle` degrees, dies,
    // pushed away from `forceCenter`; each kill vibrates.
    void KillDudeRectArea(stage::Vector2 center, stage::Vector2 size, stage::Vector2 forceCenter,
                          float angle);
    // Degrees, 10 to 29 either way, for the scatter of an area kill's pushes.
    static float RandomAngle();

    stage::Template dudeTemplate;                // authored
    stage::Ref<stage::Transform> dudeContainer;  // authored: parent of the dudes
    stage::LayerMask dudeMask;                   // authored: the "Dude" layer

    // An area kill handles at most this many dudes.
    static constexpr size_t AreaHitLimit = 50;

    // Run-time state
    DudeList dudes;

private:
    // Null, with a logged error, when the template cannot be made into a dude.
    Dude* CreateDude(std::shared_ptr<DudeType> dudeType, int sortingOrder);
    static void PlaceWaiting(Dude& dude, CheckPoint& checkPoint, int slot);
    // The push of an area kill on the dude of `hit`, away from `pushCenter`.
    static stage::Vector2 AreaPush(const stage::Collider2D& hit, stage::Vector2 pushCenter);

    std::array<stage::Collider2D*, AreaHitLimit> areaHits{};
    std::vector<stage::Ref<CheckPoint>> decks;  // every checkpoint of the level
};
