#pragma once
// A component's pending requests of one operation name, kept by the scheduler.
//
// Most queues are asked in order of due time (the same delay every frame, a repeating call),
// so a queue keeps its requests as a sorted run while each new one comes due no earlier than
// the last: asking appends, firing steps past the front, and neither looks at any other
// request. The first request that would come before the last turns the queue into a min-heap
// until it empties again.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace sb {

struct PendingRequest {
    double due;     // game time, seconds
    uint64_t seq;   // request order, for requests due at the same time
    double period;  // seconds between repeats; 0 for a single call
};

// Later by due time, then by request order.
inline bool laterThan(const PendingRequest& a, const PendingRequest& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

class CallQueue {
  public:
    CallQueue(uint32_t name, int operation) : name(name), operation(operation) {}

    uint32_t name = 0;   // interned operation name
    int operation = -1;  // index in the component's type

    bool empty() const { return first_ == requests_.size(); }
    size_t size() const { return requests_.size() - first_; }
    const PendingRequest& front() const { return requests_[first_]; }

    // seq must be larger than every seq asked before.
    void push(const PendingRequest& r) {
        if (sorted_ && (empty() || r.due >= requests_.back().due)) {
            requests_.push_back(r);
            return;
        }
        if (sorted_) {
            // Out of order: the run, already a valid heap once its fired front is gone,
            // becomes one.
            requests_.erase(requests_.begin(), requests_.begin() + static_cast<long>(first_));
            first_ = 0;
            sorted_ = false;
        }
        requests_.push_back(r);
        std::push_heap(requests_.begin(), requests_.end(), laterThan);
    }

    PendingRequest popFront() {
        PendingRequest r;
        if (sorted_) {
            r = requests_[first_++];
            // The fired front is dropped in one move once it is half the storage, so a
            // queue that never empties does not grow.
            if (first_ >= kCompactAt && first_ * 2 >= requests_.size()) {
                requests_.erase(requests_.begin(), requests_.begin() + static_cast<long>(first_));
                first_ = 0;
            }
        } else {
            std::pop_heap(requests_.begin(), requests_.end(), laterThan);
            r = requests_.back();
            requests_.pop_back();
        }
        if (empty()) clear();
        return r;
    }

    // Keeps the storage for the next requests.
    void clear() {
        requests_.clear();
        first_ = 0;
        sorted_ = true;
    }

  private:
    static constexpr size_t kCompactAt = 32;

    std::vector<PendingRequest> requests_;  // from first_: a sorted run, or a min-heap
    size_t first_ = 0;                      // fired requests before it (sorted run only)
    bool sorted_ = true;
};

}  // namespace sb
