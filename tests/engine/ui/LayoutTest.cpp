#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "tests/engine/ui/UiFixture.h"

namespace sbtest {
namespace {

using sb::RectTransform;

void expectRect(const glm::vec4& actual, const glm::vec4& expected, const char* what) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 0.01f) << what << " [" << i << "]";
}

// The in-game controls, authored at 1280x720: a pad at the bottom left, a
// button at the top right, a bar stretched across the top and a knob centred
// on the pad. The canvas scales by height, so a wider screen spreads them out.
struct LayoutCase {
    int width, height;
    glm::vec4 pad, button, bar;
};

class AnchoredLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AnchoredLayout, ElementsFollowTheirAnchorsAndScaleByHeight) {
    const LayoutCase& c = GetParam();
    UiScene ui(c.width, c.height);
    sb::GameObject& canvas = ui.canvas("Canvas_UI");
    sb::GameObject& pad = ui.element(canvas, "Pad", {{0, 0}, {0, 0}, {200, 150}, {300, 300}});
    sb::GameObject& knob = ui.element(pad, "Knob", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80}});
    sb::GameObject& button =
        ui.element(canvas, "Button", {{1, 1}, {1, 1}, {-150, -100}, {160, 160}});
    sb::GameObject& bar =
        ui.element(canvas, "Bar", {{0, 1}, {1, 1}, {0, -10}, {-40, 30}, {0.5f, 1.0f}});
    ui.frame();

    expectRect(pad.getComponent<RectTransform>()->screenRect(), c.pad, "pad");
    expectRect(button.getComponent<RectTransform>()->screenRect(), c.button, "button");
    expectRect(bar.getComponent<RectTransform>()->screenRect(), c.bar, "bar");
    // Overlay positions are screen pixels in the screen's plane.
    const glm::vec3 padPos = pad.transform().position();
    const glm::vec3 knobPos = knob.transform().position();
    EXPECT_NEAR(knobPos.x, padPos.x, 1e-3f);
    EXPECT_NEAR(knobPos.y, padPos.y, 1e-3f);
    EXPECT_EQ(knobPos.z, 0.0f);
    EXPECT_NEAR(padPos.x, c.pad.x + c.pad.z / 2, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AnchoredLayout,
    ::testing::Values(
        LayoutCase{1280, 720, {50, 0, 300, 300}, {1050, 540, 160, 160}, {20, 680, 1240, 30}},
        // scale 1.5; the canvas is 1706.7 units wide
        LayoutCase{2560, 1080, {75, 0, 450, 450}, {2215, 810, 240, 240}, {30, 1020, 2500, 45}}));

TEST(Layout, WorldCanvasIsAsBigAsItsOwnRectangleNotTheScreen) {
    // A health bar over a head: 110 x 14 units at a hundredth of a unit each.
    UiScene ui;
    sb::GameObject& bar = ui.canvas("HPBar");
    bar.getComponent<sb::Canvas>()->renderMode = sb::CanvasRenderMode::WorldSpace;
    bar.getComponent<RectTransform>()->sizeDelta = {110, 14};
    bar.transform().setLocalScale(glm::vec3(0.01f));
    sb::GameObject& fill = ui.element(bar, "Fill", {{0, 0}, {1, 1}, {0, 0}, {0, 0}}, false);
    ui.frame();
    const glm::vec2 size = fill.getComponent<RectTransform>()->rectSize();
    EXPECT_NEAR(size.x, 110.0f, 1e-3f);
    EXPECT_NEAR(size.y, 14.0f, 1e-3f);
    EXPECT_NEAR(fill.transform().position().x, bar.transform().position().x, 1e-4f);
}

