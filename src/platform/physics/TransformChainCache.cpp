/*
 * Remembers a transform chain's local values and later tells whether they or the parent links
 * differ. Compare changes nothing, so the same difference is reported until Capture is called
 * again.
 */
#include "platform/physics/TransformChainCache.h"

namespace stage {
namespace {

// Exact on purpose, with no tolerance: many tiny moves would otherwise go unnoticed one by one.
bool Same(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool Same(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

TransformChainCache::Change TransformChainCache::Compare(const Transform& leaf,
                                                         const Transform* stop) const {
    if (count_ == Unknown || count_ == TooDeep) {
        return Change::Reparented;
    }
    Change change = Change::None;
    int index = 0;
    for (const Transform* level = &leaf; level != nullptr && level != stop;
         level = level->parent(), ++index) {
        // The chain has grown longer than the captured one.
        if (index >= count_) {
            return Change::Reparented;
        }
        const Level& seen = levels_[static_cast<size_t>(index)];
        if (seen.parent != level->parent()) {
            return Change::Reparented;
        }
        // Only a transform set since the capture can hold other values.
        if (level->version() >= capturedAt_ && (!Same(seen.position, level->localPosition()) ||
                                                !Same(seen.rotation, level->localRotation()) ||
                                                !Same(seen.scale, level->localScale()))) {
            // The walk goes on, because a changed parent further up outranks a move.
            change = Change::Moved;
        }
    }
    // Ending early means that the chain has become shorter, for example 2 levels where 3 were
    // captured.
    return index == count_ ? change : Change::Reparented;
}

void TransformChainCache::Capture(const Transform& leaf, const Transform* stop) {
    // Compare skips transforms with a version below this stamp; one with an equal version still
    // has its values compared.
    capturedAt_ = Transform::GlobalVersion();
    int index = 0;
    for (const Transform* level = &leaf; level != nullptr && level != stop;
         level = level->parent(), ++index) {
        // Deeper levels are never compared, but their changes must still call for a look.
        level->Watch();
        if (index < MaxLevels) {
            levels_[static_cast<size_t>(index)] = {level->parent(), level->localPosition(),
                                                   level->localRotation(), level->localScale()};
        }
    }
    // 12 levels still fit; with 13 the count becomes TooDeep and Compare answers Reparented
    // without walking.
    count_ = index <= MaxLevels ? index : TooDeep;
}

}  // namespace stage
