/*
 * Turns queued touch events into the frame's touch list. beginFrame drops the fingers that ended
 * last frame, marks the rest stationary, then takes the queue and replays it in order, finding
 * each finger by its id.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace sb {

int Input::indexOf(FingerId fingerId) const {
    for (size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].fingerId == fingerId) return static_cast<int>(i);
    return -1;
}

// The cancels go through queue(), so the filter sees them too and the touches change only at the
// next beginFrame.
void Input::cancelAll() {
    for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            queue({TouchEvent::Kind::Cancel, t.fingerId, t.position, {}});
}

void Input::beginFrame() {
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended ||
                                             t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    // After the swap, events queued during the frame gather in the other vector and wait for the
    // next one.
    frameEvents_.swap(queued_);
    queued_.clear();
    for (const TouchEvent& e : frameEvents_) {
        int i = indexOf(e.fingerId);
        switch (e.kind) {
            case TouchEvent::Kind::Down:
                if (i < 0) {
                    touches_.push_back({e.fingerId, e.position, TouchPhase::Began});
                } else {
                    touches_[i].position = e.position;
                    touches_[i].phase = TouchPhase::Began;
                }
                break;
            case TouchEvent::Kind::Move:
                if (i >= 0) {
                    touches_[i].position = e.position;
                    // A move in the same frame as the down updates the position but leaves the
                    // phase at Began.
                    if (touches_[i].phase == TouchPhase::Stationary)
                        touches_[i].phase = TouchPhase::Moved;
                }
                break;
            case TouchEvent::Kind::Up:
            case TouchEvent::Kind::Cancel:
                // An end for a finger not in the list changes no touch, though it stays in
                // frameEvents_.
                if (i >= 0) {
                    touches_[i].position = e.position;
                    touches_[i].phase =
                        e.kind == TouchEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                }
                break;
        }
    }
}

}  // namespace sb
