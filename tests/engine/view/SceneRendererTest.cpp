// The scene as the renderer receives it: where things land on screen, which
// pass they go to, and how interface elements look.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/Camera.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/view/SceneRenderer.h"

namespace sb::view {
namespace {

// The tests index the output by the order written here. Crate comes before Ghost and Hidden is
// switched off, so Crate is mesh 0 and Ghost mesh 1. Under the canvas, Bar, Go and Label become
// screen items 0, 1 and 2. Moving or adding an object shifts those indices.
const char* kScene = R"({
  "objects": [
    {"name": "Cam", "position": [0, 5, -10], "rotation": [20, 10, 0],
     "components": [{"type": "Camera", "fieldOfView": 50}]},
    {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "intensity": 0.5}]},
    {"name": "Crate", "position": [3, 1, 4], "rotation": [0, 30, 0], "scale": [1, 2, 1],
     "components": [{"type": "MeshRenderer", "mesh": "Box", "tint": [1, 0, 0, 1],
                     "castShadow": true, "shadowRadius": 0.8}]},
    {"name": "Ghost", "position": [0, 1, 0],
     "components": [{"type": "MeshRenderer", "mesh": "Capsule", "tint": [1, 1, 1, 0.4]}]},
    {"name": "Hidden", "active": false,
     "components": [{"type": "MeshRenderer", "mesh": "Sphere"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform",
       "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [
       {"name": "Bar", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
           "anchoredPosition": [100, 50], "sizeDelta": [200, 20], "pivot": [0, 0]},
          {"type": "Image", "color": [0, 1, 0, 1], "fillMethod": "Horizontal"}]},
       {"name": "Go", "components": [
          {"type": "RectTransform", "sizeDelta": [100, 40]},
          {"type": "Image", "color": [1, 1, 1, 1], "shape": "Circle"},
          {"type": "Button"}],
        "children": [{"name": "Label", "components": [
          {"type": "RectTransform", "sizeDelta": [100, 40]},
          {"type": "Text", "text": "GO", "fontSize": 20, "alignment": "Left"}]}]}
     ]}
  ]
})";

// Gives each test a loaded scene that has already run one frame. The engine is built from types
// and declared after it, so it is destroyed first. A scene that fails to load is a fatal failure
// in SetUp, which keeps the test body from running on a null scene.
struct SceneRendererTest : ::testing::Test {
    TypeRegistry types;
    std::unique_ptr<Engine> engine;
    SceneRenderer renderer;
    render::RenderFrame frame;

    void SetUp() override {
        registerEngineTypes(types);
        EngineConfig config;
        config.screenWidth = 1280;
        config.screenHeight = 720;
        engine = std::make_unique<Engine>(types, config);
        installEngine(*engine, true);
        std::string err;
        ASSERT_TRUE(engine->loadSceneFromText(kScene, "view_test.json", err)) << err;
        engine->frame(1.0f / 60.0f);
    }
    // Can be called again after a change to the scene. It fills the same frame object, so the
    // tests rely on a build replacing what the last one left there.
    void build() { renderer.build(*engine->scene(), 1280, 720, frame); }
};

// The world is handed over mirrored; what reaches the screen must match the
// engine's own projection.
TEST_F(SceneRendererTest, MeshesLandWhereTheGameCameraSeesThem) {
    build();
    ASSERT_EQ(frame.meshes.size(), 2u);  // the inactive sphere is left out
    Camera* camera = Camera::main(*engine->scene());
    ASSERT_NE(camera, nullptr);
    // The mesh's centre checks position alone. The corner at 0.5 on each axis also moves with the
    // 30 degree turn, the doubled height and the mirrored z, so an error in any of these shows up
    // there.
    for (const glm::vec3 local : {glm::vec3(0.0f), glm::vec3(0.5f, 0.5f, 0.5f)}) {
        const glm::mat4& model = frame.meshes[0].model;
        glm::vec4 clip = frame.camera.projection * frame.camera.view * model * glm::vec4(local, 1);
        // Clip space runs from -1 to 1 after the division by w, so adding 1 and scaling by half
        // the screen gives pixels: 0 becomes 640 across and 360 up. These are the units
        // worldToScreenPoint is compared in.
        const glm::vec2 screen((clip.x / clip.w + 1.0f) * 640.0f,
                               (clip.y / clip.w + 1.0f) * 360.0f);
        const glm::vec3 world = engine->scene()->find("Crate")->transform().transformPoint(
            {local.x, local.y, -local.z});  // the mirror flips the shape's own z
        const glm::vec3 expected = camera->worldToScreenPoint(world);
        EXPECT_NEAR(screen.x, expected.x, 0.05f);
        EXPECT_NEAR(screen.y, expected.y, 0.05f);
    }
    // A rigid mirror keeps the winding: the model matrix keeps a positive determinant.
    EXPECT_GT(glm::determinant(frame.meshes[0].model), 0.0f);
    // The scene puts the camera at z = -10; mirrored, it stands at +10.
    EXPECT_NEAR(frame.camera.position().z, 10.0f, 1e-3f);
    // The light gives no colour, only an intensity of 0.5, and that intensity arrives already
    // multiplied into the colour.
    EXPECT_NEAR(frame.light.color.r, 0.5f, 1e-5f);
}

