/*
 * Turns the frame's touch events into pointer calls on components, and places canvases again when
 * the screen changes. onInput first brings positions up to date, so the hit tests that follow see
 * the current layout, then hands the events to route one by one. The presses in pressed_ tie these
 * steps together: a down adds an entry for its finger, a move updates it, and an up, a cancel or
 * the loss of the element takes it out. Finding an element goes through the root canvases top
 * first and then down each tree; deliver makes the calls on what was found.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace sb {

namespace {

// Component::internal() has no const form; reading it changes nothing.
const Component::Internal& stateOf(const Component& c) {
    return const_cast<Component&>(c).internal();
}

bool takesPointers(const Component& c) {
    // An enabled component still gets no pointer call before it is created or once it is
    // destroyed.
    return c.handlesPointer() && c.isActiveAndEnabled() && stateOf(c).created &&
           !stateOf(c).destroyed;
}

bool hasPointerHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (takesPointers(*c)) return true;
    return false;
}

// The nearest object from start up to stopAt (included) that handles pointers;
// stopAt null means up to the root.
GameObject* handlerFrom(GameObject& start, const GameObject* stopAt) {
    for (Transform* t = &start.transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (hasPointerHandler(o)) return &o;
        if (&o == stopAt) break;
    }
    return nullptr;
}

// The graphics of an object share its one rectangle, so the first one that qualifies settles the
// answer. An object without such a graphic is not hit, even if its rectangle holds the point.
bool isRaycastHit(const GameObject& object, const glm::vec2& screen) {
    const RectTransform* rect = object.getComponent<RectTransform>();
    if (!rect) return false;
    for (const auto& c : object.components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && g->raycastTarget && g->isActiveAndEnabled() && !stateOf(*g).destroyed)
            return rect->containsScreenPoint(screen);
    }
    return false;
}

// Depth first in reverse drawing order: later children are drawn on top of
// earlier ones, and children on top of their parent.
GameObject* topmostIn(GameObject& object, const glm::vec2& screen, const GameObject& canvas) {
    if (!object.activeInHierarchy() || object.isBeingRemoved()) return nullptr;
    const auto& children = object.transform().children();
    // Children are tried without testing the parent's rectangle first, so a child that sticks out
    // of its parent can still be touched.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = topmostIn((*it)->gameObject(), screen, canvas)) return hit;
    // The handler may sit above the graphic that was hit, as when a label lies inside a button.
    // With no handler the result is null, the same as a miss, so the search goes on with what lies
    // below.
    if (isRaycastHit(object, screen)) return handlerFrom(object, &canvas);
    return nullptr;
}

}  // namespace

// Starts from the current screen size and safe area, so the first onInput does not lay everything
// out again: elements have done that for themselves in onCreate.
EventSystem::EventSystem(Scene& scene)
    : scene_(scene),
      laidOutWidth_(scene.engine().config().screenWidth),
      laidOutHeight_(scene.engine().config().screenHeight),
      laidOutSafeArea_(scene.engine().safeArea()) {
}

void EventSystem::onInput() {
    const EngineConfig& config = scene_.engine().config();
    // layout() places camera canvases too, so the lighter pass is needed only when neither the
    // size nor the safe area changed.
    if (config.screenWidth != laidOutWidth_ || config.screenHeight != laidOutHeight_ ||
        !(scene_.engine().safeArea() == laidOutSafeArea_))
        layout();
    else
        placeCameraCanvases();
    forgetSwitchedOff();
    for (const TouchEvent& e : scene_.engine().input().frameEvents()) route(e);
}

// The second check in the frame catches an element switched off since onInput, which could be on
// again by the next one.
void EventSystem::onLateUpdate() {
    forgetSwitchedOff();
    placeCameraCanvases();
}

void EventSystem::forgetSwitchedOff() {
    for (auto it = pressed_.begin(); it != pressed_.end();) {
        GameObject* element = it->second.element.get();
        // erase already returns the next entry, so the loop steps forward itself only when it
        // keeps one. An element that no longer exists counts as switched off.
        it = element && element->activeInHierarchy() ? std::next(it) : pressed_.erase(it);
    }
}

void EventSystem::onObjectRemoved(GameObject& object) {
    // Several fingers can hold the same element, so the loop does not stop at the first match.
    for (auto it = pressed_.begin(); it != pressed_.end();)
        it = it->second.element.get() == &object ? pressed_.erase(it) : std::next(it);
}

void EventSystem::addCanvas(Canvas& canvas) {
    // The order of this list matters: canvasesTopFirst takes later entries as newer.
    canvases_.emplace_back(&canvas);
}

GameObject* EventSystem::pressedElement(FingerId fingerId) const {
    auto it = pressed_.find(fingerId);
    return it == pressed_.end() ? nullptr : it->second.element.get();
}

std::vector<Canvas*> EventSystem::canvasesTopFirst() const {
    std::vector<Canvas*> list;
    // Newest first, so among equal sorting orders the canvas made later is on top.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        Canvas* c = it->get();
        // A canvas nested in another is left out here, because the search through its root canvas
        // reaches its elements.
        if (c && c->isActiveAndEnabled() && c->isRoot() && !c->gameObject().isBeingRemoved())
            list.push_back(c);
    }
    // The sort must be stable to keep newest first among equals. Canvases A, B and C made in that
    // order with sorting orders 0, 5 and 0 are listed as C, B, A and sorted to B, C, A.
    std::stable_sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder > b->sortingOrder;
    });
    return list;
}

GameObject* EventSystem::elementAt(const glm::vec2& screen) const {
    for (Canvas* c : canvasesTopFirst())
        if (GameObject* hit = topmostIn(c->gameObject(), screen, c->gameObject())) return hit;
    return nullptr;
}

void EventSystem::layout() {
    const EngineConfig& config = scene_.engine().config();
    laidOutWidth_ = config.screenWidth;
    laidOutHeight_ = config.screenHeight;
    laidOutSafeArea_ = scene_.engine().safeArea();
    // Objects can come in any order, since applyLayout works sizes out from the anchors up the
    // parents and does not read a parent's stored size.
    for (const auto& object : scene_.objects()) {
        if (object->isBeingRemoved()) continue;
        if (auto* c = object->getComponent<Canvas>()) c->placeOnScreen();
        if (auto* r = object->getComponent<RectTransform>()) r->applyLayout();
    }
}

void EventSystem::placeCameraCanvases() {
    // Dropping references to canvases that are gone is what lets the loop below use each pointer
    // unchecked.
    canvases_.erase(
        std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
        canvases_.end());
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        if (c->renderMode == CanvasRenderMode::ScreenSpaceCamera && c->isActiveAndEnabled())
            c->placeOnScreen();
    }
}

void EventSystem::route(const TouchEvent& e) {
    PointerEvent pe;
    pe.pointerId = e.fingerId;
    pe.position = e.position;
    GameObject* aimedAt = e.target.get();
    auto it = pressed_.find(e.fingerId);
    // A pressed element switched off or removed since is forgotten.
    if (it != pressed_.end() && !(it->second.element && it->second.element->activeInHierarchy())) {
        pressed_.erase(it);
        it = pressed_.end();
    }

    switch (e.kind) {
        case TouchEvent::Kind::Down: {
            // A finger that goes down again without an up first ends its old press.
            if (it != pressed_.end()) endPress(e.fingerId, e.position);
            if (aimedAt && !aimedAt->activeInHierarchy()) return;  // switched off: gets nothing
            // An aimed event may find its handler anywhere up to the root of the hierarchy; a
            // plain touch stops at the canvas it hit.
            GameObject* element = aimedAt ? handlerFrom(*aimedAt, nullptr) : elementAt(e.position);
            if (!element) return;
            // Stored before the delivery, so pressedElement already answers for this finger inside
            // onPointerDown.
            pressed_[e.fingerId] = Press{Ref<GameObject>(element), e.position};
            deliver(*element, Delivery::Down, pe, aimedAt != nullptr);
            return;
        }
        case TouchEvent::Kind::Move: {
            if (it == pressed_.end()) return;
            // The delta counts from the finger's previous event: down at (100, 200), then a move
            // to (110, 195), gives (10, -5). The entry is updated before deliver, because a
            // handler may remove the element and with it the entry.
            pe.delta = e.position - it->second.lastPosition;
            it->second.lastPosition = e.position;
            GameObject* element = it->second.element.get();
            deliver(*element, Delivery::Drag, pe, aimedAt != nullptr);
            return;
        }
        case TouchEvent::Kind::Up:
        case TouchEvent::Kind::Cancel: {
            if (it == pressed_.end()) return;
            pe.delta = e.position - it->second.lastPosition;
            pe.canceled = e.kind == TouchEvent::Kind::Cancel;
            GameObject* element = it->second.element.get();
            // The element is read before the erase makes the iterator invalid, and the erase comes
            // before the call, so the finger no longer counts as pressing inside onPointerUp.
            pressed_.erase(it);
            deliver(*element, Delivery::Up, pe, aimedAt != nullptr);
            return;
        }
    }
}

void EventSystem::endPress(FingerId fingerId, const glm::vec2& position) {
    auto it = pressed_.find(fingerId);
    if (it == pressed_.end()) return;
    GameObject* element = it->second.element.get();
    PointerEvent pe;
    pe.pointerId = fingerId;
    pe.position = position;
    // This also invalidates the iterator route holds for the finger, so route must not use it
    // after calling endPress.
    pressed_.erase(it);
    if (element) deliver(*element, Delivery::Up, pe, false);
}

void EventSystem::deliver(GameObject& element, Delivery what, const PointerEvent& e, bool aimed) {
    // A handler may add components, switch its object off or remove it: take the
    // receivers first and check each again before its call.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : element.components())
        if (takesPointers(*c)) receivers.emplace_back(c.get());
    // Set only around the calls, for handlers that ask deliveringAimedEvent().
    aimed_ = aimed;
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.get();
        if (!c || !takesPointers(*c)) continue;
        switch (what) {
            case Delivery::Down:
                c->onPointerDown(e);
                break;
            case Delivery::Drag:
                c->onDrag(e);
                break;
            case Delivery::Up:
                c->onPointerUp(e);
                break;
        }
    }
    aimed_ = false;
}

}  // namespace sb
