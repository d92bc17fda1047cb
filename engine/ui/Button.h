#pragma once
// A clickable element: a press and release on it calls the bound operations.
// A switched-off Button (setEnabled(false)) takes no clicks and draws greyed.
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
    bool pressed() const { return pressedBy_ >= 0; }

    bool handlesPointer() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  private:
    long long pressedBy_ = -1;
};

}  // namespace sb