TEST_F(SceneRendererTest, ColoursOpacityAndShadows) {
    build();
    EXPECT_EQ(frame.meshes[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(frame.meshes[0].mesh, render::MeshKind::Box);
    EXPECT_NEAR(frame.meshes[1].color.a, 0.4f, 1e-6f);  // goes to the transparent pass
    // Crate alone sets castShadow, so Ghost must add no shadow.
    ASSERT_EQ(frame.shadows.size(), 1u);
    EXPECT_NEAR(frame.shadows[0].position.x, 3.0f, 1e-5f);
    // Crate's z of 4 is mirrored to -4 while its x stays 3. The shadow's height is the renderer's
    // own constant, not Crate's y of 1.
    EXPECT_NEAR(frame.shadows[0].position.z, -4.0f, 1e-5f);
    EXPECT_NEAR(frame.shadows[0].position.y, SceneRenderer::kShadowHeight, 1e-6f);
    EXPECT_FLOAT_EQ(frame.shadows[0].radius, 0.8f);
}

TEST_F(SceneRendererTest, InterfaceInHierarchyOrderWithButtonLooks) {
    build();
    // Bar, Go's image and Label make three items; the Button on Go adds none of its own but
    // changes how Go's image looks.
    ASSERT_EQ(frame.screen.size(), 3u);
    const render::ScreenRect& bar = frame.screen[0].rect;
    EXPECT_FLOAT_EQ(bar.x, 100.0f);
    EXPECT_FLOAT_EQ(bar.y, 50.0f);
    EXPECT_FLOAT_EQ(bar.w, 200.0f);
    EXPECT_EQ(bar.fillMethod, render::FillMethod::Horizontal);
    EXPECT_EQ(frame.screen[1].rect.shape, render::Shape::Circle);
    EXPECT_EQ(frame.screen[1].rect.color, glm::vec4(1.0f));
    ASSERT_EQ(frame.screen[2].kind, render::ScreenItem::Kind::Text);
    EXPECT_EQ(frame.screen[2].text.text, "GO");
    EXPECT_EQ(frame.screen[2].text.anchor, render::TextAnchor::Left);
    // Label is 100 wide and centred in Go, which is centred on a 1280-pixel screen. Its middle is
    // at 640, so left-aligned text starts at 640 - 50 = 590.
    EXPECT_FLOAT_EQ(frame.screen[2].text.x, 590.0f);
    EXPECT_EQ(frame.screen[2].text.pixelSize, 20);

    auto* button = engine->scene()->find("Go")->getComponent<Button>();
    button->setEnabled(false);
    build();
    // Go's image is white, so the tinted result equals disabledTint exactly. No engine frame runs
    // between the switch and this build: the renderer has to read the button's state as it is now.
    EXPECT_EQ(frame.screen[1].rect.color, button->disabledTint);

    // Only the root is switched off. Bar, Go and Label keep their own active flags, yet must
    // vanish with their parent.
    engine->scene()->find("Canvas")->setActive(false);
    build();
    EXPECT_TRUE(frame.screen.empty());
}

// A bar whose fill image is five times its background's width reads full at a
// fill amount of 0.2: the bar keeps the background's size and place, the fill is
// measured along its own image and stops at the background's edge.
const char* kBarsScene = R"({
  "objects": [
    {"name": "Cam", "position": [0, 2, -10], "components": [{"type": "Camera"}]},
    {"name": "Overhead", "position": [1, 2, 3], "scale": [0.01, 0.01, 0.01],
     "components": [{"type": "RectTransform", "sizeDelta": [110, 14]},
                    {"type": "Canvas", "renderMode": "WorldSpace"},
                    {"type": "Image", "color": [0, 0, 0, 0.6]}],
     "children": [{"name": "WorldFill", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
         "sizeDelta": [550, 0]},
        {"type": "Image", "color": [1, 0, 0, 1], "fillMethod": "Horizontal"}]}]},
    {"name": "Hud", "components": [{"type": "Canvas"}, {"type": "RectTransform",
       "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [{"name": "Back", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
           "anchoredPosition": [100, 50], "sizeDelta": [560, 22], "pivot": [0, 0]},
          {"type": "Image", "color": [0, 0, 0, 0.5]}],
        "children": [{"name": "ScreenFill", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
           "anchoredPosition": [3, 0], "pivot": [0, 0.5], "sizeDelta": [1846.67, -6]},
          {"type": "Image", "color": [1, 0, 0, 1], "fillMethod": "Horizontal"}]}]}]}
  ]
})";

