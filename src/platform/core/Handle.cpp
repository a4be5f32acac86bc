#include "platform/core/Handle.h"

namespace stage {
namespace {

// Never destroyed, like the generations (Handle.h).
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t>& slots = *new std::vector<uint32_t>;
    return slots;
}

}  // namespace

constinit HandleTable::Table HandleTable::table_;

HandleId HandleTable::Acquire() {
    std::vector<uint32_t>& generations = table_.generations;
    if (generations.empty()) {
        generations.push_back(0);  // slot 0 stays unused
    }
    std::vector<uint32_t>& freeSlots = FreeSlots();
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(generations.size());
        generations.push_back(0);
    }
    uint32_t& generation = generations[slot];
    generation = generation + 1 == 0 ? 1 : generation + 1;
    return {slot, generation};
}

void HandleTable::Release(HandleId id) {
    if (!IsAlive(id)) {
        return;
    }
    // Bump the generation so every Ref to the old owner reads as null at once.
    uint32_t& generation = table_.generations[id.slot];
    generation = generation + 1 == 0 ? 1 : generation + 1;
    FreeSlots().push_back(id.slot);
}

}  // namespace stage
