#pragma once
// Routes the frame's touches to interface elements and lays out the canvases.
//
// A touch that goes down is given to the topmost element under it (canvases by
// sortingOrder, then elements drawn later first) that has a raycast-target
// Graphic and a component that handles pointers; that element then gets the
// finger's drags and its up wherever the finger goes. Each finger is routed on
// its own, so several elements can be held at once. A cancelled touch ends as
// an up. A touch event aimed at an element (the console's pointer commands)
// goes to that element whatever lies on top.
#include <unordered_map>

#include "engine/core/Scene.h"

namespace sb {

class EventSystem : public SceneService {
  public:
    explicit EventSystem(Scene& scene) : scene_(scene) {}
    void onInput() override;
    void onLateUpdate() override;
    void onObjectRemoved(GameObject& object) override;

    // The element a finger is pressing, or null.
    GameObject* pressedElement(long long fingerId) const;
    // Topmost element under a screen point that takes pointers.
    GameObject* elementAt(const glm::vec2& screen) const;
    // Lays out every canvas now (also done each frame).
    void layout();

  private:
    Scene& scene_;
    std::unordered_map<long long, Ref<GameObject>> pressed_;
};

}  // namespace sb
