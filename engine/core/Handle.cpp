#include "engine/core/Handle.h"

namespace sb {

uint32_t LiveTable::acquire() {
    if (!freeSlots_.empty()) {
        uint32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    generations_.push_back(1);
    return static_cast<uint32_t>(generations_.size() - 1);
}

void LiveTable::release(uint32_t slot) {
    ++generations_[slot];
    freeSlots_.push_back(slot);
}

}  // namespace sb
