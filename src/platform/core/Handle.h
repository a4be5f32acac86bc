#pragma once

#include <cstdint>

namespace stage {

// A generational id: the slot is reused after its owner is destroyed, the generation is not, so a
// stale id never reads as alive again (like Box2D's body ids).
struct HandleId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 is never issued: a default id is null

    constexpr bool operator==(const HandleId&) const = default;
};

class HandleTable {
public:
    static HandleId Acquire();
    static void Release(HandleId id);
    static bool IsAlive(HandleId id);
};

// Base of everything a Ref can point at: scene objects and their components.
class Handled {
public:
    Handled() : handleId_(HandleTable::Acquire()) {}
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;
    virtual ~Handled() { HandleTable::Release(handleId_); }

    HandleId handleId() const { return handleId_; }

private:
    HandleId handleId_;
};

}  // namespace stage
