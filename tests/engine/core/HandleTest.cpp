// Refs and the table of slots behind them.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <set>

#include "engine/core/Handle.h"

namespace {

struct Thing : sb::Tracked {
    int value = 0;
};

// A removed object's slot is handed to the next one made, under a new generation: the table
// stays as large as the most objects alive at once, and a Ref to the old one stays null even
// though the new one sits in its slot.
TEST(Handle, ReleasedSlotIsReusedUnderANewGenerationSoOldRefsStayNull) {
    // Made in place, so that the old Ref's pointer stays one the compiler lets us compare.
    alignas(Thing) unsigned char place[sizeof(Thing)];
    Thing* first = new (place) Thing;
    const uint32_t slot = first->liveSlot();
    const uint32_t generation = first->liveGeneration();
    sb::Ref<Thing> old(first);
    first->~Thing();
    EXPECT_FALSE(old);

    auto second = std::make_unique<Thing>();
    EXPECT_EQ(second->liveSlot(), slot) << "the freed slot is handed out again";
    EXPECT_NE(second->liveGeneration(), generation);
    EXPECT_EQ(old.get(), nullptr) << "the slot's new occupant is not the old Ref's object";
    EXPECT_EQ(sb::Ref<Thing>(second.get()).get(), second.get());
}

// Objects made and removed in turn, as spawned shots are, keep using the same few slots:
// a table that grows with every object made would grow for as long as the game runs.
TEST(Handle, ObjectsMadeAndRemovedInTurnUseABoundedSetOfSlots) {
    std::set<uint32_t> slots;
    std::unique_ptr<Thing> kept[3];
    for (int i = 0; i < 3000; ++i) {
        auto& place = kept[i % 3];
        place = std::make_unique<Thing>();  // the one made before is removed after
        slots.insert(place->liveSlot());
    }
    EXPECT_LE(slots.size(), 4u) << "at most four objects lived at once";
}

}  // namespace
