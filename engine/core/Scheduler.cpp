#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace sb {

namespace {
struct NameTable {
    // Keys view into names, whose strings never move (deque), so a lookup by
    // string_view allocates nothing.
    std::unordered_map<std::string_view, uint32_t> ids;
    std::deque<std::string> names;
};
NameTable& nameTable() {
    static NameTable table;
    return table;
}
}  // namespace

uint32_t Scheduler::nameId(std::string_view name) {
    auto& t = nameTable();
    if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
    uint32_t id = static_cast<uint32_t>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string_view(t.names.back()), id);
    return id;
}

const std::string& Scheduler::nameOf(uint32_t id) {
    return nameTable().names.at(id);
}

void Scheduler::pushHead(Component& owner, uint32_t queue) {
    const PendingRequest& first = owner.internal().calls[queue].front();
    heads_.push({first.due, first.seq, &owner, owner.liveSlot(), owner.liveGeneration(), queue});
}

void Scheduler::schedule(Component& owner, int operation, uint32_t name, double due,
                         double period) {
    SB_ASSERT(std::isfinite(due) && std::isfinite(period) && period >= 0.0,
              "a call is due at a finite time and repeats after a finite period of 0 or more");
    SB_ASSERT(operation >= 0, "a call names an operation of its owner");
    auto& queues = owner.internal().calls;
    if (queues.empty() && !spareQueues_.empty()) {
        queues = std::move(spareQueues_.back());
        spareQueues_.pop_back();
    }
    uint32_t index = 0;
    uint32_t unused = kNoQueue;
    for (; index < queues.size() && queues[index].name != name; ++index)
        if (unused == kNoQueue && queues[index].name == kUnusedName) unused = index;
    if (index == queues.size()) {
        if (unused != kNoQueue) {
            index = unused;
            queues[index].name = name;
        } else {
            queues.emplace_back(name, operation);
        }
    }
    CallQueue& q = queues[index];
    q.operation = operation;
    const uint64_t seq = nextSeq_++;
    q.push({due, seq, period});
    ++live_;
    if (q.front().seq == seq) pushHead(owner, index);
}

void Scheduler::cancel(Component& owner, uint32_t name) {
    for (CallQueue& q : owner.internal().calls)
        if (q.name == name) {
            SB_ASSERT(live_ >= q.size(), "the pending count covers every queue");
            live_ -= q.size();
            q.clear();
        }
}

void Scheduler::cancelAll(Component& owner) {
    auto& queues = owner.internal().calls;
    if (queues.empty()) return;
    for (CallQueue& q : queues) {
        SB_ASSERT(live_ >= q.size(), "the pending count covers every queue");
        live_ -= q.size();
        q.clear();
        q.name = kUnusedName;
    }
    // The emptied queues keep their storage for the next component that asks for a call, so
    // spawning and removing objects that make calls allocates nothing once the game runs.
    if (spareQueues_.size() < kMaxSpareQueues) spareQueues_.push_back(std::move(queues));
    queues.clear();
}

bool Scheduler::isPending(const Component& owner, uint32_t name) const {
    for (const CallQueue& q : const_cast<Component&>(owner).internal().calls)
        if (q.name == name) return !q.empty();
    return false;
}

bool Scheduler::isCurrent(const Head& h) const {
    if (LiveTable::generation(h.ownerSlot) != h.ownerGeneration) return false;
    const auto& queues = h.owner->internal().calls;
    if (h.queue >= queues.size() || queues[h.queue].empty()) return false;
    return queues[h.queue].front().seq == h.seq;
}

void Scheduler::run(double now, const std::function<void(Component&, int)>& fire) {
    const uint64_t limit = nextSeq_;
    while (!heads_.empty() && heads_.top().due <= now + kTimeEpsilon) {
        Head h = heads_.top();
        heads_.pop();
        if (!isCurrent(h)) continue;
        if (h.seq >= limit) {
            deferred_.push_back(h);
            continue;
        }
        Component& owner = *h.owner;
        CallQueue& q = owner.internal().calls[h.queue];
        const PendingRequest done = q.popFront();
        --live_;
        if (done.period > 0.0) {
            // Repeating calls carry the leftover time: the next one is due a period after
            // this one was due, not after it ran.
            q.push({done.due + done.period, nextSeq_++, done.period});
            ++live_;
        }
        if (!q.empty()) pushHead(owner, h.queue);
        const int operation = q.operation;
        fire(owner, operation);  // may schedule, cancel or remove: q is not used after this
    }
    for (const Head& h : deferred_) heads_.push(h);
    deferred_.clear();
}

}  // namespace sb
