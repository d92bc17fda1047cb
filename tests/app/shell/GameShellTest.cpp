// The shell over a running engine: touches queued as the window or the console queues them,
// the pause, and the settings laid over a scene.
#include <gtest/gtest.h>

#include <sstream>

#include "app/shell/GameShell.h"
#include "engine/audio/AudioDevice.h"
#include "engine/console/Console.h"
#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Light.h"

namespace sb::shell {
namespace {

// The corner controls as the game lays them out, and a float field to stand in for the
// camera's speed.
const char* kScene = R"({
  "objects": [
    {"name": "Sun", "components": [{"type": "Light", "intensity": 0.8}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]},
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [
       {"name": "Joystick", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
           "anchoredPosition": [190, 180], "sizeDelta": [230, 230]}],
        "children": [{"name": "Knob", "components": [
          {"type": "RectTransform", "sizeDelta": [100, 100]}]}]},
       {"name": "AttackButton", "components": [
          {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
           "anchoredPosition": [-400, 130], "sizeDelta": [170, 170]}],
        "children": [{"name": "Label", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, -52], "sizeDelta": [170, 30]},
          {"type": "Text", "text": "FIRE", "fontSize": 24}]}]},
       {"name": "HPBar", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
           "anchoredPosition": [100, -36], "sizeDelta": [420, 30]}]}
     ]}
  ]
})";

// Members are destroyed in reverse order, so the shell goes before the engine it was built over,
// and the engine before the type registry it was given. Keep the declarations in this order.
struct GameShellTest : ::testing::Test {
    TypeRegistry types;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<GameShell> shell;

    // The types are registered before the engine is made, and the shell exists before the scene is
    // loaded. The frame at the end lets the engine and the shell settle on the new scene before a
    // test reads any rectangle or field.
    void SetUp() override {
        registerEngineTypes(types);
        engine = std::make_unique<Engine>(types, EngineConfig{});
        installEngine(*engine, true);
        GameShellNames names;
        names.gameScene = "test";
        // The field is written as component type and field name. In kScene it picks out the Sun's
        // intensity, 0.8, which the sensitivity test takes as its base value.
        names.cameraSpeedFields = {"Light.intensity"};
        shell =
            std::make_unique<GameShell>(*engine, std::make_unique<MemorySettingsStore>(), names);
        std::string err;
        ASSERT_TRUE(engine->loadSceneFromText(kScene, "shell_test.json", err)) << err;
        engine->frame(1.0f / 60.0f);
    }

    // The rectangle is x, y, width, height. The name must be one from kScene whose object has a
    // RectTransform, since neither lookup is checked here.
    glm::vec4 rectOf(const std::string& name) {
        return engine->scene()->find(name)->getComponent<RectTransform>()->screenRect();
    }
    // Half the size is added to the rectangle's corner: (75, 65, 230, 230) has its centre at (190,
    // 180).
    glm::vec2 centreOf(const std::string& name) {
        const glm::vec4 r = rectOf(name);
        return {r.x + 0.5f * r.z, r.y + 0.5f * r.w};
    }
    // Works from the menu's current items, so an item that is not showing at the moment counts as
    // missing. ADD_FAILURE is used because gtest's ASSERT macros can't return from a function that
    // gives back a value; the test carries on with the fallback point.
    glm::vec2 itemAt(const std::string& name) {
        for (const MenuItem& item : shell->menu().items())
            if (item.name == name)
                return {item.rect.x + 0.5f * item.rect.z, item.rect.y + 0.5f * item.rect.w};
        ADD_FAILURE() << "no item " << name;
        return {};
    }
    // The shell sees an event as it is queued: the tests check paused() straight after a tap, with
    // no frame between. What reaches the scene shows up in the input's touches only after the next
    // frame().
    void finger(TouchEvent::Kind kind, FingerId id, glm::vec2 at) {
        engine->input().queue({kind, id, at, {}});
    }
    // Press and release come from finger 1 at the same point, looked up once before the press. The
    // pause test relies on that id when it looks for events that leaked through to the scene.
    void tap(const std::string& item) {
        const glm::vec2 at = itemAt(item);
        finger(TouchEvent::Kind::Down, 1, at);
        finger(TouchEvent::Kind::Up, 1, at);
    }
    // Starts from the shell's current settings, so successive changes add up: setting leftHanded
    // after controlSize keeps the size. The edit is a plain function pointer, so the lambdas
    // passed in can't capture anything. A failed ASSERT leaves only this helper, and the test goes
    // on.
    void change(void (*edit)(Settings&)) {
        Settings s = shell->settings();
        edit(s);
        std::string err;
        ASSERT_TRUE(shell->changeSettings(s, err)) << err;
    }
};

