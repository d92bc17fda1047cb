#pragma once
// Handles that go null when what they point at is removed.
//
// Each engine owns a table of generations (LiveTable) with one cell for every scene object
// and component of its scenes. Removing one bumps its cell, so every Ref taken earlier sees a
// mismatch and reads as null instead of dangling; the freed cell is handed out again under the
// new generation. A Ref keeps a pointer to its target's cell, so checking it is one load and
// needs no engine at hand. Cells never move: the table grows a block at a time.
//
// Two engines in one process keep two tables, so removing objects in one never touches the
// Refs into the other. A Ref is checked only while its target's engine lives: the cells go
// with the engine, after every scene of it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Assert.h"

namespace sb {

class LiveTable {
  public:
    LiveTable() = default;
    ~LiveTable();
    LiveTable(const LiveTable&) = delete;
    LiveTable& operator=(const LiveTable&) = delete;

    // A cell for a new object: a freed one if any, its generation already moved on.
    uint32_t* acquire();
    void release(uint32_t* cell);

    size_t liveCount() const { return live_; }
    // Cells made so far, live or free: bounded by the most objects alive at once.
    size_t cellCount() const { return made_; }

  private:
    static constexpr size_t kBlockCells = 1024;
    std::vector<std::unique_ptr<uint32_t[]>> blocks_;
    std::vector<uint32_t*> free_;
    size_t made_ = 0;
    size_t live_ = 0;
};

// Base of everything a Ref can point at. It is untracked (every Ref to it reads null) until
// its scene gives it a cell of the engine's table.
class Tracked {
  public:
    Tracked() = default;
    explicit Tracked(LiveTable& table) { track(table); }
    virtual ~Tracked() {
        if (table_) table_->release(cell_);
    }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    void track(LiveTable& table) {
        SB_ASSERT(!table_, "an object is given its engine's cell once");
        table_ = &table;
        cell_ = table.acquire();
        generation_ = *cell_;
    }
    const LiveTable* liveTable() const { return table_; }
    const uint32_t* liveCell() const { return cell_ ? cell_ : &kUntracked; }
    uint32_t liveGeneration() const { return generation_; }

  private:
    // Never written: the cell of every untracked object, a generation none of them has.
    inline static const uint32_t kUntracked = 0;

    LiveTable* table_ = nullptr;
    uint32_t* cell_ = nullptr;
    uint32_t generation_ = 1;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }

    void reset(T* target = nullptr) {
        ptr_ = target;
        if (target) {
            cell_ = target->liveCell();
            generation_ = target->liveGeneration();
        }
    }
    T* get() const { return ptr_ && *cell_ == generation_ ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        SB_ASSERT(p, "dereferencing a Ref whose object is gone (or was never set)");
        return p;
    }
    T& operator*() const {
        T* p = get();
        SB_ASSERT(p, "dereferencing a Ref whose object is gone (or was never set)");
        return *p;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

  private:
    T* ptr_ = nullptr;
    const uint32_t* cell_ = nullptr;  // read only while ptr_ is set
    uint32_t generation_ = 0;
};

}  // namespace sb
