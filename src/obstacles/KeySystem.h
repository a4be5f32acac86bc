#pragma once

#include <array>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

class CheckPointSystem;
class Player;

// Works out every fixed step which keys the rope's recorded path runs through, and whether every
// key of the current checkpoint is active. Only the current checkpoint's keys change state;
// others keep the state they last had.
class KeySystem {
public:
    static constexpr size_t InitialPathBufferSize = 100;
    static constexpr size_t MaxHitsPerSegment = 25;

    // Once, after the checkpoint system: gives every key to the keys of its checkpoint and every
    // lock to the checkpoint it is drawn on.
    void Init(Player& ropePlayer, CheckPointSystem& checkPoints, stage::LayerMask keys);
    // First of all systems in a fixed step.
    void Step();
    // True when every key of the current checkpoint is selected, and when it has none.
    bool AllKeysActive() const;

    size_t RopePathBufferSize() const { return ropePathBuffer.size(); }

private:
    void CopyRopePath(int pathLength);
    void CollectTouchedKeys(int pathLength);

    CheckPointSystem* checkPointSystem = nullptr;
    stage::Ref<Player> player;
    stage::LayerMask keyLayerMask;
    bool levelHasKeys = false;

    std::vector<stage::Vector2> ropePathBuffer = std::vector<stage::Vector2>(InitialPathBufferSize);
    std::array<stage::RaycastHit2D, MaxHitsPerSegment> resultsBuffer{};
    // The path and the keys' version the segments were cast for: a segment whose ends stayed
    // where they were among keys that did not change touches the same keys.
    std::vector<stage::Vector2> castPath;
    uint64_t castKeysVersion = 0;
    std::vector<const stage::Object*> segmentHits;  // the keys each segment touches, in order
    std::vector<size_t> segmentHitsEnd;             // where each segment's keys end in segmentHits
};
