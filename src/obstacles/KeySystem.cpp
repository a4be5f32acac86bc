#include "obstacles/KeySystem.h"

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
        return;
    }
    for (const auto& key : current->keys) {
        if (key) {
            key->SetSelected(selectedKeys.contains(&key->object()));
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
        ropePathBuffer = std::vector<stage::Vector2>(static_cast<size_t>(pathLength) * 2);
    }
    player->rope()->GetRopePath(ropePathBuffer, 0);
}

// One ray per segment of the path, from its start over its length; a segment counts at most
// MaxHitsPerSegment keys. A rope at rest among keys that did not change touches the same keys.
void KeySystem::CollectTouchedKeys(int pathLength) {
    const uint64_t keysVersion = stage::Physics2D::LayersVersion(keyLayerMask);
    const auto path = std::span(ropePathBuffer).first(static_cast<size_t>(pathLength));
    if (keysVersion == castKeysVersion && path.size() == castPath.size() &&
        std::memcmp(path.data(), castPath.data(), path.size_bytes()) == 0) {
        return;
    }
    castKeysVersion = keysVersion;
    castPath.assign(path.begin(), path.end());
    selectedKeys.clear();
    for (int i = 0; i + 1 < pathLength; ++i) {
        const stage::Vector2 from = ropePathBuffer[static_cast<size_t>(i)];
        const stage::Vector2 segment = ropePathBuffer[static_cast<size_t>(i) + 1] - from;
        const int hits = stage::Physics2D::RaycastNonAlloc(from, segment, resultsBuffer,
                                                           segment.magnitude(), keyLayerMask);
        for (int h = 0; h < hits; ++h) {
            selectedKeys.insert(&resultsBuffer[static_cast<size_t>(h)].collider->object());
        }
    }
}
