/*
 * Runs AnimationController components inside a real Engine, with controllers served from memory. A
 * test loads a scene whose Hero carries the controller named by the test, sets parameters, then
 * steps frames of 0.1 s. Tracks write to Hero's descendants and events call operations on its
 * Recorder, where the tests read the results. Problems show up either as the error text of a
 * refused load or in the engine's log. The last test uses the loader that installAnim registers
 * instead of the in-memory one.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimatorLoader.h"
#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/OperationBinding.h"

namespace sb {
namespace {

// A parameter is identified by its name and its kind together: the tests below also ask for "Run"
// as a trigger and are refused.
constexpr AnimParameter kRun{"Run", anim::ParameterKind::Bool};
constexpr AnimParameter kDie{"Die", anim::ParameterKind::Trigger};

// Records the operations animation events call on it.
class Recorder : public Component {
    SB_COMPONENT(Recorder)
  public:
    // Kept in call order, so the tests can check the sequence of events as well as their number.
    std::vector<std::string> calls;

  private:
    // The number comes from the "int" entry of the event, which is how the test tells one foot
    // from the other.
    void FootStep(int foot) { calls.push_back("FootStep " + std::to_string(foot)); }
    void DieStart() { calls.push_back("DieStart"); }
    void DieEnd() { calls.push_back("DieEnd"); }
};

void Recorder::describe(TypeBuilder<Recorder>& t) {
    // Events find these private methods by the registered strings, so the strings must agree with
    // the "operation" entries in kControllers.
    t.operation("FootStep", &Recorder::FootStep)
        .operation("DieStart", &Recorder::DieStart)
        .operation("DieEnd", &Recorder::DieEnd);
}

// Stands in for an interface image: a colour and a fill fraction.
class Swatch : public Component {
    SB_COMPONENT(Swatch)
  public:
    Color color{1.0f};
    float fillAmount = 1.0f;
};

void Swatch::describe(TypeBuilder<Swatch>& t) {
    // The scene text sets "color" through its registered name. The first test then finds the
    // "alpha" channel in the colour's alpha and the "fill" channel in fillAmount.
    t.field("color", &Swatch::color).field("fillAmount", &Swatch::fillAmount);
}

// "hero" is the working controller. "ghost" has a track whose path leads to no object, "unglowing"
// names an existing object but a channel nothing there can take, and "caller" has an event with no
// matching operation. The keys are what a scene asks for, while error messages use the "name"
// inside the JSON, such as 'Ghost'.
const std::map<std::string, std::string> kControllers = {
    {"hero", R"({
  "name": "Hero",
  "parameters": [{"name": "Run", "type": "bool"}, {"name": "Die", "type": "trigger"}],
  "clips": [
    {"name": "Walk", "length": 1.0, "loop": true,
     "tracks": [
       {"path": "Body/Hip", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 2, 0]]},
       {"path": "Panel", "property": "float", "channel": "alpha", "keys": [[0, 1], [1, 0]]},
       {"path": "Panel", "property": "float", "channel": "fill", "keys": [[0, 0], [1, 1]]},
       {"path": "Flash", "property": "float", "channel": "active", "interpolation": "step",
        "keys": [[0, 0], [0.45, 1]]}],
     "events": [{"time": 0.25, "operation": "FootStep", "int": 1},
                {"time": 0.75, "operation": "FootStep", "int": 2}]}
  ],
  "entry": "Idle",
  "anyStateTransitions": [{"to": "Die", "conditions": [{"parameter": "Die"}]}],
  "states": [
    {"name": "Idle", "transitions": [{"to": "Walk", "conditions": [{"parameter": "Run", "equals": true}]}]},
    {"name": "Walk", "clip": "Walk"},
    {"name": "Die", "clip": {"length": 1.0, "events": [{"time": 0.0, "operation": "DieStart"},
                                                       {"time": 1.0, "operation": "DieEnd"}]}}
  ]})"},
    {"ghost", R"({
  "name": "Ghost",
  "clips": [{"name": "Float", "length": 1.0, "loop": true,
             "tracks": [{"path": "Nowhere/Bone", "property": "scale", "keys": [[0, 2, 2, 2]]},
                        {"path": "", "property": "float", "channel": "glow", "keys": [[0, 1]]}],
             "events": [{"time": 0.5, "operation": "Nobody"}]}],
  "states": [{"name": "Float", "clip": "Float"}]})"},
    {"unglowing", R"({
  "name": "Unglowing",
  "clips": [{"name": "Float", "length": 1.0,
             "tracks": [{"path": "Body", "property": "float", "channel": "glow", "keys": [[0, 1]]}]}],
  "states": [{"name": "Float", "clip": "Float"}]})"},
    {"caller", R"({
  "name": "Caller",
  "clips": [{"name": "Float", "length": 1.0, "loop": true,
             "events": [{"time": 0.5, "operation": "Nobody"}]}],
  "states": [{"name": "Float", "clip": "Float"}]})"},
};

class AnimationControllerTest : public ::testing::Test {
  protected:
    AnimationControllerTest() : engine(types()) {
        // Controllers from memory, the way installAnim serves them from scenes/anim/.
        engine.assets().addKind("animator", [](const std::string& name, std::string& err) {
            // An empty pointer of the type the loader hands back. Each return statement of the
            // lambda must have this same type for its return type to be deduced.
            std::shared_ptr<void> none;
            auto it = kControllers.find(name);
            if (it == kControllers.end()) {
                err = "no controller " + name;
                return none;
            }
            auto asset = std::make_shared<AnimatorControllerAsset>();
            // The parser fills in err itself, so a controller that doesn't parse only needs the
            // empty pointer returned.
            asset->controller = anim::parseAnimatorController(it->second, name + ".json", err);
            return asset->controller ? std::shared_ptr<void>(asset) : none;
        });
    }
    static TypeRegistry& types() {
        // Built on the first call and kept until the program ends, so the engines of successive
        // tests are all created from one registry.
        static TypeRegistry t = [] {
            TypeRegistry r;
            registerAnimTypes(r);
            r.add<Recorder>();
            r.add<Swatch>();
            return r;
        }();
        return t;
    }
    // The object names must fit the track paths of the "hero" controller: Body/Hip, Panel and
    // Flash below Hero. Panel starts with alpha 0.5 so that a test can tell scaling the authored
    // alpha from overwriting it.
    static std::string heroScene(const char* controller) {
        return std::string(R"({"objects": [
          {"name": "Hero", "components": [{"type": "AnimationController", "controller": ")") +
               controller + R"("}, {"type": "Recorder"}],
           "children": [{"name": "Body", "children": [{"name": "Hip"}]},
                        {"name": "Panel", "components": [{"type": "Swatch", "color": [1, 1, 1, 0.5]}]},
                        {"name": "Flash"}]}]})";
    }
    GameObject& load(const char* controller) {
        std::string err;
        // ASSERT_TRUE can't be used here because it returns without a value and this function has
        // to return a reference.
        EXPECT_TRUE(engine.loadSceneFromText(heroScene(controller), "scenes/Test.json", err))
            << err;
        return *engine.scene()->findPath("Hero");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.1f);
    }
    Engine engine;
};

TEST_F(AnimationControllerTest, TracksDriveDescendantsAndEventsReachOperationsByName) {
    GameObject& hero = load("hero");
    auto& anim = *hero.getComponent<AnimationController>();
    auto& calls = hero.getComponent<Recorder>()->calls;
    // Set before the first frame, so that frame already takes the transition from Idle to Walk and
    // the times below hold.
    anim.setBool(kRun, true);

    frames(6);  // Walk is entered in the first frame, so it is now 0.5 s in
    EXPECT_EQ(anim.currentState(), "Walk");
    const glm::vec3 hip = engine.scene()->findPath("Hero/Body/Hip")->transform().localPosition();
    // The hip rises from 0 to 2 over one second, so at 0.5 s it is at 1.
    EXPECT_NEAR(hip.y, 1.0f, 1e-4f);
    const Swatch& panel = *engine.scene()->findPath("Hero/Panel")->getComponent<Swatch>();
    EXPECT_NEAR(panel.color.a, 0.5f * 0.5f, 1e-4f);  // the authored alpha, faded by half
    EXPECT_FLOAT_EQ(panel.color.r, 1.0f);
    EXPECT_NEAR(panel.fillAmount, 0.5f, 1e-4f);
    // The step key at 0.45 has been reached. Keeping it a little before 0.5 means rounding in the
    // summed frame times can't decide the result.
    EXPECT_TRUE(engine.scene()->findPath("Hero/Flash")->activeSelf());
    // Only the event at 0.25 has been passed so far; the one at 0.75 is still ahead.
    EXPECT_EQ(calls, std::vector<std::string>{"FootStep 1"});

    frames(5);  // to 1.0 s: wraps and steps with the other foot
    EXPECT_EQ(calls, (std::vector<std::string>{"FootStep 1", "FootStep 2"}));
    EXPECT_FALSE(engine.scene()->findPath("Hero/Flash")->activeSelf());  // the loop went round
    // An empty log shows that each track found its target and each event its operation along the
    // way.
    EXPECT_TRUE(engine.log().take().empty());
}

TEST_F(AnimationControllerTest, TriggerSetEveryFrameHoldsItsStateAndTracklessEventsFire) {
    GameObject& hero = load("hero");
    auto& anim = *hero.getComponent<AnimationController>();
    auto& calls = hero.getComponent<Recorder>()->calls;
    // 25 frames make about 2.5 s, well past the 1 s Die clip, so a restart by the repeated trigger
    // would show up as a second DieStart.
    for (int i = 0; i < 25; ++i) {
        anim.setTrigger(kDie);
        engine.frame(0.1f);
        EXPECT_EQ(anim.currentState(), "Die");
    }
    // Entered once, played to its end once: no restart from the repeated trigger.
    EXPECT_EQ(calls, (std::vector<std::string>{"DieStart", "DieEnd"}));
    // State time goes on counting after a clip that doesn't loop has ended. It would stay below 2
    // s if the state had been entered again partway.
    EXPECT_GT(anim.runtime()->stateTime(), 2.0);
}

// What game code sets is checked before play: checkDrives names the controller and the first
// parameter it lacks (misspelled, or of another kind). Names from outside the code (the
// console, scene data) are refused with the same words.
TEST_F(AnimationControllerTest, UnknownParametersAreRefusedNamingObjectControllerAndParameter) {
    GameObject& hero = load("hero");
    auto& anim = *hero.getComponent<AnimationController>();
    struct Case {
        AnimParameter use;
        const char* expected;  // empty: the controller has it
    };
    // "Run" and "Die" both exist in the controller, so the last two cases fail on the kind alone.
    const Case cases[] = {
        {kRun, ""},
        {kDie, ""},
        {{"Runn", anim::ParameterKind::Bool}, "no bool parameter 'Runn'"},
        {{"Run", anim::ParameterKind::Trigger}, "no trigger parameter 'Run'"},
        {{"Die", anim::ParameterKind::Float}, "no float parameter 'Die'"},
    };
    for (const Case& c : cases) {
        std::string err;
        // kRun comes first and is valid, so the check has to get past it and report the second
        // entry.
        const bool ok = anim.checkDrives({kRun, c.use}, err);
        EXPECT_EQ(ok, *c.expected == 0) << c.use.name;
        if (*c.expected == 0) continue;
        // The message has to name the component and the object as well as the parameter.
        EXPECT_NE(err.find("AnimationController on 'Hero': controller '"), std::string::npos)
            << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    }

    std::string err;
    EXPECT_TRUE(anim.trySetTrigger("Die", err)) << err;
    EXPECT_FALSE(anim.trySetTrigger("Run", err));
    EXPECT_NE(err.find("no trigger parameter 'Run'"), std::string::npos) << err;
    // Emptied so that the next check reads only what the operation reports.
    err.clear();
    // The result is discarded on purpose, as the test looks only at the error text. The operation
    // is found by its name and gets "Dye" as its argument.
    static_cast<void>(invokeOnObject(hero, "SetTrigger", "Dye", err));
    EXPECT_NE(err.find("no trigger parameter 'Dye'"), std::string::npos)
        << "the operation SetTrigger, as the console and scene data call it, reports it: " << err;
}

// A parameter set that no check vouched for is a broken contract: logged once, naming the
// object and the parameter, and stopping the builds with asserts.
TEST_F(AnimationControllerTest, SettingAParameterTheControllerLacksIsABrokenContract) {
    GameObject& hero = load("hero");
    auto& anim = *hero.getComponent<AnimationController>();
    const AnimParameter misspelled{"Runn", anim::ParameterKind::Bool};
    // With asserts on, the first wrong call ends the process, so it has to run in a death test.
    // The "threadsafe" style runs the test binary again for the child instead of carrying on from
    // a plain fork. The return keeps the logging half below from stopping the test process itself.
    if (SB_ASSERTS_ON) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH_IF_SUPPORTED(anim.setBool(misspelled, true), "contract broken");
        return;
    }
    // Three rounds with two different mistakes make six broken calls, yet only two messages are
    // expected, in the order in which the mistakes first happened.
    for (int i = 0; i < 3; ++i) {
        anim.setBool(misspelled, true);
        anim.setBool({"Run", anim::ParameterKind::Trigger}, true);  // a trigger set as a bool
        engine.frame(0.1f);
    }
    auto errors = engine.log().take();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'Hero'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'Runn'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'Run' is a trigger, set as a bool"), std::string::npos) << errors[1];
}

TEST_F(AnimationControllerTest, EventsThatReachNoOperationAreLoggedOnce) {
    // This controller has no tracks, so the scene loads without complaint and the missing
    // operation comes to light only while playing.
    load("caller");
    frames(12);  // passes the event twice
    const auto errors = engine.log().take();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Nobody'"), std::string::npos) << errors[0];
}

// A track whose object or channel is missing refuses the file at load, naming the
// file, the object, the component, the clip and the path or channel.
TEST_F(AnimationControllerTest, TracksWithNoTargetRefuseTheSceneAtLoad) {
    struct Case {
        const char* controller;
        const char* expected;
    };
    const Case cases[] = {
        {"ghost",
         "scenes/Test.json: object 'Hero', component 'AnimationController': controller 'Ghost', "
         "clip 'Float', track 0: no object at path 'Nowhere/Bone' for a scale track"},
        {"unglowing",
         "scenes/Test.json: object 'Hero', component 'AnimationController': controller "
         "'Unglowing', clip 'Float', track 0: channel 'glow' has nothing to drive on 'Body'"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(engine.loadSceneFromText(heroScene(c.controller), "scenes/Test.json", err));
        // The whole text is compared, so rewording the message means changing it here too. "ghost"
        // also has a second track on a "glow" channel, but only track 0 is reported.
        EXPECT_EQ(err, c.expected);
    }
}

TEST(AnimModule, ControllerFilesComeFromTheDataRootAndErrorsNameTheFile) {
    // Doesn't use the fixture, because that one registers its own "animator" loader and this test
    // needs the one from installAnim.
    TypeRegistry types;
    registerAnimTypes(types);
    Engine engine(types);
    installAnim(engine);
    std::string err;
    EXPECT_FALSE(engine.assets().get<AnimatorControllerAsset>("no_such_controller", err));
    // The loader builds the path from the asset's name, and the message has to show the full path
    // so that the missing file can be found.
    EXPECT_NE(err.find("scenes/anim/no_such_controller.json"), std::string::npos) << err;
    EXPECT_FALSE(engine.assets().get<AnimatorControllerAsset>("../secret", err));
    EXPECT_NE(err.find("'../secret'"), std::string::npos) << err;
}

}  // namespace
}  // namespace sb
