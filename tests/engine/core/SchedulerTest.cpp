// Delayed calls, repeating calls and routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <utility>

#include "Probe.h"

using namespace sbtest;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Scheduling : public ::testing::Test {
  protected:
    sb::Engine engine{testTypes()};
    sb::Scene& scene = engine.createEmptyScene("test");
    Probe& probe = scene.createObject("p").addComponent<Probe>();
    void SetUp() override { callLog().clear(); }
};

TEST_F(Scheduling, RequestMadeEveryFrameFiresTheFirstOnTime) {
    // A watch that asks again every frame must not postpone its call.
    int framesUntilFired = 0;
    for (int i = 0; i < 1000 && probe.fired == 0; ++i) {
        probe.invoke("Fire", 10.0f);
        engine.frame(kFrame);
        ++framesUntilFired;
    }
    EXPECT_EQ(framesUntilFired, 600);  // first asked at time 0, due 10 s (600 frames) later
    EXPECT_EQ(probe.fired, 1);
    engine.frame(kFrame);
    EXPECT_EQ(probe.fired, 2);  // the second request stands on its own
}

TEST_F(Scheduling, CancelDropsEveryRequestOfThatNameForThatComponentOnly) {
    Probe& other = scene.createObject("q").addComponent<Probe>();
    for (int i = 0; i < 3; ++i) {
        probe.invoke("Fire", 0.1f * (i + 1));
        other.invoke("Fire", 0.1f);
    }
    probe.invoke("Tick", 0.1f);
    EXPECT_TRUE(probe.isInvoking("Fire"));
    probe.cancelInvoke("Fire");
    EXPECT_FALSE(probe.isInvoking("Fire"));
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);
    EXPECT_EQ(probe.fired, 0);
    EXPECT_EQ(other.fired, 3);
    EXPECT_NE(std::find(callLog().begin(), callLog().end(), "probe:Tick"), callLog().end());
}

TEST_F(Scheduling, RepeatingCallCarriesLeftoverTime) {
    probe.invokeRepeating("Fire", 0.5f, 0.25f);
    for (int i = 0; i < 120; ++i) engine.frame(kFrame);  // 2 s: at 0.5, 0.75, ... 2.0
    EXPECT_EQ(probe.fired, 7);
    probe.cancelInvoke("Fire");
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);
    EXPECT_EQ(probe.fired, 7);
}

// 0.025 s is a frame and a half: each call comes in the first frame at or after its
// due time, and the next is due a period after the due time, not after the frame that
// ran it. Dropping the leftover would fire every second frame: 30 calls, not 40.
TEST_F(Scheduling, RepeatingCallWhosePeriodIsNotWholeFramesKeepsItsRate) {
    probe.invokeRepeating("Fire", 0.025f, 0.025f);
    std::vector<uint64_t> firedIn;
    for (int i = 0; i < 60; ++i) {
        const int before = probe.fired;
        engine.frame(kFrame);
        if (probe.fired != before) firedIn.push_back(engine.time().frameCount);
    }
    EXPECT_EQ(probe.fired, 40);
    // due 0.025, 0.05, 0.075, 0.1: frames 2 (0.033), 3 (0.05), 5 (0.083), 6 (0.1)
    ASSERT_GE(firedIn.size(), 4u);
    EXPECT_EQ(std::vector<uint64_t>(firedIn.begin(), firedIn.begin() + 4),
              (std::vector<uint64_t>{2, 3, 5, 6}));
}

TEST_F(Scheduling, CallAndTimedRemovalDueTogetherBothHappen) {
    // A physics step falls in the same frame: the removal still waits for the
    // frame's delayed calls.
    probe.invoke("Fire", 0.1f);
    scene.destroy(probe.gameObject(), 0.1f);
    for (int i = 0; i < 10; ++i) engine.frame(0.02f);
    EXPECT_EQ(std::count(callLog().begin(), callLog().end(), "probe:Fire"), 1);
    EXPECT_EQ(scene.find("p"), nullptr);
}

