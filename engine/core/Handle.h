#pragma once
// Handles that go null when what they point at is removed.
//
// Every scene object and component owns a slot in one process-wide table of
// generations. Removing it bumps the slot's generation, so every Ref taken
// earlier sees a mismatch and reads as null instead of dangling.
#include <cstdint>
#include <vector>

#include "engine/core/Assert.h"

namespace sb {

class LiveTable {
  public:
    static uint32_t acquire();
    static void release(uint32_t slot);
    static uint32_t generation(uint32_t slot) { return generations_[slot]; }

  private:
    // Inline so that every Ref check is a plain load.
    inline static std::vector<uint32_t> generations_;
    inline static std::vector<uint32_t> freeSlots_;
};

// Base of everything a Ref can point at.
class Tracked {
  public:
    Tracked() : slot_(LiveTable::acquire()), generation_(LiveTable::generation(slot_)) {}
    virtual ~Tracked() { LiveTable::release(slot_); }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    uint32_t liveSlot() const { return slot_; }
    uint32_t liveGeneration() const { return generation_; }

  private:
    uint32_t slot_;
    uint32_t generation_;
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
            slot_ = target->liveSlot();
            generation_ = target->liveGeneration();
        }
    }
    T* get() const { return ptr_ && LiveTable::generation(slot_) == generation_ ? ptr_ : nullptr; }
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
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace sb
