/*
 * Reuses freed cells before making new ones and grows by whole blocks, so a cell's address holds
 * until the table goes.
 */
#include "engine/core/Handle.h"

namespace sb {

LiveTable::~LiveTable() {
    SB_ASSERT(live_ == 0, "every object and component of an engine goes before the engine");
}

uint32_t* LiveTable::acquire() {
    ++live_;
    if (!free_.empty()) {
        uint32_t* cell = free_.back();
        free_.pop_back();
        return cell;
    }
    // With 1024 cells made, the next opens a second block and takes its index 0.
    if (made_ % kBlockCells == 0) blocks_.push_back(std::make_unique<uint32_t[]>(kBlockCells));
    uint32_t* cell = &blocks_.back()[made_ % kBlockCells];
    *cell = 1;
    ++made_;
    return cell;
}

void LiveTable::release(uint32_t* cell) {
    SB_ASSERT(live_ > 0, "a cell is released once");
    --live_;
    ++*cell;
    free_.push_back(cell);
}

}  // namespace sb
