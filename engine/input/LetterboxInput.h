#pragma once
// Moves finger and mouse positions from drawable pixels into the viewport's
// pixels, the space the interface is laid out in. A gesture that starts in a
// letterbox bar is ignored as a whole (its moves and lift too), so a thumb
// resting on the bar presses nothing. A finger that went down inside and slides
// into a bar is clamped to the viewport's edge: a held stick keeps its drag.
#include <cstdint>
#include <vector>

#include "engine/input/Letterbox.h"
#include "engine/platform/InputEvent.h"

namespace sb::input {

class LetterboxInput {
  public:
    void setViewport(const Viewport& viewport) { viewport_ = viewport; }
    const Viewport& viewport() const { return viewport_; }

    // Rewrites a finger event's position in place. False when the event must be
    // dropped. Events other than fingers pass through unchanged.
    bool map(platform::InputEvent& e);
    // Forgets the ignored gestures (focus lost: the window cancels every finger).
    void clear() { ignored_.clear(); }

  private:
    bool ignored(int64_t fingerId) const;
    void forget(int64_t fingerId);

    Viewport viewport_;
    std::vector<int64_t> ignored_;  // fingers whose gesture began in a bar
};

}  // namespace sb::input
