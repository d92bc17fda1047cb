#include "engine/core/Scheduler.h"

#include <deque>
#include <unordered_map>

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

void Scheduler::schedule(Component& owner, int operation, uint32_t name, double due,
                         double period) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    auto& own = owner.internal().pendingCalls;
    s.owner = &owner;
    s.name = name;
    s.operation = operation;
    s.period = period;
    s.indexInOwner = static_cast<uint32_t>(own.size());
    own.push_back({name, index});
    heap_.push({due, nextSeq_++, index, s.generation});
    ++live_;
}

void Scheduler::release(uint32_t index) {
    Slot& s = slots_[index];
    auto& own = s.owner->internal().pendingCalls;
    Component::PendingCall last = own.back();
    own[s.indexInOwner] = last;
    slots_[last.slot].indexInOwner = s.indexInOwner;
    own.pop_back();
    s.owner = nullptr;
    ++s.generation;
    freeSlots_.push_back(index);
    --live_;
}

void Scheduler::cancel(Component& owner, uint32_t name) {
    auto& own = owner.internal().pendingCalls;
    for (size_t i = own.size(); i-- > 0;)
        if (own[i].name == name) release(own[i].slot);
    compactIfStale();
}

void Scheduler::cancelAll(Component& owner) {
    auto& own = owner.internal().pendingCalls;
    while (!own.empty()) release(own.back().slot);
    compactIfStale();
}

bool Scheduler::isPending(const Component& owner, uint32_t name) const {
    for (const Component::PendingCall& call : const_cast<Component&>(owner).internal().pendingCalls)
        if (call.name == name) return true;
    return false;
}

void Scheduler::compactIfStale() {
    // Cancelled entries stay in the heap until they surface; rebuild it when they
    // outnumber the live ones so memory stays in proportion to what is pending.
    if (heap_.size() < 1024 || heap_.size() < 4 * live_) return;
    std::vector<Entry> keep;
    keep.reserve(live_);
    while (!heap_.empty()) {
        const Entry& e = heap_.top();
        if (slots_[e.slot].generation == e.generation && slots_[e.slot].owner) keep.push_back(e);
        heap_.pop();
    }
    heap_ = decltype(heap_)(std::greater<Entry>(), std::move(keep));
}

void Scheduler::run(double now, const std::function<void(Component&, int)>& fire) {
    const uint64_t limit = nextSeq_;
    while (!heap_.empty() && heap_.top().due <= now + kTimeEpsilon) {
        Entry e = heap_.top();
        heap_.pop();
        Slot& s = slots_[e.slot];
        if (s.generation != e.generation || !s.owner) continue;
        if (e.seq >= limit) {
            deferred_.push_back(e);
            continue;
        }
        Component* owner = s.owner;
        int operation = s.operation;
        if (s.period > 0.0) {
            // Repeating calls carry the leftover time: the next one is due a
            // period after this one was due, not after it ran.
            heap_.push({e.due + s.period, nextSeq_++, e.slot, e.generation});
        } else {
            release(e.slot);
        }
        fire(*owner, operation);
    }
    for (const Entry& e : deferred_) heap_.push(e);
    deferred_.clear();
}

}  // namespace sb
