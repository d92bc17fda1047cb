#pragma once

#include <cstdint>
#include <vector>

namespace sb::physics {

// Turns "which collider pairs touch now" into "which pairs started touching this step".
// A collider is named by its body's creation sequence number and its collider index; the
// sequence numbers are never reused, so a removed body can't be confused with a new one.
// This step's and last step's pairs are kept in hash sets, so a step costs by its touches
// (a crowd of thousands keeps most of its pairs from step to step) and only the new pairs are
// sorted. All of it is reused from step to step: no allocation once warm.
class ContactTracker {
  public:
    struct Touch {
        std::uint64_t keyA;  // (sequence << 16) | collider, keyA < keyB
        std::uint64_t keyB;
        std::uint32_t slotA;  // body slots, valid for the step that produced the touch
        std::uint32_t slotB;
    };

    void beginStep() { current_.clear(); }
    void addTouch(std::uint64_t sequence0, int collider0, std::uint32_t slot0,
                  std::uint64_t sequence1, int collider1, std::uint32_t slot1);
    // Appends to `starts`, in order of their keys, the pairs of this step that did not touch
    // last step, each once.
    void finishStep(std::vector<Touch>& starts);
    void clear();

  private:
    // Open addressing on (keyA, keyB); keyA 0 marks a free place (sequences start at 1).
    class PairSet {
      public:
        // Empties the set and makes room for `count` pairs at most half full.
        void resetFor(std::size_t count);
        // False when the pair was in already.
        bool insert(std::uint64_t keyA, std::uint64_t keyB);
        [[nodiscard]] bool contains(std::uint64_t keyA, std::uint64_t keyB) const;

      private:
        struct Place {
            std::uint64_t keyA = 0;
            std::uint64_t keyB = 0;
        };
        [[nodiscard]] std::size_t home(std::uint64_t keyA, std::uint64_t keyB) const;
        std::vector<Place> places_;
    };

    std::vector<Touch> current_;
    PairSet now_;
    PairSet before_;
};

}  // namespace sb::physics
