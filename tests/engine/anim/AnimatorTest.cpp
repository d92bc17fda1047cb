/*
 * Drives an Animator through a small character controller, written as JSON in the test, and checks
 * which state it is in, how far its clip has run and which events and track samples each update
 * hands back. The fixture parses the controller into a fresh Animator for each test, and its step
 * helper advances one frame and adds that frame's events to a running tally. Tests therefore set
 * parameters first, step, then read the state, since a parameter change takes effect only at the
 * next update. The last test uses its own two-state controller to probe the limits of transition
 * conditions.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorLoader.h"

namespace sb::anim {
namespace {

// A character-like controller: Idle and Run loop, Hurt plays once and leaves by exit time, Die is
// reached from any state and holds its last frame.
const char* kCharacter = R"({
  "parameters": [
    {"name": "Run", "type": "bool"},
    {"name": "Blend", "type": "float", "default": 1.0},
    {"name": "Combo", "type": "int"},
    {"name": "Hit", "type": "trigger"},
    {"name": "Jump", "type": "trigger"},
    {"name": "Die", "type": "trigger"},
    {"name": "Respawn", "type": "trigger"}
  ],
  "clips": [
    {"name": "Idle", "length": 1.0, "loop": true,
     "events": [{"time": 0.0, "operation": "IdleStart"}, {"time": 0.5, "operation": "Breathe"}]},
    {"name": "Run", "length": 1.0, "loop": true,
     "tracks": [{"path": "Body/Hip", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 2, 0]]}],
     "events": [{"time": 0.0, "operation": "FootStep", "int": 0},
                {"time": 0.5, "operation": "FootStep", "int": 1}]}
  ],
  "entry": "Idle",
  "anyStateTransitions": [
    {"to": "Die", "conditions": [{"parameter": "Die"}]},
    {"to": "Hurt", "conditions": [{"parameter": "Hit"}], "canTransitionToSelf": true}
  ],
  "states": [
    {"name": "Idle", "clip": "Idle",
     "transitions": [{"to": "Run", "conditions": [{"parameter": "Run", "equals": true}]}]},
    {"name": "Run", "clip": "Run", "speed": 2.0,
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "Run", "equals": false}]},
                     {"to": "Jump", "conditions": [{"parameter": "Jump"}]}]},
    {"name": "Jump"},
    {"name": "Hurt", "clip": {"length": 1.0,
       "events": [{"time": 0.0, "operation": "Flinch"}]},
     "transitions": [{"to": "Idle", "exitTime": 0.75}]},
    {"name": "Die", "clip": {"length": 2.0,
       "tracks": [{"path": "", "property": "float", "channel": "_Alpha",
                   "keys": [[0, 1], [2, 0]]}],
       "events": [{"time": 0.0, "operation": "DieStart"}, {"time": 2.0, "operation": "DieEnd"}]},
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "Respawn"}]}]}
  ]
})";

// A parse failure is recorded with the parser's message, but the null controller is still
// returned: the ASSERT macros return without a value, so they can't be used in a function that
// returns one.
std::shared_ptr<const AnimatorController> parseOrFail(const char* text) {
    std::string error;
    auto controller = parseAnimatorController(text, "test.json", error);
    EXPECT_TRUE(controller) << error;
    return controller;
}

class AnimatorTest : public ::testing::Test {
  protected:
    // Advances one frame and tallies the events it fired by operation name.
    void step(float dt) {
        animator.update(dt, out);
        // The counts are right only because out.events holds just the events of the latest update;
        // a list that grew from frame to frame would count old events again. Reading an operation
        // that has not fired gives 0, as the map's operator[] creates the entry.
        for (const AnimationEvent* e : out.events) ++fired[e->operation];
    }

    Animator animator{parseOrFail(kCharacter)};
    AnimatorOutput out;
    std::map<std::string, int> fired;
};

// Die's any-state transition lacks canTransitionToSelf, so once in Die the trigger set anew each
// frame can't restart the clip. The first pass through the loop enters Die and consumes the
// trigger; the later ones find nothing to take.
TEST_F(AnimatorTest, TriggerSetEveryFrameHoldsItsStateInsteadOfRestarting) {
    step(0.1f);
    // Starts below zero because the update that enters Die leaves its state time at 0, which must
    // still count as an increase.
    double lastTime = -1.0;
    for (int frame = 0; frame < 50; ++frame) {  // 5 s, well past the 2 s death clip
        ASSERT_TRUE(animator.setTrigger("Die"));
        step(0.1f);
        ASSERT_EQ(animator.currentStateName(), "Die") << "frame " << frame;
        // State time goes on rising after the 2 s clip has ended, although the sampled pose is
        // held. A restart would drop it back to 0 and fail here.
        EXPECT_GT(animator.stateTime(), lastTime) << "frame " << frame;
        lastTime = animator.stateTime();
    }
    EXPECT_EQ(fired["DieStart"], 1);
    EXPECT_EQ(fired["DieEnd"], 1);
    ASSERT_EQ(out.samples.size(), 1u);
    EXPECT_EQ(out.samples[0].track->channel, "_Alpha");
    EXPECT_FLOAT_EQ(out.samples[0].scalar, 0.0f);  // held at the end of the fade
    // The trigger set in the last frame found no transition to take, so it is still pending.
    EXPECT_EQ(animator.isTriggerSet("Die"), true);
}

// Idle and Run have no transition of their own to Hurt, so reaching it from Run shows that
// any-state transitions are considered alongside those of the current state.
TEST_F(AnimatorTest, AnyStateTriggerInterruptsAndIsConsumed) {
    EXPECT_TRUE(animator.setBool("Run", true));
    step(0.1f);
    step(0.1f);
    ASSERT_EQ(animator.currentStateName(), "Run");
    EXPECT_TRUE(animator.setTrigger("Hit"));
    step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Hurt");
    EXPECT_EQ(animator.isTriggerSet("Hit"), false);
    EXPECT_EQ(fired["Flinch"], 1);
    // The frame that takes a transition doesn't spend its time in the new state: after a 0.1 s
    // step Hurt stands at exactly 0, with its time-0 event already fired.
    EXPECT_EQ(animator.stateTime(), 0.0);

    // Hurt may re-enter itself: a second hit restarts the flinch.
    step(0.3f);
    // Hurt is 0.3 s in by now, short of its 0.75 exit time, so it is the trigger and not the exit
    // that the next step acts on.
    EXPECT_TRUE(animator.setTrigger("Hit"));
    step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Hurt");
    EXPECT_EQ(animator.stateTime(), 0.0);
    EXPECT_EQ(fired["Flinch"], 2);
}

// A trigger stays set across updates until a transition uses it or resetTrigger clears it. Here it
// outlives two frames in Idle and the move to Run, and is spent only on leaving Run for Jump.
TEST_F(AnimatorTest, TriggerWithoutATransitionToTakeWaitsUntilUsed) {
    EXPECT_TRUE(animator.setTrigger("Jump"));  // only Run leads to Jump
    step(0.1f);
    step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_EQ(animator.isTriggerSet("Jump"), true);
    EXPECT_TRUE(animator.setBool("Run", true));
    // Idle to Run takes this whole update. Jump is already pending, but its transition starts from
    // Run and has to wait for the next step, as an update takes one transition at most.
    step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Run");
    step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Jump");
    EXPECT_EQ(animator.isTriggerSet("Jump"), false);

    EXPECT_TRUE(animator.setTrigger("Jump"));
    EXPECT_TRUE(animator.resetTrigger("Jump"));
    EXPECT_EQ(animator.isTriggerSet("Jump"), false);
}

// Hurt lasts 1 s, so its exit time of 0.75 falls at 0.75 s. After entry at 0 the steps bring it to
// 0.5, 0.7 and 0.8; only the last is past the mark, and it leads to Idle without any condition.
TEST_F(AnimatorTest, ExitTimeWaitsForThatFractionOfTheClip) {
    EXPECT_TRUE(animator.setTrigger("Hit"));
    step(0.1f);
    ASSERT_EQ(animator.currentStateName(), "Hurt");
    step(0.5f);
    EXPECT_EQ(animator.currentStateName(), "Hurt");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
    step(0.2f);
    EXPECT_EQ(animator.currentStateName(), "Hurt");  // 0.7 of the clip
    step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, LoopingClipFiresEventsOncePerPassAcrossWraps) {
    EXPECT_TRUE(animator.setBool("Run", true));
    // A zero step still enters the entry state, fires its time-0 event and takes a transition, so
    // Run begins at time 0 and the sums below start from a round number.
    step(0.0f);  // Idle is entered, then left for Run at once
    ASSERT_EQ(animator.currentStateName(), "Run");
    EXPECT_EQ(fired["IdleStart"], 1);
    EXPECT_EQ(fired["FootStep"], 1);  // Run's time-0 event on entering it

    std::vector<int> feet;
    for (int frame = 0; frame < 10; ++frame) {  // speed 2: 10 * 0.15 s = 1.5 passes of 1 s
        step(0.15f);
        for (const AnimationEvent* e : out.events) feet.push_back(std::get<int>(e->argument));
    }
    // Each step moves the clip by 0.15 * 2 = 0.3 s, 3 s in all. The mid-clip event (1) is passed
    // at 0.5, 1.5 and 2.5, and the start event (0) at the wraps 1, 2 and 3. The start event fired
    // on entry came before this list was begun.
    EXPECT_EQ(feet, (std::vector<int>{1, 0, 1, 0, 1, 0}));
    // Normalized time keeps its whole passes instead of wrapping to 0..1, so three loops read as
    // 3.
    EXPECT_NEAR(animator.normalizedTime(), 3.0f, 1e-5f);

    // The hip track wraps with the clip: 3 passes in, it is back at the start.
    ASSERT_EQ(out.samples.size(), 1u);
    EXPECT_EQ(out.samples[0].track->path, "Body/Hip");
    EXPECT_EQ(out.samples[0].track->property, TrackProperty::LocalPosition);
    // The track's y climbs from 0 to 2 over a pass, so a clip held at its end instead of wrapped
    // would give 2 here.
    EXPECT_NEAR(out.samples[0].vector.y, 0.0f, 1e-4f);
}

// The state name is already Idle before any update, but IdleStart waits for the first one. Steps
// of 0.25 are exact in binary, so the second lands right on Breathe at 0.5 and the fourth right on
// the wrap at 1.0.
TEST_F(AnimatorTest, FirstUpdateEntersTheEntryStateAndFiresItsStartOnce) {
    EXPECT_EQ(animator.currentStateName(), "Idle");
    step(0.25f);
    step(0.25f);
    step(0.25f);
    EXPECT_EQ(fired["IdleStart"], 1);
    EXPECT_EQ(fired["Breathe"], 1);
    step(0.25f);  // wraps onto time 0 of the next pass
    EXPECT_EQ(fired["IdleStart"], 2);
}

TEST_F(AnimatorTest, BadNamesAndKindsAreRefusedWithoutSideEffects) {
    EXPECT_FALSE(animator.setBool("Runn", true));
    EXPECT_FALSE(animator.setBool("Blend", true));  // a float, not a bool
    EXPECT_FALSE(animator.setFloat("Run", 1.0f));
    EXPECT_FALSE(animator.setInteger("Blend", 1));
    EXPECT_FALSE(animator.setTrigger("Run"));
    EXPECT_FALSE(animator.resetTrigger("Nope"));
    EXPECT_FALSE(animator.getBool("Blend").has_value());
    EXPECT_EQ(animator.getFloat("Blend"), 1.0f);  // its default
    EXPECT_EQ(animator.getBool("Run"), false);

    // An Animator without a controller must stay usable: it knows no parameters, gives no samples
    // and has an empty state name.
    Animator empty(nullptr);
    EXPECT_FALSE(empty.setTrigger("Die"));
    empty.update(0.1f, out);
    EXPECT_TRUE(out.samples.empty());
    EXPECT_EQ(empty.currentStateName(), "");
}

// The first step is the only one that counts. The negative, NaN and infinite ones each add
// nothing, where a single NaN let into the sum would spoil the time for good.
TEST_F(AnimatorTest, NonFiniteOrNegativeFrameTimeDoesNotMoveTime) {
    step(0.25f);
    step(-1.0f);
    step(std::numeric_limits<float>::quiet_NaN());
    step(std::numeric_limits<float>::infinity());
    EXPECT_DOUBLE_EQ(animator.stateTime(), 0.25);
}

// A gate between two states: A leads to B while Attack is true, Blend < 0.5 and Combo > 2.
TEST(AnimatorConditions, AllConditionsOfATransitionMustHold) {
    // No entry state is named here, and the animator starts in A, the first one listed.
    auto controller = parseOrFail(R"({
      "parameters": [{"name": "Attack", "type": "bool"},
                     {"name": "Blend", "type": "float"},
                     {"name": "Combo", "type": "int"}],
      "states": [
        {"name": "A", "transitions": [{"to": "B", "conditions": [
            {"parameter": "Attack", "equals": true},
            {"parameter": "Blend", "less": 0.5},
            {"parameter": "Combo", "greater": 2}]}]},
        {"name": "B", "transitions": [{"to": "A", "conditions": [
            {"parameter": "Blend", "greater": 0.5}]}]}
      ]
    })");
    struct Case {
        bool attack;
        float blend;
        int combo;
        const char* expected;
    };
    // The first row passes and others spoil one condition each. Both comparisons are strict: Blend
    // at exactly 0.5 and Combo at exactly 2 keep the animator in A, while 0.49 and 3 let it
    // through.
    const Case cases[] = {
        {true, 0.0f, 3, "B"},  {false, 0.0f, 3, "A"}, {true, 0.5f, 3, "A"},
        {true, 0.49f, 3, "B"}, {true, 0.0f, 2, "A"},  {true, -5.0f, 100, "B"},
    };
    for (const Case& c : cases) {
        // A new animator for each row keeps the state and parameters of one case out of the next;
        // the parsed controller is shared.
        Animator animator(controller);
        EXPECT_TRUE(animator.setBool("Attack", c.attack));
        EXPECT_TRUE(animator.setFloat("Blend", c.blend));
        EXPECT_TRUE(animator.setInteger("Combo", c.combo));
        AnimatorOutput out;
        animator.update(0.1f, out);
        EXPECT_EQ(animator.currentStateName(), c.expected)
            << "attack " << c.attack << " blend " << c.blend << " combo " << c.combo;
    }

    // Only one transition per update, and a condition that holds is re-checked each frame.
    Animator animator(controller);
    AnimatorOutput out;
    EXPECT_TRUE(animator.setBool("Attack", true));
    EXPECT_TRUE(animator.setInteger("Combo", 3));
    animator.update(0.1f, out);
    ASSERT_EQ(animator.currentStateName(), "B");
    EXPECT_TRUE(animator.setFloat("Blend", 0.6f));
    animator.update(0.1f, out);
    EXPECT_EQ(animator.currentStateName(), "A");
    // Attack and Combo still hold from before, so Blend at 0.6 is all that keeps A from leading to
    // B again.
    animator.update(0.1f, out);
    EXPECT_EQ(animator.currentStateName(), "A");  // Blend < 0.5 no longer holds
}

}  // namespace
}  // namespace sb::anim
