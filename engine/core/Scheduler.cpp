#include "engine/core/Scheduler.h"

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace sb {

namespace {
struct NameTable {
    std::unordered_map<std::string, uint32_t> ids;
    std::vector<std::string> names;
};
NameTable& nameTable() {
    static NameTable table;
    return table;
}
}  // namespace

uint32_t Scheduler::nameId(std::string_view name) {
    auto& t = nameTable();
    auto [it, inserted] =
        t.ids.try_emplace(std::string(name), static_cast<uint32_t>(t.names.size()));
    if (inserted) t.names.emplace_back(name);
    return it->second;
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
    own.push_back(index);
    heap_.push({due, nextSeq_++, index, s.generation});
    ++live_;
}

void Scheduler::release(uint32_t index) {
    Slot& s = slots_[index];
    auto& own = s.owner->internal().pendingCalls;
    uint32_t last = own.back();
    own[s.indexInOwner] = last;
    slots_[last].indexInOwner = s.indexInOwner;
    own.pop_back();
    s.owner = nullptr;
    ++s.generation;
    freeSlots_.push_back(index);
    --live_;
}

void Scheduler::cancel(Component& owner, uint32_t name) {
    auto& own = owner.internal().pendingCalls;
    for (size_t i = own.size(); i-- > 0;)
        if (slots_[own[i]].name == name) release(own[i]);
    compactIfStale();
}

void Scheduler::cancelAll(Component& owner) {
    auto& own = owner.internal().pendingCalls;
    while (!own.empty()) release(own.back());
    compactIfStale();
}

bool Scheduler::isPending(const Component& owner, uint32_t name) const {
    for (uint32_t index : const_cast<Component&>(owner).internal().pendingCalls)
        if (slots_[index].name == name) return true;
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
