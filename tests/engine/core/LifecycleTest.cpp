// The engine's order of calls, removal and activation, as the game relies on them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "Probe.h"

using namespace sbtest;

namespace {

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override { callLog().clear(); }
    sb::Engine engine{testTypes()};
    sb::Scene& scene = engine.createEmptyScene("test");
    Probe& probeOn(const std::string& name) {
        auto& o = scene.createObject(name);
        auto& p = o.addComponent<Probe>();
        p.label = name;
        return p;
    }
    std::vector<std::string> callsOf(const std::string& label) {
        std::vector<std::string> out;
        for (auto& c : callLog())
            if (c.rfind(label + ":", 0) == 0) out.push_back(c.substr(label.size() + 1));
        return out;
    }
};

TEST_F(Lifecycle, CallsComeInTheDocumentedOrder) {
    Probe& p = probeOn("a");
    p.label = "a";
    p.invoke("Fire", 0.0f);
    engine.frame(0.02f);  // exactly one physics step
    // creation happened inside addComponent, before the label was set
    EXPECT_EQ(callsOf("a"),
              (std::vector<std::string>{"start", "physics", "update", "Fire", "late"}));
    EXPECT_EQ(callLog().front(), "probe:create");
}

// Its frame hooks all come from Probe.
class InheritedProbe : public Probe {
    SB_COMPONENT(InheritedProbe)
};
void InheritedProbe::describe(sb::TypeBuilder<InheritedProbe>&) {
}

// No frame hooks at all.
class Quiet : public sb::Component {
    SB_COMPONENT(Quiet)
};
void Quiet::describe(sb::TypeBuilder<Quiet>&) {
}

TEST_F(Lifecycle, HooksInheritedFromABaseRunInCreationOrderAmongTheOthers) {
    probeOn("a");
    scene.createObject("quiet").addComponent<Quiet>();
    auto& inherited = scene.createObject("b").addComponent<InheritedProbe>();
    inherited.label = "b";
    probeOn("c");
    engine.frame(0.02f);  // exactly one physics step
    std::vector<std::string> frameCalls;
    for (const std::string& call : callLog()) {
        if (call.find("physics") != std::string::npos || call.find("update") != std::string::npos ||
            call.find("late") != std::string::npos) {
            frameCalls.push_back(call);
        }
    }
    EXPECT_EQ(frameCalls,
              (std::vector<std::string>{"a:physics", "b:physics", "c:physics", "a:update",
                                        "b:update", "c:update", "a:late", "b:late", "c:late"}));
}

TEST_F(Lifecycle, FivePhysicsStepsInSixFramesOfSixtieth) {
    probeOn("a");
    for (int i = 0; i < 6; ++i) engine.frame(1.0f / 60.0f);
    auto calls = callsOf("a");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "physics"), 5);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "update"), 6);
}

TEST_F(Lifecycle, ObjectSpawnedMidFrameStartsBeforeItsFirstUpdate) {
    auto& tmpl = scene.createDetachedObject("Shot", nullptr, true);
    scene.attachComponent(tmpl, Probe::staticType());
    static_cast<Probe&>(*tmpl.components()[0]).label = "shot";
    scene.addTemplate(tmpl);
    Probe& spawner = probeOn("spawner");
    spawner.spawnOnUpdate = scene.templateNamed("Shot");
    engine.frame(1.0f / 60.0f);
    // created inside the spawn, no update in the frame it was made
    EXPECT_EQ(callsOf("shot"), (std::vector<std::string>{"create", "enable"}));
    callLog().clear();
    engine.frame(1.0f / 60.0f);
    auto calls = callsOf("shot");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "start");
    EXPECT_LT(std::find(calls.begin(), calls.end(), "start"),
              std::find(calls.begin(), calls.end(), "update"));
}

TEST_F(Lifecycle, RemovalTakesEffectAfterTheHandlerThatAskedForIt) {
    Probe& killer = probeOn("killer");
    probeOn("victim");
    sb::Ref<sb::GameObject> victim(scene.find("victim"));
    killer.destroyOnUpdate = victim;
    engine.frame(1.0f / 60.0f);
    auto calls = callsOf("killer");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "after destroy, target still here: yes"),
              calls.end());
    // the victim still got its update and late update in that frame, then went
    auto v = callsOf("victim");
    EXPECT_EQ(v.back(), "destroy");
    EXPECT_NE(std::find(v.begin(), v.end(), "update"), v.end());
    EXPECT_FALSE(victim);
    EXPECT_EQ(scene.find("victim"), nullptr);
}

