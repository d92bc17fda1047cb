#pragma once
// Delayed and repeating calls of components' operations.
//
// Calls are kept in one bucket per due time, each bucket in the order the calls were asked,
// and a heap holds the buckets by due time. A game asks most of its calls a fixed delay ahead,
// so the calls asked in one frame with one delay fall in one bucket: asking is an append, and
// firing walks a bucket from the front. Each component keeps, per operation name, a handle on
// a small record of the scheduler's (CallQueue): the owner, the operation, how many calls are
// pending, and an epoch. Cancelling moves the epoch on, so the calls asked before it are
// skipped when their bucket comes due, and costs nothing for other components. Buckets, once
// fired, keep their storage for later ones, so steady play allocates nothing per call.
//
// A call is only its queue, the epoch it was asked under and its period: 12 bytes. A game
// that asks again every frame keeps hundreds of thousands pending (a swarm of 5000 asking a
// call 5 s ahead keeps 1.5 million), and everything else about the call is the queue's.
//
// Operation names are interned here, per scheduler, so requests compare names as integers;
// the ids mean nothing outside their scene (two engines, or two scenes, number them apart).
#include <cstdint>
#include <deque>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/CallQueue.h"

namespace sb {

class Component;
struct TypeInfo;

class Scheduler {
  public:
    // The id of an operation or routine name, the same for every request of this scheduler.
    uint32_t nameId(std::string_view name);
    // Without interning: false for a name never asked for, which has nothing pending.
    bool findName(std::string_view name, uint32_t& id) const;
    const std::string& nameOf(uint32_t id) const;
    // The index of the named operation in type, or -1 when it has none.
    int operationIndex(const TypeInfo& type, uint32_t name);

    // period 0: once; otherwise seconds between repeats (the caller's float, kept as it is).
    void schedule(Component& owner, int operation, uint32_t name, double due, float period);
    void cancel(Component& owner, uint32_t name);
    // Also lets go of the component's queues: a removed component leaves nothing behind.
    void cancelAll(Component& owner);
    bool isPending(const Component& owner, uint32_t name) const;

    // Fires, in order of due time then of request, every request due at now.
    // A request made while firing waits at least for the next run.
    void run(double now, const std::function<void(Component&, int operation)>& fire);

    size_t pendingCount() const { return live_; }

  private:
    struct Request {
        uint32_t queue;
        uint32_t epoch;  // the queue's epoch when asked: a cancel since makes it stale
        float period;    // seconds between repeats; 0 for a single call
    };
    struct Queue {
        Component* owner = nullptr;
        const uint32_t* ownerCell = nullptr;  // the owner's liveness, checked before touching it
        uint32_t ownerGeneration = 0;
        uint32_t epoch = 0;
        uint32_t pending = 0;
        int operation = -1;
    };
    struct Bucket {
        double due = 0.0;
        std::vector<Request> requests;  // in request order
        size_t next = 0;                // requests before it have fired or were skipped
        // Requests from askedFrom on were asked during run number askedInRun, and wait for a
        // later run.
        uint64_t askedInRun = 0;
        size_t askedFrom = 0;
    };
    struct Due {
        double due;
        uint32_t bucket;
        bool operator>(const Due& o) const { return due > o.due; }
    };

    uint32_t queueFor(Component& owner, int operation, uint32_t name);
    void add(uint32_t queue, double due, float period);
    uint32_t bucketFor(double due);
    void dropQueue(uint32_t queue);

    // Keys view into names_, whose strings never move (deque), so a lookup by string_view
    // allocates nothing.
    std::unordered_map<std::string_view, uint32_t> nameIds_;
    // The name looked up last, into names_: a component asking for the same call every frame
    // compares four letters instead of hashing them.
    mutable std::string_view lastName_;
    mutable uint32_t lastNameId_ = 0;
    std::deque<std::string> names_;
    // Per name id, the types asked for it so far and the operation's index in each.
    std::vector<std::vector<std::pair<const TypeInfo*, int>>> operationsByName_;

    std::vector<Queue> queues_;
    std::vector<uint32_t> freeQueues_;
    std::vector<Bucket> buckets_;
    std::vector<uint32_t> freeBuckets_;
    std::unordered_map<double, uint32_t> bucketOfDue_;
    std::priority_queue<Due, std::vector<Due>, std::greater<Due>> order_;
    std::vector<Due> deferred_;
    // The bucket asked last: calls asked together usually share it.
    double lastDue_ = 0.0;
    uint32_t lastBucket_ = UINT32_MAX;
    uint64_t runs_ = 0;     // runs begun, numbering them from 1
    bool running_ = false;  // inside run: what is asked now waits for the next one
    size_t live_ = 0;
};

}  // namespace sb
