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

namespace {
bool laterThan(const PendingRequest& a, const PendingRequest& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}
}  // namespace

void Scheduler::pushHead(Component& owner, uint32_t queue) {
    const PendingRequest& first = owner.internal().calls[queue].requests.front();
    heads_.push({first.due, first.seq, &owner, owner.liveSlot(), owner.liveGeneration(), queue});
}

void Scheduler::schedule(Component& owner, int operation, uint32_t name, double due,
                         double period) {
    SB_ASSERT(std::isfinite(due) && std::isfinite(period) && period >= 0.0,
              "a call is due at a finite time and repeats after a finite period of 0 or more");
    SB_ASSERT(operation >= 0, "a call names an operation of its owner");
    auto& queues = owner.internal().calls;
    uint32_t index = 0;
    while (index < queues.size() && queues[index].name != name) ++index;
    if (index == queues.size()) queues.push_back({name, operation, {}});
    CallQueue& q = queues[index];
    const uint64_t seq = nextSeq_++;
    q.requests.push_back({due, seq, period});
    std::push_heap(q.requests.begin(), q.requests.end(), laterThan);
    ++live_;
    if (q.requests.front().seq == seq) pushHead(owner, index);
}

void Scheduler::cancel(Component& owner, uint32_t name) {
    for (CallQueue& q : owner.internal().calls)
        if (q.name == name) {
            SB_ASSERT(live_ >= q.requests.size(), "the pending count covers every queue");
            live_ -= q.requests.size();
            q.requests.clear();
        }
}

void Scheduler::cancelAll(Component& owner) {
    for (CallQueue& q : owner.internal().calls) {
        SB_ASSERT(live_ >= q.requests.size(), "the pending count covers every queue");
        live_ -= q.requests.size();
        q.requests.clear();
    }
}

bool Scheduler::isPending(const Component& owner, uint32_t name) const {
    for (const CallQueue& q : const_cast<Component&>(owner).internal().calls)
        if (q.name == name) return !q.requests.empty();
    return false;
}

bool Scheduler::isCurrent(const Head& h) const {
    if (LiveTable::generation(h.ownerSlot) != h.ownerGeneration) return false;
    const auto& queues = h.owner->internal().calls;
    if (h.queue >= queues.size() || queues[h.queue].requests.empty()) return false;
    return queues[h.queue].requests.front().seq == h.seq;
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
        std::pop_heap(q.requests.begin(), q.requests.end(), laterThan);
        PendingRequest done = q.requests.back();
        q.requests.pop_back();
        --live_;
        if (done.period > 0.0) {
            // Repeating calls carry the leftover time: the next one is due a
            // period after this one was due, not after it ran.
            q.requests.push_back({done.due + done.period, nextSeq_++, done.period});
            std::push_heap(q.requests.begin(), q.requests.end(), laterThan);
            ++live_;
        }
        if (!q.requests.empty()) pushHead(owner, h.queue);
        const int operation = q.operation;
        fire(owner, operation);  // may schedule, cancel or remove: q is not used after this
    }
    for (const Head& h : deferred_) heads_.push(h);
    deferred_.clear();
}

}  // namespace sb
