// Delayed calls, repeating calls and routines.
#include <gtest/gtest.h>

#include <algorithm>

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
