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
//
// A graphic with no pointer handler on it or above it (up to its canvas) lets
// the touch through to what lies below. An element that is switched off or
// removed while pressed is forgotten: it gets no drag or up.
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/SafeArea.h"
#include "engine/core/Scene.h"

namespace sb {

class Canvas;

class EventSystem : public SceneService {
  public:
    explicit EventSystem(Scene& scene);
    void onInput() override;
    void onLateUpdate() override;
    void onObjectRemoved(GameObject& object) override;

    // The element a finger is pressing, or null.
    GameObject* pressedElement(FingerId fingerId) const;
    // Topmost element under a screen point that takes pointers.
    GameObject* elementAt(const glm::vec2& screen) const;
    // Lays out every canvas now. Done by itself when elements enter and when the
    // screen size changes; camera canvases follow their camera every frame.
    void layout();

    // True while an event aimed at its element is being delivered (a button
    // then clicks wherever the event's position lies).
    bool deliveringAimedEvent() const { return aimed_; }
    // Canvases announce themselves when they are created.
    void addCanvas(Canvas& canvas);

  private:
    struct Press {
        Ref<GameObject> element;
        glm::vec2 lastPosition{0.0f};
    };
    enum class Delivery { Down, Drag, Up };

    void route(const TouchEvent& e);
    void deliver(GameObject& element, Delivery what, const PointerEvent& e, bool aimed);
    void endPress(FingerId fingerId, const glm::vec2& position);
    std::vector<Canvas*> canvasesTopFirst() const;
    void placeCameraCanvases();
    // Presses on elements switched off or removed since are dropped, even if the
    // element is switched on again before the finger lifts.
    void forgetSwitchedOff();

    Scene& scene_;
    std::unordered_map<FingerId, Press> pressed_;
    std::vector<Ref<Canvas>> canvases_;
    int laidOutWidth_ = 0;  // screen size of the last layout, pixels
    int laidOutHeight_ = 0;
    SafeArea laidOutSafeArea_;
    bool aimed_ = false;
};

}  // namespace sb
