#include "engine/core/Handle.h"

namespace sb {

std::vector<uint32_t>& LiveTable::generations() {
    static std::vector<uint32_t> table;
    return table;
}

std::vector<uint32_t>& LiveTable::freeSlots() {
    static std::vector<uint32_t> slots;
    return slots;
}

uint32_t LiveTable::acquire() {
    auto& slots = freeSlots();
    if (!slots.empty()) {
        uint32_t slot = slots.back();
        slots.pop_back();
        return slot;
    }
    generations().push_back(1);
    return static_cast<uint32_t>(generations().size() - 1);
}

void LiveTable::release(uint32_t slot) {
    ++generations()[slot];
    freeSlots().push_back(slot);
}

}  // namespace sb
