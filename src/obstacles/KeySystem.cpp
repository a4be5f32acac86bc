/*
 * Finds the keys on the rope's path by casting along its segments and selects those of the current
 * checkpoint. Step copies the path, refreshes the touched objects and then sets each key's state,
 * which AllKeysActive reads later. The cast results are kept between steps, so a rope at rest
 * among unchanged keys costs no rays.
 */
#include "obstacles/KeySystem.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "dudes/CheckPointSystem.h"
#include "obstacles/Key.h"
#include "obstacles/Lock.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "rope/Player.h"
#include "rope/Rope.h"

void KeySystem::Init(Player& ropePlayer, CheckPointSystem& checkPoints, stage::LayerMask keys) {
    player = ropePlayer;
    checkPointSystem = &checkPoints;
    keyLayerMask = keys;
    const std::vector<Key*> found = stage::FindObjectsOfType<Key>();
    levelHasKeys = !found.empty();
    for (Key* key : found) {
        if (key->checkPoint) {
            // Appends, so a second Init on the same checkpoints would list each key twice.
            key->checkPoint->keys.emplace_back(key);
        }
    }
    // Locks start hidden: the level shows the one ahead while the current checkpoint has keys.
    for (Lock* lock : stage::FindObjectsOfType<Lock>(true)) {
        if (CheckPoint* owner = lock->object().GetComponentInParent<CheckPoint>()) {
            owner->keyLock = lock;
        }
    }
}

void KeySystem::Step() {
    if (!levelHasKeys || !player) {
        return;
    }
    const Rope* rope = player->rope();
    const int pathLength = rope != nullptr ? rope->PathLength() : 0;
    CopyRopePath(pathLength);
    CollectTouchedKeys(pathLength);
    const CheckPoint* current = checkPointSystem->currentCheckPoint.Get();
    if (current == nullptr) {
        // Without a current checkpoint no key changes, and AllKeysActive answers true.
        return;
    }
    for (const auto& key : current->keys) {
        if (key) {
            // Compares object addresses; a key hit by several segments is in the list more than
            // once, which does no harm here.
            key->SetSelected(std::ranges::find(segmentHits, &key->object()) != segmentHits.end());
        }
    }
}

bool KeySystem::AllKeysActive() const {
    const CheckPoint* current = checkPointSystem->currentCheckPoint.Get();
    if (current == nullptr) {
        return true;
    }
    for (const auto& key : current->keys) {
        if (key && !key->Selected()) {
            return false;
        }
    }
    return true;
}

void KeySystem::CopyRopePath(int pathLength) {
    if (pathLength == 0) {
        return;
    }
    if (ropePathBuffer.size() < static_cast<size_t>(pathLength)) {
        // Grows to twice the need, so a lengthening path seldom allocates: 101 points turn a
        // buffer of 100 into one of 202. It never shrinks.
        ropePathBuffer = std::vector<stage::Vector2>(static_cast<size_t>(pathLength) * 2);
    }
    player->rope()->GetRopePath(ropePathBuffer, 0);
}

// One ray per segment of the path, from its start over its length; a segment counts at most
// MaxHitsPerSegment keys. While the keys did not change, the segments that lead up to the first
// point that moved (the hook's end, while it is dragged) keep the keys they touched.
void KeySystem::CollectTouchedKeys(int pathLength) {
    const uint64_t keysVersion = stage::Physics2D::LayersVersion(keyLayerMask);
    // The buffer may hold old points past the path's end, so only the first pathLength count.
    const auto path = std::span(ropePathBuffer).first(static_cast<size_t>(pathLength));
    size_t samePoints = 0;
    if (keysVersion == castKeysVersion) {
        const size_t common = std::min(path.size(), castPath.size());
        // Compares bits, so even the smallest move counts as a change.
        while (samePoints < common &&
               std::memcmp(&path[samePoints], &castPath[samePoints], sizeof(stage::Vector2)) == 0) {
            ++samePoints;
        }
        // Both lengths must match: a path that only got shorter still has to drop the hits of its
        // lost segments.
        if (samePoints == path.size() && samePoints == castPath.size()) {
            return;
        }
    }
    castKeysVersion = keysVersion;
    castPath.assign(path.begin(), path.end());
    // A segment needs both its ends unmoved. If the first 4 of 5 points are the same, segments 0
    // to 2 are kept and only segment 3 is cast again.
    const size_t keptSegments = samePoints > 0 ? samePoints - 1 : 0;
    segmentHitsEnd.resize(keptSegments);
    // The last kept end tells how many hits to keep: ends of 1, 1, 3 mean one key, none, then two,
    // so three hits stay. With nothing kept the list is emptied.
    segmentHits.resize(keptSegments > 0 ? segmentHitsEnd.back() : 0);
    for (size_t i = keptSegments; i + 1 < path.size(); ++i) {
        const stage::Vector2 segment = path[i + 1] - path[i];
        const int hits = stage::Physics2D::RaycastNonAlloc(path[i], segment, resultsBuffer,
                                                           segment.magnitude(), keyLayerMask);
        for (int h = 0; h < hits; ++h) {
            segmentHits.push_back(&resultsBuffer[static_cast<size_t>(h)].collider->object());
        }
        // Pushed for a segment without hits too, so that ends and segments keep the same index.
        segmentHitsEnd.push_back(segmentHits.size());
    }
}
