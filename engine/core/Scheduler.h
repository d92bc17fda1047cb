#pragma once
// Delayed and repeating calls of components' operations.
//
// One heap of due times for the whole scene; each component keeps the slots of
// its own pending requests, so cancelling by name costs in proportion to that
// component's requests only. Cancelled requests are left in the heap and skipped
// when they surface (their slot's generation has moved on).
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

class Component;

class Scheduler {
  public:
    // Interned operation names, so requests compare names as integers.
    static uint32_t nameId(std::string_view name);
    static const std::string& nameOf(uint32_t id);

    // periodSeconds 0: once.
    void schedule(Component& owner, int operation, uint32_t name, double due, double period);
    void cancel(Component& owner, uint32_t name);
    void cancelAll(Component& owner);
    bool isPending(const Component& owner, uint32_t name) const;

    // Fires, in order of due time then of request, every request due at now.
    // A request made while firing waits at least for the next run.
    void run(double now, const std::function<void(Component&, int operation)>& fire);

    size_t pendingCount() const { return live_; }

  private:
    struct Slot {
        Component* owner = nullptr;
        uint32_t name = 0;
        int operation = -1;
        double period = 0.0;
        uint32_t generation = 0;
        uint32_t indexInOwner = 0;
    };
    struct Entry {
        double due;
        uint64_t seq;
        uint32_t slot;
        uint32_t generation;
        bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };

    void release(uint32_t slot);
    void compactIfStale();

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap_;
    std::vector<Entry> deferred_;
    uint64_t nextSeq_ = 0;
    size_t live_ = 0;
};

}  // namespace sb