TEST_F(Lifecycle, RemovalTakesChildrenPendingCallsAndRoutines) {
    Probe& parent = probeOn("parent");
    auto& child = scene.createObject("child", &parent.gameObject());
    Probe& c = child.addComponent<Probe>();
    c.label = "child";
    c.invoke("Fire", 0.5f);
    c.startRoutine("wait", [](Probe& self) -> sb::Routine {
        co_await sb::WaitSeconds{0.1f};
        self.Fire();
    }(c));
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(scene.scheduler().pendingCount(), 1u);
    EXPECT_EQ(scene.routines().count(), 1u);
    scene.destroy(parent.gameObject(), 0.05f);
    for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_EQ(scene.find("child"), nullptr);
    EXPECT_EQ(scene.scheduler().pendingCount(), 0u);
    EXPECT_EQ(scene.routines().count(), 0u);
    auto calls = callsOf("child");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Fire"), 0);
}

TEST_F(Lifecycle, SwitchedOffObjectIsNotFoundAndGetsNoUpdates) {
    Probe& p = probeOn("Joystick");
    engine.frame(1.0f / 60.0f);
    p.gameObject().setActive(false);
    EXPECT_EQ(scene.find("Joystick"), nullptr);
    callLog().clear();
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(callsOf("Joystick").empty());
    p.gameObject().setActive(true);
    EXPECT_EQ(scene.find("Joystick"), &p.gameObject());
    EXPECT_EQ(callsOf("Joystick"), (std::vector<std::string>{"enable"}));
}