TEST_F(Scheduling, UnknownOperationIsLoggedNotScheduled) {
    probe.invoke("Nope", 0.0f);
    EXPECT_EQ(scene.scheduler().pendingCount(), 0u);
    auto errors = engine.log().take();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nope"), std::string::npos);
}

TEST_F(Scheduling, SceneLoadDropsPendingCalls) {
    probe.invoke("Fire", 0.5f);
    engine.createEmptyScene("next");
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);
    EXPECT_EQ(engine.scene()->scheduler().pendingCount(), 0u);
    EXPECT_EQ(std::count(callLog().begin(), callLog().end(), "probe:Fire"), 0);
}

// The scheduler driven directly. The operation index is only passed through to the fire
// callback, so it carries which of the names a call was asked under; a fired call is
// recorded as owner * 10 + name.
class Ordering : public Scheduling {
  protected:
    static constexpr const char* kNames[] = {"Fire", "Tick", "Ping"};
    std::vector<Probe*> owners;
    std::vector<int> fired;
    void SetUp() override {
        Scheduling::SetUp();
        owners.push_back(&probe);
        for (int i = 1; i < 4; ++i)
            owners.push_back(&scene.createObject("o" + std::to_string(i)).addComponent<Probe>());
    }
    // What a fired call does besides being recorded (owner * 10 + name).
    std::function<void(int)> onFire;
    void ask(int owner, int name, double due, float period = 0.0f) {
        scene.scheduler().schedule(*owners[static_cast<size_t>(owner)], name,
                                   scene.scheduler().nameId(kNames[name]), due, period);
    }
    void runAt(double now) {
        scene.scheduler().run(now, [this](sb::Component& c, int name) {
            const auto owner = std::find(owners.begin(), owners.end(), &c) - owners.begin();
            fired.push_back(static_cast<int>(owner) * 10 + name);
            if (onFire) onFire(fired.back());
        });
    }
};

// Calls due at the same instant fire in the order they were asked, whichever component or
// operation name asked them, and a queue asked out of order still fires by due time.
TEST_F(Ordering, SameInstantFiresInRequestOrderAcrossComponentsAndNames) {
    struct Ask {
        int owner;
        int name;
        double due;
    };
    const std::vector<Ask> asks = {
        {2, 0, 1.0}, {0, 0, 1.0}, {1, 1, 1.0}, {0, 1, 0.5}, {3, 0, 1.0}, {0, 0, 0.5},
        {2, 0, 0.5}, {1, 1, 1.0}, {0, 0, 2.0}, {3, 1, 0.5}, {0, 0, 1.0}, {2, 0, 0.25},
    };
    for (const Ask& a : asks) ask(a.owner, a.name, a.due);
    runAt(3.0);
    // By due time, then by the order asked: 0.25 (asked 11th), 0.5 (3rd, 5th, 6th, 9th),
    // 1.0 (0th, 1st, 2nd, 4th, 7th, 10th), 2.0 (8th).
    std::vector<int> expected;
    for (int i : {11, 3, 5, 6, 9, 0, 1, 2, 4, 7, 10, 8})
        expected.push_back(asks[static_cast<size_t>(i)].owner * 10 +
                           asks[static_cast<size_t>(i)].name);
    EXPECT_EQ(fired, expected);
}

// A call asked by a call that fires waits for the next run, even when it is already due:
// appended to the bucket being fired, in a bucket of its own, or the next turn of a repeating
// call whose period is shorter than the time since it was due. A run never loops on calls it
// asked itself.
TEST_F(Ordering, CallsAskedWhileFiringWaitForTheNextRun) {
    ask(0, 0, 1.0);
    ask(1, 0, 1.0);
    ask(3, 2, 0.1, 0.1f);
    onFire = [this](int call) {
        if (call != 0) return;
        ask(2, 1, 1.0);  // the bucket being fired
        ask(3, 1, 0.5);  // a new bucket, earlier than the one being fired
    };
    runAt(1.0);
    EXPECT_EQ(fired, (std::vector<int>{32, 0, 10}));
    onFire = nullptr;
    runAt(1.0);
    // By due time: the repeat (0.2), then 0.5, then 1.0.
    EXPECT_EQ(fired, (std::vector<int>{32, 0, 10, 32, 31, 21}));
    EXPECT_EQ(scene.scheduler().pendingCount(), 1u) << "the repeating call goes on";
}

