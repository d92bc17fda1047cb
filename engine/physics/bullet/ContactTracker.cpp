#include "engine/physics/bullet/ContactTracker.h"

#include <algorithm>

namespace sb::physics {
namespace {

std::uint64_t colliderKey(std::uint64_t sequence, int collider) {
    return (sequence << 16) | static_cast<std::uint64_t>(collider & 0xFFFF);
}

bool keyLess(const ContactTracker::Touch& a, const ContactTracker::Touch& b) {
    return a.keyA != b.keyA ? a.keyA < b.keyA : a.keyB < b.keyB;
}

bool keyEqual(const ContactTracker::Touch& a, const ContactTracker::Touch& b) {
    return a.keyA == b.keyA && a.keyB == b.keyB;
}

}  // namespace

void ContactTracker::addTouch(std::uint64_t sequence0, int collider0, std::uint32_t slot0,
                              std::uint64_t sequence1, int collider1, std::uint32_t slot1) {
    const std::uint64_t key0 = colliderKey(sequence0, collider0);
    const std::uint64_t key1 = colliderKey(sequence1, collider1);
    if (key0 < key1) {
        current_.push_back({key0, key1, slot0, slot1});
    } else {
        current_.push_back({key1, key0, slot1, slot0});
    }
}

void ContactTracker::finishStep(std::vector<Touch>& starts) {
    std::sort(current_.begin(), current_.end(), keyLess);
    current_.erase(std::unique(current_.begin(), current_.end(), keyEqual), current_.end());
    // Both lists are sorted: one merge pass finds the new pairs.
    auto old = previous_.begin();
    for (const Touch& touch : current_) {
        while (old != previous_.end() && keyLess(*old, touch)) ++old;
        if (old == previous_.end() || !keyEqual(*old, touch)) starts.push_back(touch);
    }
    previous_.swap(current_);
}

void ContactTracker::clear() {
    current_.clear();
    previous_.clear();
}

}  // namespace sb::physics