TEST_F(GameShellTest, ThePauseButtonStopsGameTimeAndLetsGoOfTheSticks) {
    // Finger 3 is held on the stick before the pause, so that there is a touch for the pause to
    // cancel.
    finger(TouchEvent::Kind::Down, 3, centreOf("Joystick"));
    engine->frame(1.0f / 60.0f);
    ASSERT_EQ(engine->input().touches().size(), 1u);

    tap("PauseButton");
    EXPECT_TRUE(shell->paused());
    EXPECT_TRUE(engine->paused());
    // Read after the pause and before the next frame, so that the frame run while paused must
    // leave it exactly the same.
    const double before = engine->time().time;
    engine->frame(1.0f / 60.0f);
    EXPECT_EQ(engine->time().time, before) << "no game time passes while paused";
    // The cancelled touch is still listed for this one frame, which gives the scene a chance to
    // see the Canceled phase. It is gone after the following frame.
    ASSERT_EQ(engine->input().touches().size(), 1u);
    EXPECT_EQ(engine->input().touches()[0].phase, TouchPhase::Canceled) << "the stick is let go";
    for (const TouchEvent& e : engine->input().frameEvents())
        EXPECT_NE(e.fingerId, 1) << "the pause button's finger never reached the scene";

    // A finger down on the game while the menu is open is the menu's (a tap outside resumes).
    finger(TouchEvent::Kind::Down, 4, centreOf("Joystick"));
    engine->frame(1.0f / 60.0f);
    // Empty for two reasons: finger 3's cancelled touch has run out, and finger 4's press was
    // taken by the menu.
    EXPECT_TRUE(engine->input().touches().empty());
    finger(TouchEvent::Kind::Up, 4, centreOf("Joystick"));
    EXPECT_FALSE(shell->paused());
    engine->frame(1.0f / 60.0f);
    EXPECT_GT(engine->time().time, before);
}

TEST_F(GameShellTest, LeftHandedMirrorsTheControlsAndLeavesTheHudAlone) {
    // All positions are taken before the first change, as the reference for both the mirrored and
    // the restored layout.
    const glm::vec2 stick = centreOf("Joystick"), fire = centreOf("AttackButton"),
                    hp = centreOf("HPBar"), knob = centreOf("Knob");
    change([](Settings& s) { s.leftHanded = true; });
    // Mirroring turns x into 1280 - x and keeps y, so a control centred at x = 190 moves to 1090.
    EXPECT_NEAR(centreOf("Joystick").x, 1280.0f - stick.x, 0.01f);
    EXPECT_NEAR(centreOf("Joystick").y, stick.y, 0.01f);
    EXPECT_NEAR(centreOf("AttackButton").x, 1280.0f - fire.x, 0.01f);
    EXPECT_NEAR(centreOf("Knob").x, 1280.0f - knob.x, 0.01f) << "children go with their control";
    EXPECT_EQ(centreOf("HPBar"), hp);
    change([](Settings& s) { s.leftHanded = false; });
    // Compared without a tolerance: rounding left behind by mirroring there and back would fail
    // here.
    EXPECT_EQ(centreOf("Joystick"), stick) << "and back exactly";
    EXPECT_EQ(centreOf("AttackButton"), fire);
}

