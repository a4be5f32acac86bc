#include "platform/core/Handle.h"

#include <vector>

namespace stage {
namespace {

struct Slots {
    std::vector<uint32_t> generations{0};  // slot 0 is never used
    std::vector<uint32_t> freeSlots;
};

// Never destroyed: objects still alive when the program exits release their handles while the
// other statics go away, in whatever order that happens.
Slots& State() {
    static Slots& slots = *new Slots;
    return slots;
}

}  // namespace

HandleId HandleTable::Acquire() {
    Slots& slots = State();
    uint32_t slot;
    if (!slots.freeSlots.empty()) {
        slot = slots.freeSlots.back();
        slots.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots.generations.size());
        slots.generations.push_back(0);
    }
    uint32_t& generation = slots.generations[slot];
    generation = generation + 1 == 0 ? 1 : generation + 1;
    return {slot, generation};
}

void HandleTable::Release(HandleId id) {
    Slots& slots = State();
    if (!IsAlive(id)) {
        return;
    }
    // Bump the generation so every Ref to the old owner reads as null at once.
    uint32_t& generation = slots.generations[id.slot];
    generation = generation + 1 == 0 ? 1 : generation + 1;
    slots.freeSlots.push_back(id.slot);
}

bool HandleTable::IsAlive(HandleId id) {
    const Slots& slots = State();
    return id.generation != 0 && id.slot < slots.generations.size() &&
           slots.generations[id.slot] == id.generation;
}

}  // namespace stage
