#pragma once

#include <cstdint>
#include <vector>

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
    // Inline: every Ref asks it, many times a frame.
    static bool IsAlive(HandleId id) {
        const std::vector<uint32_t>& generations = table_.generations;
        return id.generation != 0 && id.slot < generations.size() &&
               generations[id.slot] == id.generation;
    }

private:
    // The generation of each slot; slot 0 is never used. Set up before anything runs, so a read
    // pays no first-use check, and never destroyed: objects still alive when the program exits
    // release their handles while the other statics go away, in whatever order that happens.
    struct Table {
        union {
            std::vector<uint32_t> generations;
        };
        constexpr Table() : generations() {}
        ~Table() {}  // NOLINT(modernize-use-equals-default): the vector must outlive every Ref
    };
    static Table table_;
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