// Requests, cancels and runs at random against a plain list of what is pending: the first
// due, then the first asked, fires first; a cancel drops exactly its owner's name.
TEST_F(Ordering, RandomRequestsFireAsAPlainSortedListSays) {
    struct Pending {
        double due;
        int owner;
        int name;
    };
    std::mt19937 random(21);
    std::vector<Pending> model;  // in the order asked
    std::vector<int> expected;
    double now = 0.0;
    for (int step = 0; step < 4000; ++step) {
        const int what = static_cast<int>(random() % 20);
        const int owner = static_cast<int>(random() % owners.size());
        const int name = static_cast<int>(random() % 3);
        if (what < 14) {
            // Coarse due times, so many come due together; mostly in order, some not.
            const double due = now + 0.1 * static_cast<double>(random() % 12);
            ask(owner, name, due);
            model.push_back({due, owner, name});
        } else if (what < 16) {
            owners[static_cast<size_t>(owner)]->cancelInvoke(kNames[name]);
            std::erase_if(model,
                          [&](const Pending& p) { return p.owner == owner && p.name == name; });
        } else if (what < 17) {
            owners[static_cast<size_t>(owner)]->cancelAllInvokes();
            std::erase_if(model, [&](const Pending& p) { return p.owner == owner; });
        } else {
            now += 0.1 * static_cast<double>(random() % 4);
            std::stable_sort(model.begin(), model.end(),
                             [](const Pending& a, const Pending& b) { return a.due < b.due; });
            auto due = std::find_if(model.begin(), model.end(), [&](const Pending& p) {
                return p.due > now + sb::kTimeEpsilon;
            });
            for (auto it = model.begin(); it != due; ++it)
                expected.push_back(it->owner * 10 + it->name);
            model.erase(model.begin(), due);
            runAt(now);
            ASSERT_EQ(fired, expected) << "at step " << step;
            ASSERT_EQ(scene.scheduler().pendingCount(), model.size());
        }
    }
    EXPECT_GT(expected.size(), 1000u);
}

sb::Routine waitThenFire(Probe& p, float seconds) {
    p.record("routine step 1");
    co_await sb::WaitSeconds{seconds};
    p.Fire();
}

sb::Routine everyFrame(Probe&, int* steps) {
    for (;;) {
        ++*steps;
        co_await sb::NextFrame{};
    }
}

TEST_F(Scheduling, RoutineRunsFirstStepAtOnceThenWaitsGameTime) {
    probe.startRoutine("wait", waitThenFire(probe, 1.0f));
    EXPECT_EQ(callLog().back(), "probe:routine step 1");
    int frames = 0;
    while (probe.fired == 0 && frames < 200) {
        engine.frame(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 60);
}

TEST_F(Scheduling, RoutinesStopByNameOrAllAndDieWithTheirComponent) {
    int a = 0, b = 0;
    probe.startRoutine("a", everyFrame(probe, &a));
    probe.startRoutine("b", everyFrame(probe, &b));
    engine.frame(kFrame);
    probe.stopRoutine("a");
    engine.frame(kFrame);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    probe.stopAllRoutines();
    engine.frame(kFrame);
    EXPECT_EQ(b, 3);
    probe.startRoutine("b", everyFrame(probe, &b));
    scene.destroy(probe.gameObject());
    engine.frame(kFrame);
    EXPECT_EQ(scene.routines().count(), 0u);
}

}  // namespace
