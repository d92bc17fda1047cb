#include "engine/input/ControlLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sb::input {

const std::vector<std::string>& ControlLayout::controlNames() {
    static const std::vector<std::string> names = {"Joystick", "CameraJoystick", "AttackButton",
                                                   "ShieldButton"};
    return names;
}

void ControlLayout::layOut(GameObject& object, bool root, bool leftHanded, float size) {
    auto* rect = object.getComponent<RectTransform>();
    if (rect) {
        auto* label = object.getComponent<Text>();
        auto [it, fresh] = originals_.try_emplace(&object);
        Original& o = it->second;
        if (fresh) {
            o = {rect->anchorMin, rect->anchorMax, rect->anchoredPosition,
                 rect->sizeDelta, rect->pivot,     label ? label->fontSize : 0.0f};
        }
        rect->anchorMin = o.anchorMin;
        rect->anchorMax = o.anchorMax;
        rect->pivot = o.pivot;
        // The control's offset from its corner and everything inside it scale alike.
        rect->anchoredPosition = o.anchoredPosition * size;
        rect->sizeDelta = o.sizeDelta * size;
        if (label) label->fontSize = o.fontSize * size;
        if (root && leftHanded) {
            // Mirrored about the screen's upright centre line; children follow their parent
            // and stay as they are inside it (the words on the buttons read the right way).
            rect->anchorMin.x = 1.0f - o.anchorMax.x;
            rect->anchorMax.x = 1.0f - o.anchorMin.x;
            rect->pivot.x = 1.0f - o.pivot.x;
            rect->anchoredPosition.x = -rect->anchoredPosition.x;
        }
        rect->applyLayout();
    }
    for (Transform* child : object.transform().children())
        layOut(child->gameObject(), false, leftHanded, size);
}

void ControlLayout::apply(Scene& scene, bool leftHanded, float size) {
    if (leftHanded == leftHanded_ && size == size_) return;
    leftHanded_ = leftHanded;
    size_ = size;
    for (const std::string& name : controlNames())
        if (GameObject* control = scene.find(name)) layOut(*control, true, leftHanded, size);
}

}  // namespace sb::input
