#pragma once
// Delayed and repeating calls of components' operations.
//
// Each component keeps its requests in one small queue per operation name
// (CallQueue, in the component), so cancelling by name empties one queue and
// costs nothing for other components. The scene keeps one heap holding the
// earliest request of each queue; when that request fires, or a new request
// comes before it, the queue's next earliest joins the heap. Heap entries that
// no longer match their queue (cancelled, superseded, owner removed) are
// skipped when they surface. A queue asked in order of due time (the usual case) appends and
// steps past its front without sorting (CallQueue); the queues of removed components are kept
// for the next ones, so steady play allocates nothing per call.
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallQueue.h"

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
    struct Head {
        double due;
        uint64_t seq;
        Component* owner;
        uint32_t ownerSlot;  // the owner's liveness, checked before touching it
        uint32_t ownerGeneration;
        uint32_t queue;  // index in the owner's queues
        bool operator>(const Head& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };

    static constexpr uint32_t kUnusedName = UINT32_MAX;  // a spare queue, free for any name
    static constexpr uint32_t kNoQueue = UINT32_MAX;
    static constexpr size_t kMaxSpareQueues = 4096;  // components' worth of kept storage

    void pushHead(Component& owner, uint32_t queue);
    bool isCurrent(const Head& h) const;

    std::priority_queue<Head, std::vector<Head>, std::greater<Head>> heads_;
    std::vector<Head> deferred_;
    std::vector<std::vector<CallQueue>> spareQueues_;
    uint64_t nextSeq_ = 0;
    size_t live_ = 0;
};

}  // namespace sb
