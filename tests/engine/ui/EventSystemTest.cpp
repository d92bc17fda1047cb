#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace sbtest {
namespace {

PointerProbe& probeOf(sb::GameObject& o) {
    return *o.getComponent<PointerProbe>();
}

// Two sticks and a button, as in the in-game controls (screen 1280x720).
struct Controls : UiScene {
    sb::GameObject& canvasObject = canvas("Canvas_UI");
    sb::GameObject& leftPad =
        element(canvasObject, "Joystick", {{0, 0}, {0, 0}, {200, 200}, {300, 300}});
    sb::GameObject& rightPad =
        element(canvasObject, "CameraJoystick", {{1, 0}, {1, 0}, {-200, 200}, {300, 300}});
    sb::GameObject& button =
        element(canvasObject, "AttackButton", {{1, 1}, {1, 1}, {-150, -150}, {160, 160}});
    sb::EventSystem& events = *scene->service<sb::EventSystem>();
};

TEST(EventSystem, FingersOnTwoPadsAndAButtonStayIndependent) {
    Controls ui;
    const glm::vec2 left{200, 200}, right{1080, 200}, button{1130, 570};
    ui.down(1, left);
    ui.down(2, right);
    ui.frame();
    ui.down(3, button);
    ui.move(1, left + glm::vec2(40, 0));
    // Finger 2 slides far off its pad, right across the left one: still its own.
    ui.move(2, left + glm::vec2(10, 10));
    ui.frame();
    ui.up(2, left);
    ui.move(1, left + glm::vec2(60, 5));
    ui.frame();
    EXPECT_EQ(ui.events.pressedElement(1), &ui.leftPad);
    EXPECT_EQ(ui.events.pressedElement(2), nullptr);
    EXPECT_EQ(ui.events.pressedElement(3), &ui.button);
    ui.up(3, button);
    ui.up(1, left);
    ui.frame();

    EXPECT_EQ(probeOf(ui.leftPad).summary(), "down 1, drag 1, drag 1, up 1");
    EXPECT_EQ(probeOf(ui.rightPad).summary(), "down 2, drag 2, up 2");
    EXPECT_EQ(probeOf(ui.button).summary(), "down 3, up 3");
    // Positions come with the events, in screen pixels.
    EXPECT_EQ(probeOf(ui.rightPad).events[1].position, left + glm::vec2(10, 10));
    EXPECT_EQ(probeOf(ui.leftPad).events[2].position, left + glm::vec2(60, 5));
}

TEST(EventSystem, CancelledTouchEndsAsAnUp) {
    Controls ui;
    ui.down(7, {200, 200});
    ui.down(-1, {1080, 200});  // the mouse is a finger too
    ui.frame();
    ui.engine.input().cancelAll();
    ui.frame();
    EXPECT_EQ(probeOf(ui.leftPad).summary(), "down 7, up 7");
    EXPECT_EQ(probeOf(ui.rightPad).summary(), "down -1, up -1");
    EXPECT_EQ(ui.events.pressedElement(7), nullptr);
    EXPECT_EQ(ui.events.pressedElement(-1), nullptr);
}

TEST(EventSystem, TopmostHandlerTakesTheTouch) {
    UiScene ui;
    sb::GameObject& low = ui.canvas("Low", 0);
    sb::GameObject& high = ui.canvas("High", 5);  // higher sorting order: on top
    // Made after High, but drawn below it.
    sb::GameObject& lowPad =
        ui.element(low, "LowPad", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
    sb::GameObject& highPad =
        ui.element(high, "HighPad", {{0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {200, 200}});
    // A label on the high pad: no handler of its own, so its pad takes the touch.
    sb::GameObject& label = ui.scene->createObject("Label", &highPad);
    label.addComponent<sb::RectTransform>();
    label.addComponent<sb::Text>();
    // Later siblings are drawn on top: the cover hides the pad below it, but it
    // takes no raycasts, and a plain picture with no handler lets touches through.
    sb::GameObject& cover =
        ui.element(high, "Cover", {{0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {200, 200}});
    cover.getComponent<sb::Image>()->raycastTarget = false;
    ui.element(high, "Picture", {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 200}}, false);
    // A child drawn over its parent takes the touch first.
    sb::GameObject& knob =
        ui.element(lowPad, "Knob", {{0.5f, 0.5f}, {0.5f, 0.5f}, {150, 150}, {50, 50}});

    const auto& events = *ui.scene->service<sb::EventSystem>();
    EXPECT_EQ(events.elementAt({540, 360}), &highPad);  // the label's spot, covered by Cover
    EXPECT_EQ(events.elementAt({740, 360}), &lowPad);   // under the picture
    EXPECT_EQ(events.elementAt({790, 510}), &knob);
    EXPECT_EQ(events.elementAt({20, 20}), nullptr);

    // Switched off: the high pad takes nothing and the touch reaches the low pad.
    highPad.setActive(false);
    EXPECT_EQ(events.elementAt({540, 360}), &lowPad);
    highPad.setActive(true);
    highPad.getComponent<PointerProbe>()->setEnabled(false);
    EXPECT_EQ(events.elementAt({540, 360}), &lowPad);
    (void)label;
}

TEST(EventSystem, AimedEventReachesACoveredElement) {
    UiScene ui;
    sb::GameObject& canvas = ui.canvas("Canvas_UI");
    sb::GameObject& under =
        ui.element(canvas, "Under", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
    sb::GameObject& over =
        ui.element(canvas, "Over", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}});
    // Aimed at a part of the covered element: its nearest handler takes it.
    sb::GameObject& part = ui.scene->createObject("Part", &under);
    ui.down(1, {640, 360}, &part);
    ui.move(1, {650, 360});
    ui.up(1, {650, 360});
    ui.down(2, {640, 360});
    ui.up(2, {640, 360});
    ui.frame();
    EXPECT_EQ(probeOf(under).summary(), "down 1, drag 1, up 1");
    EXPECT_EQ(probeOf(over).summary(), "down 2, up 2");
}

TEST(EventSystem, SwitchedOffOrRemovedElementIsForgotten) {
    Controls ui;
    ui.down(1, {200, 200});
    ui.down(2, {1080, 200});
    ui.frame();
    ui.leftPad.setActive(false);
    ui.scene->destroy(ui.rightPad);
    ui.frame();
    ui.leftPad.setActive(true);  // back on, but the press was dropped with it
    ui.move(1, {210, 200});
    ui.move(2, {1090, 200});
    ui.up(1, {210, 200});
    ui.up(2, {1090, 200});
    ui.frame();
    EXPECT_EQ(probeOf(ui.leftPad).summary(), "down 1");
    EXPECT_EQ(ui.events.pressedElement(1), nullptr);
    EXPECT_EQ(ui.events.pressedElement(2), nullptr);

    // Only the enabled handlers of an element get its events.
    auto& second = ui.leftPad.addComponent<PointerProbe>();
    probeOf(ui.leftPad).setEnabled(false);
    ui.down(3, {200, 200});
    ui.up(3, {200, 200});
    ui.frame();
    EXPECT_EQ(probeOf(ui.leftPad).summary(), "down 1");
    EXPECT_EQ(second.summary(), "down 3, up 3");
}

}  // namespace
}  // namespace sbtest