TEST(Layout, CodeMovesElementsUntilTheScreenSizeChanges) {
    UiScene ui;
    sb::GameObject& canvas = ui.canvas("Canvas_UI");
    sb::GameObject& pad = ui.element(canvas, "Pad", {{0, 0}, {0, 0}, {200, 150}, {300, 300}});
    sb::GameObject& knob = ui.element(pad, "Knob", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80}});
    auto* knobRect = knob.getComponent<RectTransform>();

    knob.transform().setPosition({240, 150, 0});
    knob.transform().setLocalScale({1.5f, 1.5f, 1.5f});
    ui.frame();
    ui.frame();
    // The transform is the truth between layouts: drawn where code put it, scaled.
    expectRect(knobRect->screenRect(), {180, 90, 120, 120}, "moved knob");

    ui.engine.setScreenSize(2560, 1080);
    ui.frame();
    const glm::vec3 padPos = pad.transform().position();
    EXPECT_NEAR(padPos.x, 300, 1e-3f);
    EXPECT_NEAR(padPos.y, 225, 1e-3f);
    EXPECT_NEAR(knob.transform().position().x, 300, 1e-3f);  // back on the pad's centre
    // The knob keeps the scale code gave it: 80 units * 1.5 (canvas) * 1.5 (own).
    EXPECT_NEAR(knobRect->screenRect().z, 180, 1e-3f);
}

TEST(Layout, OverlayLocalPointIsTheScreenPointMinusThePosition) {
    UiScene ui;
    sb::GameObject& canvas = ui.canvas("Canvas_UI");
    sb::GameObject& pad = ui.element(canvas, "Pad", {{0, 0}, {0, 0}, {200, 150}, {300, 300}});
    glm::vec2 local{0.0f};
    ASSERT_TRUE(pad.getComponent<RectTransform>()->screenPointToLocalPoint({230, 110}, local));
    EXPECT_NEAR(local.x, 30, 1e-3f);
    EXPECT_NEAR(local.y, -40, 1e-3f);
}

// A camera canvas hangs planeDistance in front of its camera and fills its view,
// so a screen point maps back onto the same canvas point as on an overlay.
TEST(Layout, CameraCanvasMapsScreenPointsOntoItsPlane) {
    UiScene ui;
    sb::GameObject& camObject = ui.scene->createObject("Main Camera");
    camObject.transform().setPosition({3, 1, -5});
    auto& camera = camObject.addComponent<sb::Camera>();

    sb::GameObject& canvasObject = ui.canvas("Canvas_UI");
    auto* canvas = canvasObject.getComponent<sb::Canvas>();
    canvas->renderMode = sb::CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = &camera;
    canvas->planeDistance = 10.0f;
    sb::GameObject& pad =
        ui.element(canvasObject, "Pad", {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {60, 60}});
    ui.frame();

    const glm::vec3 planeCentre = canvasObject.transform().position();
    EXPECT_NEAR(planeCentre.z, 5.0f, 1e-4f);

    const glm::vec2 screen{640 + 110, 360 + 45};
    glm::vec2 onPad{0.0f}, onCanvas{0.0f};
    ASSERT_TRUE(pad.getComponent<RectTransform>()->screenPointToLocalPoint(screen, onPad));
    ASSERT_TRUE(
        canvasObject.getComponent<RectTransform>()->screenPointToLocalPoint(screen, onCanvas));
    EXPECT_NEAR(onPad.x, 10, 0.05f);
    EXPECT_NEAR(onPad.y, -5, 0.05f);
    EXPECT_NEAR(onCanvas.x, 110, 0.05f);
    EXPECT_NEAR(onCanvas.y, 45, 0.05f);
    // Back to the world: on the canvas plane.
    const glm::vec3 world = canvasObject.transform().transformPoint({onCanvas, 0.0f});
    EXPECT_NEAR(world.z, 5.0f, 1e-3f);
    expectRect(pad.getComponent<RectTransform>()->screenRect(), {710, 380, 60, 60},
               "pad on screen");

    auto* events = ui.scene->service<sb::EventSystem>();
    EXPECT_EQ(events->elementAt(screen), &pad);
    EXPECT_EQ(events->elementAt({640, 360}), nullptr);

    // The canvas follows the camera.
    camObject.transform().setPosition({0, 0, 0});
    ui.frame();
    EXPECT_NEAR(canvasObject.transform().position().z, 10.0f, 1e-4f);
    EXPECT_EQ(events->elementAt(screen), &pad);
}

}  // namespace
}  // namespace sbtest
