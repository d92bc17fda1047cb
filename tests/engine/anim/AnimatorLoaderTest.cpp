/*
 * Checks how controller JSON becomes a controller object and what is reported when it can't. One
 * test reads a file that uses most of the format and checks defaults, ordering and the indexes
 * linking states, clips and transitions. The next feeds in broken texts and compares each error in
 * full, including the path to the faulty field. The last goes through the disk with
 * loadAnimatorController; the others call parseAnimatorController on text directly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/anim/AnimatorLoader.h"

namespace sb::anim {
namespace {

TEST(AnimatorLoader, ReadsAWholeControllerFile) {
    // Several entries are placed to test a rule: the entry state isn't the first one, Attack1 has
    // its clip written inline, its events are out of time order, and neither clip gives a length.
    const char* text = R"({
      "name": "Boss",
      "parameters": [
        {"name": "BAttack1", "type": "trigger"},
        {"name": "Angry", "type": "bool", "default": true},
        {"name": "Rage", "type": "float", "default": 0.25},
        {"name": "Phase", "type": "int", "default": -2}
      ],
      "clips": [{"name": "Idle", "loop": true,
                 "tracks": [{"path": "Core/Ring", "property": "rotation", "interpolation": "step",
                             "keys": [[0, 0, 0, 0], [1.5, 0, 90, 0]]}]}],
      "entry": "Attack1",
      "anyStateTransitions": [{"to": "Attack1", "conditions": [{"parameter": "BAttack1"}]}],
      "states": [
        {"name": "Idle", "clip": "Idle"},
        {"name": "Attack1", "speed": 0.5,
         "clip": {"events": [{"time": 2.0, "operation": "CreatBullet", "float": 1.5},
                             {"time": 0.5, "operation": "Warring1", "string": "left"}]},
         "transitions": [{"to": "Idle", "exitTime": 1.0, "canTransitionToSelf": true,
                          "conditions": [{"parameter": "Phase", "notEquals": 3},
                                         {"parameter": "Rage", "less": 0.5}]}]}
      ]
    })";
    // Starts with text in it to show that a successful parse clears the error.
    std::string error = "stale";
    auto c = parseAnimatorController(text, "scenes/anim/boss.json", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(c->name, "Boss");
    ASSERT_EQ(c->parameters.size(), 4u);
    EXPECT_EQ(c->parameters[1].kind, ParameterKind::Bool);
    EXPECT_TRUE(c->parameters[1].defaultBool);
    EXPECT_FLOAT_EQ(c->parameters[2].defaultFloat, 0.25f);
    EXPECT_EQ(c->parameters[3].defaultInt, -2);
    // An index into states, counted from 0: "Attack1" is the second state.
    EXPECT_EQ(c->entryState, 1);

    // Lengths default to the last key or event; inline clips take their state's name.
    ASSERT_EQ(c->clips.size(), 2u);
    // No length is given, so the last key at 1.5 s sets it.
    EXPECT_FLOAT_EQ(c->clips[0].length, 1.5f);
    EXPECT_TRUE(c->clips[0].loop);
    EXPECT_EQ(c->clips[0].tracks[0].property, TrackProperty::LocalRotation);
    EXPECT_EQ(c->clips[0].tracks[0].interpolation, Interpolation::Step);
    // The inline clip is added to the same list as the named ones, and the state refers to it by
    // index just as it would to a named clip.
    const AnimationClip& attack = c->clips[c->states[1].clip];
    EXPECT_EQ(attack.name, "Attack1");
    // Here there are no tracks, so the latest event sets the length, even though it is written
    // first in the file.
    EXPECT_FLOAT_EQ(attack.length, 2.0f);
    ASSERT_EQ(attack.events.size(), 2u);  // sorted by time
    // "Warring1" at 0.5 s moves ahead of "CreatBullet" at 2.0 s, and each argument has to move
    // with its event.
    EXPECT_EQ(attack.events[0].operation, "Warring1");
    EXPECT_EQ(std::get<std::string>(attack.events[0].argument), "left");
    // std::get throws if the argument holds another type, so this checks the stored type as well
    // as the value.
    EXPECT_EQ(std::get<float>(attack.events[1].argument), 1.5f);
    EXPECT_FLOAT_EQ(c->states[1].speed, 0.5f);

    ASSERT_EQ(c->transitions.size(), 2u);
    // Transitions from any state come before those of the single states, although both share one
    // list. kAnyState takes the place of a state index in "from".
    EXPECT_EQ(c->transitions[0].from, kAnyState);
    // Not given in the file, so this checks the default: an any-state transition doesn't enter its
    // own target again.
    EXPECT_FALSE(c->transitions[0].canTransitionToSelf);
    const StateTransition& back = c->transitions[1];
    EXPECT_EQ(back.from, 1);
    EXPECT_EQ(back.to, 0);
    EXPECT_EQ(back.exitTime, 1.0f);
    EXPECT_TRUE(back.canTransitionToSelf);
    ASSERT_EQ(back.conditions.size(), 2u);
    // The key of the comparison ("notEquals", "less") selects the mode and its value becomes the
    // threshold. Conditions keep the order of the file.
    EXPECT_EQ(back.conditions[0].mode, ConditionMode::NotEquals);
    EXPECT_EQ(back.conditions[0].threshold, 3.0);
    EXPECT_EQ(back.conditions[1].mode, ConditionMode::Less);
}

TEST(AnimatorLoader, BrokenFilesNameTheFilePathAndField) {
    // Each input is a fragment placed after the parameters of a small valid controller.
    const std::string head =
        R"({"parameters": [{"name": "Run", "type": "bool"}, {"name": "Speed", "type": "float"},
                           {"name": "Die", "type": "trigger"}],
            "clips": [{"name": "Run", "length": 1, "tracks": [], "events": []}], )";
    // The second list below uses this type too, with a complete file as the body. The file name in
    // front of the message is left out of "expected" and added when comparing.
    struct Case {
        std::string body;
        std::string expected;  // the message after "Animator file 'f.json': "
    };
    // The shared head ends after a comma with its outer brace open, so each body continues the
    // object and closes it. Its clip "Run" and its parameters "Run", "Speed" and "Die" are what
    // the bodies refer to or misspell. Indexes in the messages count from 0, so the third state is
    // states[2]. The event at 2 s is too late only because that clip gives a length of 1; without
    // one, the event itself would set the length. Key times may repeat but not go down.
    const Case cases[] = {
        {R"("states": [{"name": "A"}, {"name": "B"}, {"name": "C", "clip": "Rn"}]})",
         "states[2].clip: unknown clip 'Rn'"},
        {R"("states": []})", "states: expected a non-empty array of states"},
        {R"("states": [{"clip": "Run"}]})", "states[0].name: missing field"},
        {R"("states": [{"name": "A"}, {"name": "A"}]})", "states[1].name: duplicate state 'A'"},
        {R"("states": [{"name": "A", "sped": 2}]})", "states[0].sped: unknown field"},
        {R"("states": [{"name": "A", "speed": -1}]})", "states[0].speed: must be 0 or more"},
        {R"("states": [{"name": "A", "speed": "fast"}]})",
         "states[0].speed: expected a number, found a string"},
        {R"("entry": "Z", "states": [{"name": "A"}]})", "entry: unknown state 'Z'"},
        {R"("states": [{"name": "A", "transitions": [{"to": "B"}]}]})",
         "states[0].transitions[0].to: unknown state 'B'"},
        {R"("states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Runn", "equals": true}]}]}]})",
         "states[0].transitions[0].conditions[0].parameter: unknown parameter 'Runn'"},
        {R"("states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Run"}]}]}]})",
         "states[0].transitions[0].conditions[0]: missing comparison for 'Run' ('equals')"},
        {R"("states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Run", "equals": 1}]}]}]})",
         "states[0].transitions[0].conditions[0].equals: expected true or false"},
        {R"("states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Speed", "equals": 1}]}]}]})",
         "states[0].transitions[0].conditions[0].equals: float parameter 'Speed' compares with "
         "'greater' or 'less'"},
        {R"("anyStateTransitions": [{"to": "A", "conditions": [{"parameter": "Die", "equals": true}]}], "states": [{"name": "A"}]})",
         "anyStateTransitions[0].conditions[0].equals: a trigger condition takes no comparison"},
        {R"("anyStateTransitions": [{"to": "A", "exitTime": -0.5}], "states": [{"name": "A"}]})",
         "anyStateTransitions[0].exitTime: must be 0 or more"},
        {R"("states": [{"name": "A", "clip": {"tracks": [{"property": "colour", "keys": [[0, 1]]}]}}]})",
         "states[0].clip.tracks[0].property: unknown property 'colour' (position, rotation, "
         "scale or float)"},
        {R"("states": [{"name": "A", "clip": {"tracks": [{"property": "float", "keys": [[0, 1]]}]}}]})",
         "states[0].clip.tracks[0].channel: missing field"},
        {R"("states": [{"name": "A", "clip": {"tracks": [{"property": "position", "keys": [[0, 1]]}]}}]})",
         "states[0].clip.tracks[0].keys[0]: expected [time, x, y, z]"},
        {R"("states": [{"name": "A", "clip": {"tracks": [{"property": "scale", "keys": []}]}}]})",
         "states[0].clip.tracks[0].keys: expected a non-empty array of keys"},
        {R"("states": [{"name": "A", "clip": {"tracks": [{"property": "float", "channel": "a", "keys": [[1, 0], [0.5, 1]]}]}}]})",
         "states[0].clip.tracks[0].keys[1]: key times must not decrease"},
        {R"("states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 2, "operation": "X"}]}}]})",
         "states[0].clip.events[0].time: after the end of the clip"},
        {R"("states": [{"name": "A", "clip": {"events": [{"time": 0, "operation": ""}]}}]})",
         "states[0].clip.events[0].operation: must not be empty"},
        {R"("states": [{"name": "A", "clip": {"events": [{"time": 0, "operation": "X", "int": 1, "float": 2}]}}]})",
         "states[0].clip.events[0]: an event takes at most one of string, float, int"},
        {R"("states": [{"name": "A", "clip": {"events": [{"time": 0, "operation": "X", "int": 1.5}]}}]})",
         "states[0].clip.events[0].int: expected an integer, found a fraction"},
        {R"("states": [{"name": "A", "clip": 7}]})",
         "states[0].clip: expected a clip name or a clip object"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto controller = parseAnimatorController(head + c.body, "f.json", error);
        // A failed parse must return no controller besides giving a message.
        EXPECT_FALSE(controller) << c.body;
        // Comparing the full text proves that the path leads to the exact field, not merely that
        // some error was found.
        EXPECT_EQ(error, "f.json: " + c.expected);
    }

    // These mistakes lie in the parameters, in the clips or in the outermost structure, which the
    // shared head already fills, so each text stands alone. The truncated one is 12 characters
    // long, so the parser notices the end at column 13, while it is about to read states[0].
    // 3000000000 is above 2147483647, the largest 32-bit signed integer.
    const Case wholeFiles[] = {
        {R"({"states": [)",
         "states[0]: not valid JSON: parse error at line 1, column 13: syntax error while parsing "
         "value - "
         "unexpected end of input; expected '[', '{', or a literal"},
        {R"([1, 2])", "the top level must be an object"},
        {R"({"parameters": [{"name": "X", "type": "vector"}], "states": [{"name": "A"}]})",
         "parameters[0].type: unknown type 'vector' (bool, float, int or trigger)"},
        {R"({"parameters": [{"name": "X", "type": "trigger", "default": true}], "states": [{"name": "A"}]})",
         "parameters[0].default: a trigger has no default"},
        {R"({"parameters": [{"name": "X", "type": "int", "default": 3000000000}], "states": [{"name": "A"}]})",
         "parameters[0].default: integer out of range"},
        {R"({"clips": [{"name": "A"}, {"name": "A"}], "states": [{"name": "A"}]})",
         "clips[1].name: duplicate clip 'A'"},
        {R"({"parameters": []})", "states: missing field"},
    };
    for (const Case& c : wholeFiles) {
        std::string error;
        EXPECT_FALSE(parseAnimatorController(c.body, "f.json", error)) << c.body;
        EXPECT_EQ(error, "f.json: " + c.expected);
    }
}

TEST(AnimatorLoader, LoadsFromDiskAndNamesAMissingFile) {
    std::string error;
    // The message repeats the path just as it was passed in.
    EXPECT_FALSE(loadAnimatorController("scenes/anim/no-such-file.json", error));
    EXPECT_EQ(error, "scenes/anim/no-such-file.json: cannot open it");

    std::filesystem::path path =
        std::filesystem::temp_directory_path() / "stagebreak_anim_loader_test.json";
    {
        // The inner block closes the stream at its end, which writes the text out before the
        // loader opens the file.
        std::ofstream file(path);
        file << R"({"states": [{"name": "Only"}]})";
    }
    auto controller = loadAnimatorController(path.string(), error);
    // Removed before the assertion, because a failing ASSERT_TRUE leaves the test at once and the
    // file would stay behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(controller) << error;
    // A list with one named state is all a controller needs; a state without a clip gets kNoClip
    // in place of an index.
    EXPECT_EQ(controller->states[0].name, "Only");
    EXPECT_EQ(controller->states[0].clip, kNoClip);
}

}  // namespace
}  // namespace sb::anim
