/*
 * Turns pointer events into clicks and clicks into calls of the bound operations. A press records
 * its finger, and the matching release removes it and decides whether it counts. The same list of
 * fingers drives the pressed tint.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace sb {

void Button::onPointerDown(const PointerEvent& e) {
    // A repeated down from one finger is recorded once, so a single release clears it.
    if (std::find(pressedBy_.begin(), pressedBy_.end(), e.pointerId) == pressedBy_.end())
        pressedBy_.push_back(e.pointerId);
}

void Button::onPointerUp(const PointerEvent& e) {
    auto it = std::find(pressedBy_.begin(), pressedBy_.end(), e.pointerId);
    // The press began elsewhere or was dropped when the button was disabled.
    if (it == pressedBy_.end()) return;
    // Removed before click() runs, so the bound operations no longer see this finger as pressing.
    pressedBy_.erase(it);
    const EventSystem* events = scene().service<EventSystem>();
    const bool aimed = events && events->deliveringAimedEvent();
    const RectTransform* rect = gameObject().getComponent<RectTransform>();
    if (aimed || (rect && rect->containsScreenPoint(e.position))) click();
}

void Button::click() {
    if (!isActiveAndEnabled()) return;
    // A bound operation may rewire or switch off this button; the click still
    // calls what was bound when it began.
    const std::vector<OperationBinding> bindings = onClick;
    // A binding that fails is logged with its index, and the later ones still run.
    for (size_t i = 0; i < bindings.size(); ++i) {
        std::string err;
        if (!invokeBinding(bindings[i], err)) {
            const OperationBinding& b = bindings[i];
            logError("Button '" + gameObject().name() + "': onClick[" + std::to_string(i) + "] (" +
                     b.component + "." + b.operation + "): " + err);
        }
    }
}

Color Button::stateTint() const {
    if (!isActiveAndEnabled()) return disabledTint;
    return pressed() ? pressedTint : Color(1.0f);
}

void Button::describe(TypeBuilder<Button>& t) {
    t.field("onClick", &Button::onClick)
        .field("disabledTint", &Button::disabledTint)
        .field("pressedTint", &Button::pressedTint);
    t.property("pressed", [](const Button& b) { return b.pressed(); });
    t.operation("click", &Button::click);
}

}  // namespace sb
