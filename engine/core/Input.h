#pragma once
// The frame's touches. Raw input (real fingers, the mouse as a finger, keys
// mapped onto the controls, console commands) is queued and applied at the start
// of the next frame, so every source is handled alike.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Handle.h"

namespace sb {

class GameObject;

// A finger's identifier. Touch screens and browsers hand out ids from the whole 64-bit
// range, so an id is never narrowed on its way to a control.
using FingerId = std::int64_t;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    FingerId fingerId = 0;
    glm::vec2 position{0.0f};  // screen pixels, origin bottom left, y up
    TouchPhase phase = TouchPhase::Began;
};

// One change of one finger, in the order it happened.
struct TouchEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    FingerId fingerId = 0;
    glm::vec2 position{0.0f};
    // Set for a console pointer command aimed at an element: the event system
    // gives the event to this element whatever lies on top of it.
    Ref<GameObject> target;
};

class Input {
  public:
    void queue(const TouchEvent& e) {
        if (!filter_ || !filter_(e)) queued_.push_back(e);
    }
    // Sees every event as it is queued, before the scene does; an event it returns true for
    // is taken and never reaches the scene (the app's pause button and menu, drawn over the
    // game, take the fingers that land on them). An empty function removes it.
    void setFilter(std::function<bool(const TouchEvent&)> filter) { filter_ = std::move(filter); }
    // Ends every finger as a cancel (focus lost, app paused).
    void cancelAll();

    // The engine calls this at the start of a frame: fingers that went up last
    // frame leave, the queue is applied.
    void beginFrame();

    // The current frame's touches, in the order the fingers went down.
    const std::vector<Touch>& touches() const { return touches_; }
    // Index of the touch with that finger, or -1.
    int indexOf(FingerId fingerId) const;
    // The changes applied this frame, in order (the event system routes them).
    const std::vector<TouchEvent>& frameEvents() const { return frameEvents_; }

  private:
    std::function<bool(const TouchEvent&)> filter_;
    std::vector<TouchEvent> queued_;
    std::vector<TouchEvent> frameEvents_;
    std::vector<Touch> touches_;
};

}  // namespace sb