TEST_F(SceneRendererTest, BarsReadFullAgainstTheirBackground) {
    // Replaces the scene that SetUp loaded, so the scene reference and the image pointers are
    // taken only after this load.
    std::string err;
    ASSERT_TRUE(engine->loadSceneFromText(kBarsScene, "bars_test.json", err)) << err;
    engine->frame(1.0f / 60.0f);
    Scene& scene = *engine->scene();
    auto* worldFill = scene.find("WorldFill")->getComponent<Image>();
    auto* screenFill = scene.find("ScreenFill")->getComponent<Image>();
    struct Case {
        // Worked through for 0.2: the overhead fill is 550 wide, 0.2 of it is 110, the whole
        // background, so the share is 1. The screen fill is 1846.67 wide, 0.2 of it is 369.33
        // pixels. At 0.8 it would be 1477 pixels, but it starts at 103 and the background ends at
        // 660, which leaves 557.
        float amount, world, screenPixels;
    };
    // amount: hp; world: the drawn share of the overhead bar; screenPixels: the
    // drawn length of the screen fill (554 between the background's 3-pixel margins,
    // 557 up to its right edge).
    for (const Case c :
         {Case{0.2f, 1.0f, 369.33f}, Case{0.1f, 0.5f, 184.67f}, Case{0.3f, 1.0f, 554.0f},
          Case{0.8f, 1.0f, 557.0f}, Case{0.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.amount);
        worldFill->setFillAmount(c.amount);
        screenFill->setFillAmount(c.amount);
        build();
        ASSERT_EQ(frame.worldBars.size(), 1u);  // the background and its fill are one bar
        const render::WorldBar& bar = frame.worldBars[0];
        // Canvas units times the object's scale of 0.01: 110 becomes 1.1 and, on the next line, 14
        // becomes 0.14.
        EXPECT_NEAR(bar.size.x, 1.1f, 1e-4f);
        EXPECT_NEAR(bar.size.y, 0.14f, 1e-4f);
        EXPECT_NEAR(bar.position.x, 1.0f, 1e-4f);
        EXPECT_NEAR(bar.position.z, -3.0f, 1e-4f);
        EXPECT_EQ(bar.color, glm::vec4(1, 0, 0, 1));
        EXPECT_EQ(bar.backColor, glm::vec4(0, 0, 0, 0.6f));
        EXPECT_NEAR(bar.fill, c.world, 1e-4f);

        // Back and ScreenFill only; the overhead images must not turn up in the screen list as
        // well.
        ASSERT_EQ(frame.screen.size(), 2u);
        const render::ScreenRect& back = frame.screen[0].rect;
        const render::ScreenRect& fill = frame.screen[1].rect;
        EXPECT_FLOAT_EQ(back.w, 560.0f);
        // The background starts at 100 and the fill is anchored 3 pixels inside its left edge.
        EXPECT_NEAR(fill.x, 103.0f, 1e-3f);
        // The drawn length is width times fill share. Checking the product leaves the renderer
        // free to stop at the edge by shortening the width or by lowering the share.
        EXPECT_NEAR(fill.w * fill.fill, c.screenPixels, 0.02f);
    }
}

}  // namespace
}  // namespace sb::view