// find() remembers its answers between changes: each step below changes which object of a
// name is the first active one, and find must follow it at once, asked again and again.
TEST_F(Lifecycle, FindFollowsEveryChangeOfWhichObjectIsFirst) {
    sb::GameObject& first = scene.createObject("Box");
    sb::GameObject& holder = scene.createObject("Holder");
    sb::GameObject& second = scene.createObject("Box", &holder);
    sb::GameObject* made = nullptr;
    sb::GameObject* shelf = nullptr;
    const struct {
        const char* step;
        std::function<void()> change;
        std::function<sb::GameObject*()> box;
    } steps[] = {
        {"as made", [] {}, [&] { return &first; }},
        {"first switched off", [&] { first.setActive(false); }, [&] { return &second; }},
        {"its parent switched off", [&] { holder.setActive(false); }, [] { return nullptr; }},
        {"both back",
         [&] {
             first.setActive(true);
             holder.setActive(true);
         },
         [&] { return &first; }},
        {"first renamed", [&] { first.setName("Crate"); }, [&] { return &second; }},
        {"second removed",
         [&] {
             scene.destroy(second);
             engine.frame(0.0f);
         },
         [] { return nullptr; }},
        {"a new one", [&] { made = &scene.createObject("Box"); }, [&] { return made; }},
        {"renamed back", [&] { first.setName("Box"); }, [&] { return &first; }},
        {"the others renamed away, one under a new holder",
         [&] {
             first.setName("Crate");
             made->setName("Bin");
             shelf = &scene.createObject("Shelf");
             made = &scene.createObject("Box", shelf);
         },
         [&] { return made; }},
        // Goes with its holder, never asked for by its own name.
        {"its holder removed",
         [&] {
             scene.destroy(*shelf);
             engine.frame(0.0f);
         },
         [] { return nullptr; }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.change();
        EXPECT_EQ(scene.find("Box"), s.box());
        EXPECT_EQ(scene.find("Box"), s.box());  // the remembered answer
    }
}

TEST_F(Lifecycle, SwitchedOffComponentGetsNoUpdatesAndStartsWhenSwitchedOn) {
    Probe& p = probeOn("a");
    p.setEnabled(false);
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(callsOf("a"), (std::vector<std::string>{"disable"}));
    p.setEnabled(true);
    engine.frame(1.0f / 60.0f);
    auto calls = callsOf("a");
    EXPECT_EQ(calls[1], "enable");
    EXPECT_EQ(calls[2], "start");
}

// Contacts reach only the components that are switched on, on objects that are active,
// whether the physics world or the console raised them; each probe is tried alone.
TEST_F(Lifecycle, ContactsReachOnlySwitchedOnComponentsOnActiveObjects) {
    struct Case {
        const char* name;
        bool componentOn;
        bool objectActive;
        int contacts;
    };
    const Case cases[] = {
        {"on", true, true, 2},
        {"switched off", false, true, 0},
        {"object inactive", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe& p = probeOn(c.name);
        engine.frame(1.0f / 60.0f);
        p.setEnabled(c.componentOn);
        p.gameObject().setActive(c.objectActive);
        scene.deliverContact(p.gameObject(), sb::Contact{nullptr, "WALL", -1, {}});
        scene.queueContact(p.gameObject(), "WALL");
        engine.frame(1.0f / 60.0f);
        EXPECT_EQ(p.contacts, c.contacts);
    }
}

TEST_F(Lifecycle, ChildOfSwitchedOffParentIsInactive) {
    Probe& parent = probeOn("parent");
    auto& child = scene.createObject("child", &parent.gameObject());
    parent.gameObject().setActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(scene.find("child"), nullptr);
}

}  // namespace

TEST_F(Lifecycle, FrameInputHookRunsFirstAndItsTouchesAreHandledInTheSameFrame) {
    probeOn("a");
    std::vector<float> hookDt;
    engine.setFrameInput([&](sb::Engine& e) {
        callLog().push_back("hook");
        hookDt.push_back(e.time().deltaTime);
        e.input().queue({sb::TouchEvent::Kind::Down, 7, {10.0f, 20.0f}, {}});
    });
    engine.frame(0.02f);
    const auto hook = std::find(callLog().begin(), callLog().end(), "hook");
    const auto start = std::find(callLog().begin(), callLog().end(), "a:start");
    EXPECT_LT(hook, start) << "the hook runs before every phase of the scene";
    ASSERT_EQ(engine.input().touches().size(), 1u);
    EXPECT_EQ(engine.input().touches()[0].fingerId, 7);

    // A scene change keeps the hook: it is the engine's, not the scene's.
    engine.createEmptyScene("next");
    engine.frame(0.05f);
    EXPECT_EQ(hookDt, (std::vector<float>{0.02f, 0.05f}));

    engine.setFrameInput({});
    engine.frame(0.02f);
    EXPECT_EQ(hookDt.size(), 2u);
}

namespace {

// Stands for an engine module's per-scene system: records the points where the
// scene calls it, and removes `victim` during the physics step.
class PhaseRecorder : public sb::SceneService {
  public:
    explicit PhaseRecorder(sb::Engine& e) : engine_(e) {}
    sb::Ref<sb::GameObject> victim;
    void onInput() override {
        callLog().push_back("input, touches " + std::to_string(engine_.input().touches().size()));
    }
    void onPhysicsStep(float) override {
        callLog().push_back("world steps");
        if (auto* o = victim.get()) engine_.scene()->destroy(*o);
    }
    void onLateUpdate() override { callLog().push_back("modules' late work"); }
    void onObjectRemoved(sb::GameObject& o) override { callLog().push_back("removed " + o.name()); }

  private:
    sb::Engine& engine_;
};

}  // namespace

// One frame with something in each of the ten phases Engine.h lists, in that order.
TEST(LifecycleOfAFrame, AllTenPhasesComeInTheDocumentedOrder) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("sb_phases_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "Next.json")
        << R"({"objects": [{"name": "n", "components": [{"type": "Probe", "label": "next"}]}]})";
    sb::EngineConfig config;
    config.dataRoot = root.string();
    sb::Engine engine(testTypes(), config);
    sb::Scene& scene = engine.createEmptyScene("first");
    auto recorder = std::make_unique<PhaseRecorder>(engine);
    PhaseRecorder& phases = *recorder;
    scene.addService(std::move(recorder));
    Probe& a = scene.createObject("a").addComponent<Probe>();
    a.label = "a";
    phases.victim = &scene.createObject("victim");
    scene.destroy(scene.createObject("doomed"), 0.01f);
    a.invoke("Fire", 0.01f);
    a.startRoutine("wait", [](Probe& self) -> sb::Routine {
        co_await sb::WaitSeconds{0.01f};
        self.record("routine");
    }(a));
    engine.setFrameInput([](sb::Engine& e) {
        callLog().push_back(e.time().frameCount == 1 ? "clocks, then hook" : "hook first");
        e.input().queue({sb::TouchEvent::Kind::Down, 7, {10.0f, 20.0f}, {}});
    });
    scene.queueContact(a.gameObject(), "WALL");
    engine.loadScene("Next");
    callLog().clear();

    engine.frame(0.02f);  // one physics step

    std::vector<std::string> calls;
    for (const std::string& c : callLog()) {
        calls.push_back(c);
        if (c == "next:create") break;  // the new scene: what follows is its own
    }
    const std::vector<std::string> expected = {
        "clocks, then hook",   // 1
        "a:start",             // 2
        "input, touches 1",    // 3
        "a:physics",           // 4: start point (nothing new), step,
        "world steps",         //    world, contacts,
        "a:contact WALL",      //
        "removed victim",      //    removals asked for in the step
        "a:update",            // 5
        "a:routine",           // 6
        "a:Fire",              // 7
        "a:late",              // 8
        "modules' late work",  //
        "removed doomed",      // 9
        "a:disable",           // 10: the old scene goes,
        "a:destroy",           //
        "next:create"};        //     the new one comes
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(engine.scene()->name(), "Next");
    fs::remove_all(root);
}

// In a frame with no physics step, a queued contact still comes before the frame update,
// and what its handler removes is gone before that update, as after a step.
TEST_F(Lifecycle, AQueuedContactInAFrameWithoutAStepRemovesBeforeTheUpdate) {
    Probe& a = probeOn("a");
    a.destroySelfOnContact = true;
    probeOn("b");
    scene.queueContact(a.gameObject(), "BULLET");
    engine.frame(0.01f);  // less than a physics step
    EXPECT_EQ(callsOf("a"),
              (std::vector<std::string>{"start", "contact BULLET", "disable", "destroy"}));
    const auto calls = callsOf("b");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "physics"), 0);
    EXPECT_EQ(scene.find("a"), nullptr);
}
