#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Transform.h"

namespace stage {

// The local values of a transform and its parents as they were at the last look, so that a
// physics sync can tell cheaply whether anything placing a collider or body has moved: the
// engine only says that some transform somewhere changed.
class TransformChainCache {
public:
    enum class Change { None, Moved, Reparented };

    // Compares the chain from `leaf` up to `stop` (exclusive; the root when null).
    Change Compare(const Transform& leaf, const Transform* stop) const;
    void Capture(const Transform& leaf, const Transform* stop);
    void Forget() { count_ = Unknown; }

private:
    struct Level {
        const Transform* parent = nullptr;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    static constexpr int MaxLevels = 12;
    static constexpr int Unknown = -1;  // never captured
    static constexpr int TooDeep = -2;  // deeper chains always count as changed

    std::array<Level, MaxLevels> levels_{};
    int count_ = Unknown;
    uint64_t capturedAt_ = 0;  // the global transform version at the capture
};

}  // namespace stage
