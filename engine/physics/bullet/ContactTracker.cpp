/*
 * Finds the collider pairs that touch in this step but did not in the last. addTouch() gathers
 * touches in either order, repeats included, and finishStep() passes them through two hash sets:
 * now_ drops the repeats and before_ drops the pairs carried over. The sets then trade places, so
 * finishStep() has to run for a step without touches too, or before_ keeps pairs that have parted.
 */
#include "engine/physics/bullet/ContactTracker.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace sb::physics {
namespace {

// Sequence 3 with collider 2 gives 0x30002. The mask keeps a collider of -1 out of the sequence
// bits: it becomes 0xFFFF.
std::uint64_t colliderKey(std::uint64_t sequence, int collider) {
    return (sequence << 16) | static_cast<std::uint64_t>(collider & 0xFFFF);
}

bool keyLess(const ContactTracker::Touch& a, const ContactTracker::Touch& b) {
    return a.keyA != b.keyA ? a.keyA < b.keyA : a.keyB < b.keyB;
}

}  // namespace

void ContactTracker::PairSet::resetFor(std::size_t count) {
    // A power of two, so that size - 1 works as the probe mask: 20 pairs ask for 40 places and get
    // 64.
    const std::size_t size = std::max<std::size_t>(16, std::bit_ceil(count * 2));
    if (places_.size() == size) {
        std::fill(places_.begin(), places_.end(), Place{});
    } else {
        places_.assign(size, Place{});
    }
}

std::size_t ContactTracker::PairSet::home(std::uint64_t keyA, std::uint64_t keyB) const {
    std::uint64_t h = keyA * 0x9E3779B97F4A7C15ull ^ keyB * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    return static_cast<std::size_t>(h) & (places_.size() - 1);
}

bool ContactTracker::PairSet::insert(std::uint64_t keyA, std::uint64_t keyB) {
    const std::size_t mask = places_.size() - 1;
    for (std::size_t i = home(keyA, keyB);; i = (i + 1) & mask) {
        Place& place = places_[i];
        // resetFor() leaves at least half the places free, so the probe always meets a free one
        // and ends.
        if (place.keyA == 0) {
            place = {keyA, keyB};
            return true;
        }
        if (place.keyA == keyA && place.keyB == keyB) return false;
    }
}

bool ContactTracker::PairSet::contains(std::uint64_t keyA, std::uint64_t keyB) const {
    // On the first step before_ has no places yet, and size() - 1 would wrap around.
    if (places_.empty()) return false;
    const std::size_t mask = places_.size() - 1;
    for (std::size_t i = home(keyA, keyB);; i = (i + 1) & mask) {
        const Place& place = places_[i];
        if (place.keyA == 0) return false;
        if (place.keyA == keyA && place.keyB == keyB) return true;
    }
}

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
    const std::size_t first = starts.size();
    now_.resetFor(current_.size());
    for (const Touch& touch : current_) {
        // insert() comes first so that pairs carried over are recorded for the next step as well.
        if (now_.insert(touch.keyA, touch.keyB) && !before_.contains(touch.keyA, touch.keyB)) {
            starts.push_back(touch);
        }
    }
    std::sort(starts.begin() + static_cast<std::ptrdiff_t>(first), starts.end(), keyLess);
    std::swap(now_, before_);
}

void ContactTracker::clear() {
    current_.clear();
    now_.resetFor(0);
    before_.resetFor(0);
}

}  // namespace sb::physics
