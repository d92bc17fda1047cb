#pragma once
// A clickable element: a press and release on it calls the bound operations.
// A switched-off Button (setEnabled(false)) takes no clicks and draws greyed.
//
// A click is a pointer down and up on the button by the same finger, released
// while over the button (or aimed at it). Each finger is a press of its own: two
// fingers that both tap the button click it twice. A press that is still held when the
// button is switched off is dropped: switching it on again does not revive it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/OperationBinding.h"

namespace sb {

class Button : public Component {
    SB_COMPONENT(Button)
  public:
    std::vector<OperationBinding> onClick;  // called in order
    Color disabledTint{0.5f, 0.5f, 0.5f, 0.6f};
    Color pressedTint{0.8f, 0.8f, 0.8f, 1.0f};

    // Calls the bindings if the button is on; the event system calls it.
    void click();
    bool pressed() const { return !pressedBy_.empty(); }
    // What the drawn graphic of the button is multiplied by now.
    Color stateTint() const;

    bool handlesPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override { pressedBy_.clear(); }

  private:
    std::vector<FingerId> pressedBy_;  // fingers holding the button (the mouse is -1)
};

}  // namespace sb
