#pragma once

#include <cstdint>
#include <vector>

namespace sb::physics {

// Turns "which collider pairs touch now" into "which pairs started touching this step".
// A collider is named by its body's creation sequence number and its collider index; the
// sequence numbers are never reused, so a removed body can't be confused with a new one.
// Both lists are flat sorted vectors reused from step to step: no allocation once warm.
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
    // Sorts this step's touches and appends to `starts` those that did not touch last step.
    void finishStep(std::vector<Touch>& starts);
    void clear();

  private:
    std::vector<Touch> current_;
    std::vector<Touch> previous_;
};

}  // namespace sb::physics
