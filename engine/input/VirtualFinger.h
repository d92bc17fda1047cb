#pragma once
// A finger the program puts on an on-screen control (for the keyboard, a gamepad, the
// autopilot). It goes down on the element's centre, moves by a fraction of the element's
// radius, and every event it makes is aimed at the element (TouchEvent::target), so the
// element gets it whatever lies on top.
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace sb::input {

// Where a control sits on screen: pixels, origin bottom left.
struct ControlElement {
    Ref<GameObject> object;
    glm::vec2 centre{0.0f};
    float radius = 0.0f;  // half the smaller side of its rectangle
};

// Finds an active element by name; false if there is none.
using ElementLocator = std::function<bool(const std::string& name, ControlElement& out)>;

struct VirtualFinger {
    VirtualFinger(FingerId fingerId, const char* elementName)
        : id(fingerId), element(elementName) {}

    // Goes down on the element's centre; false, and still up, when there is none. The
    // element is looked up each time the finger goes down.
    bool press(const ElementLocator& locate, std::vector<TouchEvent>& out);
    // Lifts the finger if it is down.
    void lift(std::vector<TouchEvent>& out, TouchEvent::Kind kind = TouchEvent::Kind::Up);
    // Moves a finger that is down to centre + offset * radius; no event if it is there.
    void moveTo(const glm::vec2& offset, std::vector<TouchEvent>& out);
    // Down while wanted, up otherwise.
    void hold(bool wanted, const ElementLocator& locate, std::vector<TouchEvent>& out);
    // A press and release in one go (a click); false when there is no such element.
    bool tap(const ElementLocator& locate, std::vector<TouchEvent>& out);

    FingerId id = 0;
    const char* element = "";
    bool down = false;
    glm::vec2 position{0.0f};
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
    Ref<GameObject> target;
};

}  // namespace sb::input
