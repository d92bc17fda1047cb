/*
 * Keeps timed calls of component operations and fires those that are due. A call goes from
 * schedule through queueFor, which finds or makes the owner's record for that name, to add, which
 * appends a request to the bucket of its due time; run then takes buckets off the heap, earliest
 * first. Cancelling leaves requests where they are: it raises the queue's epoch, and run skips
 * those that no longer match. Queues and buckets are referred to by index and reused through free
 * lists.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace sb {

// An id is the index into both names_ and operationsByName_, so the two have to grow together.
uint32_t Scheduler::nameId(std::string_view name) {
    uint32_t id = 0;
    if (findName(name, id)) return id;
    id = static_cast<uint32_t>(names_.size());
    names_.emplace_back(name);
    nameIds_.emplace(std::string_view(names_.back()), id);
    operationsByName_.emplace_back();
    return id;
}

bool Scheduler::findName(std::string_view name, uint32_t& id) const {
    // lastName_ starts out empty with id 0, so without the first test an empty name would match
    // before one was looked up.
    if (!name.empty() && name == lastName_) {
        id = lastNameId_;
        return true;
    }
    auto it = nameIds_.find(name);
    if (it == nameIds_.end()) return false;
    id = it->second;
    lastName_ = it->first;
    lastNameId_ = id;
    return true;
}

const std::string& Scheduler::nameOf(uint32_t id) const {
    return names_.at(id);
}

int Scheduler::operationIndex(const TypeInfo& type, uint32_t name) {
    SB_ASSERT(name < operationsByName_.size(), "an operation name is interned before use");
    auto& known = operationsByName_[name];
    for (const auto& [t, index] : known)
        if (t == &type) return index;
    const int index = type.operationIndex(names_[name]);
    known.emplace_back(&type, index);
    return index;
}

uint32_t Scheduler::queueFor(Component& owner, int operation, uint32_t name) {
    auto& calls = owner.internal().calls;
    for (const CallQueue& q : calls)
        if (q.name == name) return q.id;
    uint32_t id = 0;
    if (!freeQueues_.empty()) {
        id = freeQueues_.back();
        freeQueues_.pop_back();
    } else {
        id = static_cast<uint32_t>(queues_.size());
        queues_.emplace_back();
    }
    // The epoch of a reused queue is left as it is: requests from its former owner may still sit
    // in buckets, and going back to 0 could make them match again.
    Queue& q = queues_[id];
    q.owner = &owner;
    q.ownerCell = owner.liveCell();
    q.ownerGeneration = owner.liveGeneration();
    q.operation = operation;
    calls.push_back({name, id});
    return id;
}

uint32_t Scheduler::bucketFor(double due) {
    if (lastBucket_ != UINT32_MAX && lastDue_ == due) return lastBucket_;
    uint32_t b = 0;
    if (auto it = bucketOfDue_.find(due); it != bucketOfDue_.end()) {
        b = it->second;
    } else {
        if (!freeBuckets_.empty()) {
            b = freeBuckets_.back();
            freeBuckets_.pop_back();
        } else {
            b = static_cast<uint32_t>(buckets_.size());
            buckets_.emplace_back();
        }
        buckets_[b].due = due;
        buckets_[b].askedInRun = 0;
        bucketOfDue_.emplace(due, b);
        order_.push({due, b});
    }
    lastDue_ = due;
    lastBucket_ = b;
    return b;
}

void Scheduler::add(uint32_t queue, double due, float period) {
    Queue& q = queues_[queue];
    Bucket& bucket = buckets_[bucketFor(due)];
    // The first request made in this run marks where the waiting ones start: with 3 already in the
    // bucket, askedFrom is 3 and only entries 0 to 2 can fire now.
    if (running_ && bucket.askedInRun != runs_) {
        bucket.askedInRun = runs_;
        bucket.askedFrom = bucket.requests.size();
    }
    bucket.requests.push_back({queue, q.epoch, period});
    ++q.pending;
    ++live_;
}

void Scheduler::schedule(Component& owner, int operation, uint32_t name, double due, float period) {
    SB_ASSERT(std::isfinite(due) && std::isfinite(period) && period >= 0.0f,
              "a call is due at a finite time and repeats after a finite period of 0 or more");
    SB_ASSERT(operation >= 0, "a call names an operation of its owner");
    add(queueFor(owner, operation, name), due, period);
}

// Takes the calls off both counts here; run therefore skips stale requests without counting them
// down again.
void Scheduler::dropQueue(uint32_t queue) {
    Queue& q = queues_[queue];
    SB_ASSERT(live_ >= q.pending, "the pending count covers every queue");
    live_ -= q.pending;
    q.pending = 0;
    ++q.epoch;
}

void Scheduler::cancel(Component& owner, uint32_t name) {
    for (const CallQueue& q : owner.internal().calls)
        if (q.name == name) dropQueue(q.id);
}

void Scheduler::cancelAll(Component& owner) {
    auto& calls = owner.internal().calls;
    for (const CallQueue& q : calls) {
        dropQueue(q.id);
        freeQueues_.push_back(q.id);  // its epoch moved on: what was asked under it is stale
    }
    calls.clear();
}

bool Scheduler::isPending(const Component& owner, uint32_t name) const {
    for (const CallQueue& q : const_cast<Component&>(owner).internal().calls)
        if (q.name == name) return queues_[q.id].pending > 0;
    return false;
}

void Scheduler::run(double now, const std::function<void(Component&, int)>& fire) {
    ++runs_;
    running_ = true;
    // A bucket due up to kTimeEpsilon after now counts as due, so a small rounding difference does
    // not hold it back for another run.
    while (!order_.empty() && order_.top().due <= now + kTimeEpsilon) {
        const Due at = order_.top();
        order_.pop();
        // By index: a call fired may ask for more, which can move the buckets.
        bool deferred = false;
        while (buckets_[at.bucket].next < buckets_[at.bucket].requests.size()) {
            Bucket& bucket = buckets_[at.bucket];
            if (bucket.askedInRun == runs_ && bucket.next >= bucket.askedFrom) {
                // Asked while firing: it and all after it in this bucket wait for the next run.
                deferred = true;
                break;
            }
            // Copied, because add and fire may append to this vector and move its storage.
            const Request r = bucket.requests[bucket.next];
            ++bucket.next;
            Queue& q = queues_[r.queue];
            if (*q.ownerCell != q.ownerGeneration || q.epoch != r.epoch) continue;
            --q.pending;
            --live_;
            Component& owner = *q.owner;
            const int operation = q.operation;
            // Repeating calls carry the leftover time: the next one is due a period after
            // this one was due, not after it ran.
            if (r.period > 0.0f) add(r.queue, at.due + r.period, r.period);
            // A repeat is queued before the call, so an operation that cancels its own name stops
            // it as well. An overdue repeat, say due 1.0 with period 0.1 at time 1.5, is next due
            // at 1.1 but marked as asked in this run, so it fires once per run.
            fire(owner, operation);  // may schedule, cancel or remove: nothing is held
        }
        if (deferred) {
            // Set aside instead of pushed back, or the loop would pop the same bucket again
            // without end.
            deferred_.push_back(at);
            continue;
        }
        Bucket& done = buckets_[at.bucket];
        done.requests.clear();
        done.next = 0;
        bucketOfDue_.erase(at.due);
        // Otherwise bucketFor would return this bucket for the same due time although the heap no
        // longer holds it.
        if (lastBucket_ == at.bucket) lastBucket_ = UINT32_MAX;
        freeBuckets_.push_back(at.bucket);
    }
    running_ = false;
    for (const Due& d : deferred_) order_.push(d);
    deferred_.clear();
}

}  // namespace sb