TEST_F(GameShellTest, ControlSizeGrowsEachControlAwayFromItsCorner) {
    const glm::vec4 stick = rectOf("Joystick");
    change([](Settings& s) { s.controlSize = 1.5f; });
    const glm::vec4 big = rectOf("Joystick");
    // The width of 230 becomes 345. The centre's distance from the left edge grows by the same
    // factor, 190 to 285, so the control moves away from the corner as it grows.
    EXPECT_NEAR(big.z, 1.5f * stick.z, 0.01f);
    EXPECT_NEAR(big.x + 0.5f * big.z, 1.5f * (stick.x + 0.5f * stick.z), 0.01f);
    // The size reaches the children as well: the knob goes from 100 to 150 and the label's font
    // from 24 to 36.
    EXPECT_NEAR(rectOf("Knob").z, 150.0f, 0.01f);
    EXPECT_NEAR(engine->scene()->find("Label")->getComponent<Text>()->fontSize, 36.0f, 1e-4f);
    // Mirrored and grown: the size works about the right-hand corner now.
    change([](Settings& s) { s.leftHanded = true; });
    const glm::vec4 both = rectOf("Joystick");
    // The mirrored control's distance from the right edge must equal the unmirrored one's from the
    // left: a centre 285 from the left ends up at 995, and 1280 - 995 = 285.
    EXPECT_NEAR(1280.0f - (both.x + 0.5f * both.z), big.x + 0.5f * big.z, 0.01f);
}

TEST_F(GameShellTest, CameraSensitivityScalesTheScenesOwnSpeedAndANewSceneGetsItToo) {
    Light* sun = engine->scene()->find("Sun")->getComponent<Light>();
    change([](Settings& s) { s.cameraSensitivity = 2.0f; });
    // 0.8 * 2 = 1.6. The next change must give 0.8 * 0.5 = 0.4; scaling the last result instead
    // would give 1.6 * 0.5 = 0.8.
    EXPECT_FLOAT_EQ(sun->intensity, 1.6f);
    change([](Settings& s) { s.cameraSensitivity = 0.5f; });
    EXPECT_FLOAT_EQ(sun->intensity, 0.4f) << "worked out from the scene's value, not the last";

    std::string err;
    ASSERT_TRUE(engine->loadSceneFromText(kScene, "shell_test.json", err)) << err;
    engine->frame(1.0f / 60.0f);
    // The light is looked up again because sun points into the scene that was just replaced.
    EXPECT_FLOAT_EQ(engine->scene()->find("Sun")->getComponent<Light>()->intensity, 0.4f);
}

TEST_F(GameShellTest, TheVolumesReachTheirBusesAndThePauseSilencesTheDevice) {
    auto* audio = engine->module<audio::AudioDevice>();
    ASSERT_NE(audio, nullptr);
    // The two volumes differ, so that swapped buses would show.
    change([](Settings& s) {
        s.musicVolume = 0.3f;
        s.effectsVolume = 0.7f;
    });
    EXPECT_FLOAT_EQ(audio->busVolume(audio::AudioBus::Music), 0.3f);
    EXPECT_FLOAT_EQ(audio->busVolume(audio::AudioBus::Effects), 0.7f);
    shell->pause();
    EXPECT_TRUE(audio->paused());
    shell->resume();
    EXPECT_FALSE(audio->paused());
}

TEST_F(GameShellTest, TheConsoleFindsTheMenuAndChangesSettings) {
    std::ostringstream out;
    Console console(*engine, out);
    shell->addConsoleCommands(console);
    std::string err;
    ASSERT_TRUE(console.execute("menu", err)) << err;
    // rfind with position 0 matches only at the very start, which makes this a test for a prefix.
    EXPECT_EQ(out.str().rfind("menu closed\nitem PauseButton at ", 0), 0u) << out.str();
    // Empties the captured output, so that the searches further down can't match text from the
    // menu command.
    out.str({});
    ASSERT_TRUE(console.execute("settings leftHanded true", err)) << err;
    EXPECT_TRUE(shell->settings().leftHanded);
    EXPECT_FALSE(console.execute("settings musicVolume 2", err));
    EXPECT_NE(err.find("musicVolume takes a number from 0 to 1"), std::string::npos) << err;
    ASSERT_TRUE(console.execute("settings", err)) << err;
    EXPECT_NE(out.str().find("setting leftHanded = true\n"), std::string::npos) << out.str();
    shell->pause();
    EXPECT_FALSE(console.execute("seconds 1", err)) << "no game time would ever pass";
    EXPECT_NE(err.find("the game is paused"), std::string::npos) << err;
    // Counts frames and not game time, so unlike seconds it can finish while the game is paused.
    EXPECT_TRUE(console.execute("frames 3", err)) << err;
    ASSERT_TRUE(console.execute("help", err));
    EXPECT_NE(out.str().find("settings [NAME VALUE]"), std::string::npos) << "help lists them";
}

}  // namespace
}  // namespace sb::shell
