// Refs, the engine's table of cells behind them, and two engines side by side.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <optional>
#include <set>
#include <vector>

#include "Probe.h"
#include "engine/core/Handle.h"

using namespace sbtest;

namespace {

struct Thing : sb::Tracked {
    explicit Thing(sb::LiveTable& table) : sb::Tracked(table) {}
    Thing() = default;
};

// A removed object's cell is handed to the next one made, under a new generation: the table
// stays as large as the most objects alive at once, and a Ref to the old one stays null even
// though the new one sits in its cell.
TEST(Handle, ReleasedCellIsReusedUnderANewGenerationSoOldRefsStayNull) {
    sb::LiveTable table;
    // Made in place, so that the old Ref's pointer stays one the compiler lets us compare.
    alignas(Thing) unsigned char place[sizeof(Thing)];
    Thing* first = new (place) Thing(table);
    const uint32_t* cell = first->liveCell();
    const uint32_t generation = first->liveGeneration();
    sb::Ref<Thing> old(first);
    EXPECT_EQ(old.get(), first);
    first->~Thing();
    EXPECT_FALSE(old);

    auto second = std::make_unique<Thing>(table);
    EXPECT_EQ(second->liveCell(), cell) << "the freed cell is handed out again";
    EXPECT_NE(second->liveGeneration(), generation);
    EXPECT_EQ(old.get(), nullptr) << "the cell's new occupant is not the old Ref's object";
    EXPECT_EQ(sb::Ref<Thing>(second.get()).get(), second.get());
    EXPECT_EQ(table.liveCount(), 1u);
}

// Objects made and removed in turn, as spawned shots are, keep using the same few cells: a
// table that grew with every object made would grow for as long as the game runs. Cells stay
// where they are while the table grows past a block, so Refs taken early still read right.
TEST(Handle, ObjectsMadeAndRemovedInTurnUseABoundedSetOfCellsThatNeverMove) {
    sb::LiveTable table;
    std::set<const uint32_t*> cells;
    std::unique_ptr<Thing> kept[3];
    for (int i = 0; i < 3000; ++i) {
        auto& place = kept[i % 3];
        place = std::make_unique<Thing>(table);  // the one made before is removed after
        cells.insert(place->liveCell());
    }
    EXPECT_LE(cells.size(), 4u) << "at most four objects lived at once";
    EXPECT_LE(table.cellCount(), 4u);

    std::vector<std::unique_ptr<Thing>> many;
    std::vector<sb::Ref<Thing>> refs;
    for (int i = 0; i < 5000; ++i) {
        many.push_back(std::make_unique<Thing>(table));
        refs.emplace_back(many.back().get());
    }
    for (size_t i = 0; i < many.size(); i += 2) many[i].reset();
    for (size_t i = 0; i < refs.size(); ++i)
        ASSERT_EQ(refs[i].get(), many[i].get()) << "object " << i;
}

// An object no scene has taken in has no cell: a Ref to it reads null rather than trusting a
// pointer nothing keeps watch over.
TEST(Handle, ARefToAnObjectOutsideAnyTableReadsNull) {
    Thing loose;
    EXPECT_EQ(loose.liveTable(), nullptr);
    EXPECT_FALSE(sb::Ref<Thing>(&loose));
}

// Two engines in one process, each spawning, removing and holding Refs: each has its own
// table and its own operation names, so what happens in one leaves the other's Refs and calls
// alone, and an engine destroyed and made again starts from an empty table.
TEST(Handle, TwoEnginesSideBySideKeepTheirObjectsAndCallsApart) {
    auto a = std::make_unique<sb::Engine>(testTypes());
    auto b = std::make_unique<sb::Engine>(testTypes());
    sb::Scene& sa = a->createEmptyScene("a");
    sb::Scene& sb_ = b->createEmptyScene("b");

    std::vector<sb::Ref<sb::GameObject>> inA, inB;
    for (int i = 0; i < 50; ++i) {
        inA.emplace_back(&sa.createObject("a" + std::to_string(i)));
        inB.emplace_back(&sb_.createObject("b" + std::to_string(i)));
    }
    for (auto& r : inA) r->addComponent<Probe>();
    EXPECT_EQ(inA[0]->liveTable(), &a->liveTable());
    EXPECT_EQ(inB[0]->liveTable(), &b->liveTable());
    EXPECT_EQ(a->liveTable().liveCount(), 100u) << "50 objects and their 50 probes";
    EXPECT_EQ(b->liveTable().liveCount(), 50u);

    // Names are numbered per scene, in the order each asks for them.
    Probe& pa = *inA[0]->getComponent<Probe>();
    Probe& pb = inB[0]->addComponent<Probe>();
    pa.invoke("Tick", 1.0f);
    pa.invoke("Fire", 1.0f);
    pb.invoke("Fire", 1.0f);
    EXPECT_NE(sa.scheduler().nameId("Fire"), sb_.scheduler().nameId("Fire"));

    // Removing every object of b, and making as many again (the freed cells reused), nulls
    // b's old Refs and no Ref of a.
    for (auto& r : inB) sb_.destroy(*r);
    sb_.flushRemovals();
    for (int i = 0; i < 50; ++i) sb_.createObject("again");
    for (auto& r : inB) EXPECT_FALSE(r);
    for (auto& r : inA) EXPECT_TRUE(r);
    EXPECT_EQ(sb_.scheduler().pendingCount(), 0u) << "b's removed probe left no call behind";
    EXPECT_EQ(sa.scheduler().pendingCount(), 2u);

    a->frame(1.0f);
    a->frame(0.1f);
    EXPECT_EQ(pa.fired, 1) << "a's call fires in a whatever b did";

    // b destroyed and made again while a runs on.
    b.reset();
    b = std::make_unique<sb::Engine>(testTypes());
    sb::Scene& again = b->createEmptyScene("b2");
    sb::Ref<sb::GameObject> fresh(&again.createObject("fresh"));
    EXPECT_EQ(b->liveTable().cellCount(), 1u) << "a new engine starts from an empty table";
    EXPECT_TRUE(fresh);
    for (auto& r : inA) EXPECT_TRUE(r);
    Probe& pc = fresh->addComponent<Probe>();
    pc.invoke("Fire", 0.5f);
    b->frame(0.6f);
    EXPECT_EQ(pc.fired, 1);
    pa.invoke("Fire", 0.0f);
    a->frame(0.1f);
    EXPECT_EQ(pa.fired, 2);
}

}  // namespace
