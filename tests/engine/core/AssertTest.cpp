// Broken engine contracts stop the program with the message and file:line, in
// the builds that have asserts on (Debug, sanitizers, fuzzing).
#include <gtest/gtest.h>

#include <cmath>

#include "Probe.h"
#include "engine/core/Assert.h"

using namespace sbtest;

namespace {

// Each death check runs its statement in a child process and matches what the child prints against
// a regular expression, so the test itself carries on afterwards. The threadsafe style starts the
// child by running the test binary again, so the setup ahead of a check is repeated there. Without
// asserts nothing would stop the child, hence the skip.
class Contracts : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!SB_ASSERTS_ON) GTEST_SKIP() << "asserts are compiled out of this build";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(Contracts, DereferencingANullOrRemovedRefStops) {
    sb::Ref<sb::GameObject> none;
    EXPECT_DEATH_IF_SUPPORTED(static_cast<void>(none->name()),
                              "Handle.h:[0-9]+: contract broken: .*gone");
    EXPECT_DEATH_IF_SUPPORTED(static_cast<void>((*none).name()), "contract broken");

    sb::Engine engine(testTypes());
    engine.createEmptyScene("s");
    sb::GameObject& o = engine.scene()->createObject("O", nullptr);
    sb::Ref<sb::GameObject> ref(&o);
    engine.scene()->destroy(o);
    // destroy() only asks for removal; the frame carries it out. Without it the Ref would still
    // find its object.
    engine.frame(1.0f / 60.0f);
    ASSERT_FALSE(ref);
    EXPECT_DEATH_IF_SUPPORTED(static_cast<void>(ref->name()), "contract broken");
}

TEST_F(Contracts, SchedulerRefusesTimesThatCanNeverComeDue) {
    sb::Engine engine(testTypes());
    engine.createEmptyScene("s");
    sb::GameObject& o = engine.scene()->createObject("O", nullptr);
    auto& probe = static_cast<Probe&>(engine.scene()->attachComponent(o, Probe::staticType()));
    sb::Scheduler& scheduler = engine.scene()->scheduler();
    const uint32_t name = scheduler.nameId("Fire");
    // NaN compares false with every number, so a plain "less than zero" test would let it through.
    EXPECT_DEATH_IF_SUPPORTED(scheduler.schedule(probe, 0, name, std::nan(""), 0.0),
                              "Scheduler.cpp:[0-9]+: contract broken: .*finite");
    // The first time is valid here, so only the negative last argument can be refused.
    EXPECT_DEATH_IF_SUPPORTED(scheduler.schedule(probe, 0, name, 1.0, -1.0), "contract broken");
}

TEST_F(Contracts, SceneSpawnsOnlyTemplates) {
    sb::Engine engine(testTypes());
    engine.createEmptyScene("s");
    sb::GameObject& live = engine.scene()->createObject("Live", nullptr);
    EXPECT_DEATH_IF_SUPPORTED(engine.scene()->spawn(live, {0, 0, 0}, {1, 0, 0, 0}),
                              "Scene.cpp:[0-9]+: contract broken: .*template");
}

}  // namespace
