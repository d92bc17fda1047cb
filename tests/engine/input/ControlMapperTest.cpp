// Keyboard and gamepad reach the game only as touches on the on-screen controls.
#include <gtest/gtest.h>

#include <map>

#include "engine/input/ControlMapper.h"
#include "engine/platform/HeldPointers.h"

namespace sb::input {
namespace {

using platform::GamepadAxis;
using platform::GamepadButton;
using platform::InputEvent;
using platform::InputEventType;
using platform::Key;
using Kind = TouchEvent::Kind;

// The fields not set here keep the defaults of InputEvent, so a test that wants an auto-repeat
// sets repeat on the result itself.
InputEvent key(Key k, bool down) {
    InputEvent e;
    e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    e.key = k;
    return e;
}

InputEvent axis(GamepadAxis a, float value) {
    InputEvent e;
    e.type = InputEventType::GamepadAxis;
    e.axis = a;
    e.value = value;
    return e;
}

InputEvent button(GamepadButton b, bool down) {
    InputEvent e;
    e.type = down ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp;
    e.button = b;
    return e;
}

// A finger event at drawable pixels, made as the window backends make theirs.
InputEvent finger(InputEventType type, long long id, float x, float y) {
    return sb::platform::pointerEvent(type, id, x, y);
}

// Controls at fixed places; a name missing from the map is not on screen.
struct ControlMapperTest : ::testing::Test {
    // The two filled values are a centre and a radius in pixels. A full push on Joystick therefore
    // takes the finger 100 pixels from (200, 150).
    std::map<std::string, ControlElement> elements{
        {"Joystick", {{}, {200.0f, 150.0f}, 100.0f}},
        {"CameraJoystick", {{}, {1080.0f, 150.0f}, 80.0f}},
        {"AttackButton", {{}, {1150.0f, 350.0f}, 50.0f}},
        {"ShieldButton", {{}, {1000.0f, 350.0f}, 40.0f}},
        {"RestartButton", {{}, {640.0f, 300.0f}, 60.0f}},
    };
    // The lookup reads the live map, so a test that erases or adds an entry changes what the
    // mapper finds from then on.
    ControlMapper mapper{[this](const std::string& name, ControlElement& out) {
        auto it = elements.find(name);
        if (it == elements.end()) return false;
        out = it->second;
        return true;
    }};
    std::vector<TouchEvent> out;

    // Plays one frame: all the events go in first and a single update follows, so keys pressed
    // together act together. Clearing out first means the returned copy holds just this step's
    // touches.
    std::vector<TouchEvent> step(std::initializer_list<InputEvent> events) {
        out.clear();
        for (const InputEvent& e : events) mapper.handle(e, out);
        mapper.update(out);
        return out;
    }
};

TEST_F(ControlMapperTest, KeysDriveTheMovementStickFromItsCentre) {
    auto ev = step({key(Key::W, true)});
    // A stick has to be touched at its centre before it can be pushed, so the first press gives
    // two events, a Down and then a Move.
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].kind, Kind::Down);
    EXPECT_EQ(ev[0].fingerId, ControlMapper::kMoveFinger);
    EXPECT_EQ(ev[0].position, glm::vec2(200.0f, 150.0f));
    EXPECT_EQ(ev[1].kind, Kind::Move);
    EXPECT_EQ(ev[1].position, glm::vec2(200.0f, 250.0f));

    // Holding still sends nothing; adding D turns the finger to the diagonal.
    EXPECT_TRUE(step({}).empty());
    // The combined push keeps length 1: each axis gets 100 / sqrt(2) = 70.71 pixels, so the finger
    // stays on the circle of radius 100. It is already down, so a Move is enough.
    ev = step({key(Key::D, true)});
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].kind, Kind::Move);
    EXPECT_NEAR(ev[0].position.x, 200.0f + 70.71f, 0.01f);
    EXPECT_NEAR(ev[0].position.y, 150.0f + 70.71f, 0.01f);

    // Releasing both lifts the finger where it was.
    ev = step({key(Key::W, false), key(Key::D, false)});
    // Both releases are handled before the update, so no Move for D alone appears between them.
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].kind, Kind::Up);
    EXPECT_NEAR(ev[0].position.x, 270.71f, 0.01f);
    EXPECT_FALSE(mapper.fingerHeld(ControlMapper::kMoveFinger));
}

TEST_F(ControlMapperTest, EachControlHasItsOwnFingerAndKeys) {
    struct Case {
        InputEvent press, release;
        long long finger;
        glm::vec2 downAt;
    };
    const Case cases[] = {
        {key(Key::Left, true), key(Key::Left, false), ControlMapper::kCameraFinger, {1080, 150}},
        {key(Key::Space, true), key(Key::Space, false), ControlMapper::kAttackFinger, {1150, 350}},
        {axis(GamepadAxis::RightTrigger, 0.9f),
         axis(GamepadAxis::RightTrigger, 0.1f),
         ControlMapper::kAttackFinger,
         {1150, 350}},
        {key(Key::LShift, true),
         key(Key::LShift, false),
         ControlMapper::kShieldFinger,
         {1000, 350}},
        {button(GamepadButton::South, true),
         button(GamepadButton::South, false),
         ControlMapper::kShieldFinger,
         {1000, 350}},
        {button(GamepadButton::West, true),
         button(GamepadButton::West, false),
         ControlMapper::kShieldFinger,
         {1000, 350}},
    };
    // One mapper serves all the cases, and some share a finger. Each release must really lift it,
    // or the next case with that finger would not begin with a Down.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finger);
        auto ev = step({c.press});
        // The count is left open because a stick key adds a Move after its Down, while a button
        // needs the Down alone.
        ASSERT_GE(ev.size(), 1u);
        EXPECT_EQ(ev[0].kind, Kind::Down);
        EXPECT_EQ(ev[0].fingerId, c.finger);
        EXPECT_EQ(ev[0].position, c.downAt);
        EXPECT_TRUE(mapper.fingerHeld(c.finger));
        ev = step({c.release});
        ASSERT_EQ(ev.size(), 1u);
        EXPECT_EQ(ev[0].kind, Kind::Up);
        EXPECT_EQ(ev[0].fingerId, c.finger);
    }
}

TEST_F(ControlMapperTest, GamepadStickHasADeadZoneAndKeepsItsMagnitude) {
    // A value of 0.1 lies inside the dead zone and gives no touch at all. At 0.5 the finger goes
    // 0.5 * 100 = 50 pixels from the centre, x = 250, so the value is not rescaled for the dead
    // zone.
    EXPECT_TRUE(step({axis(GamepadAxis::LeftX, 0.1f)}).empty());
    auto ev = step({axis(GamepadAxis::LeftX, 0.5f)});
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[1].position, glm::vec2(250.0f, 150.0f));
    ev = step({axis(GamepadAxis::LeftX, 0.0f)});
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].kind, Kind::Up);
}

TEST_F(ControlMapperTest, AControlNotOnScreenGetsNoFingerUntilItAppears) {
    elements.erase("AttackButton");
    // The press is remembered even though there is nothing to touch. The later empty step carries
    // no key event and still gives a Down, because Space is still held when the button appears.
    EXPECT_TRUE(step({key(Key::Space, true)}).empty());
    elements["AttackButton"] = {{}, {1150.0f, 350.0f}, 50.0f};
    auto ev = step({});
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].kind, Kind::Down);
}

TEST_F(ControlMapperTest, EnterClicksWhicheverButtonIsShown) {
    auto ev = step({key(Key::Enter, true)});
    // The click is complete within one step: Down and Up both follow from the press, without
    // waiting for Enter to be released.
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].kind, Kind::Down);
    EXPECT_EQ(ev[1].kind, Kind::Up);
    EXPECT_EQ(ev[0].fingerId, ControlMapper::kClickFinger);
    EXPECT_EQ(ev[0].position, glm::vec2(640.0f, 300.0f));
    // Auto-repeat does not click again; without a button nothing happens.
    InputEvent repeat = key(Key::Enter, true);
    repeat.repeat = true;
    EXPECT_TRUE(step({repeat}).empty());
    elements.erase("RestartButton");
    EXPECT_TRUE(step({key(Key::Enter, true)}).empty());
}

TEST_F(ControlMapperTest, RealFingersPassThroughAndCancelWhereTheyWere) {
    auto ev = step({finger(InputEventType::FingerDown, 3, 10, 20),
                    finger(InputEventType::FingerMove, 3, 15, 25),
                    finger(InputEventType::FingerCancel, 3, 0, 0)});
    // The cancel arrives with (0, 0), so its position has to come from the last move, (15, 25),
    // which the mapper keeps for each finger.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].kind, Kind::Down);
    EXPECT_EQ(ev[1].kind, Kind::Move);
    EXPECT_EQ(ev[2].kind, Kind::Cancel);
    EXPECT_EQ(ev[2].position, glm::vec2(15.0f, 25.0f));
    for (const TouchEvent& t : ev) {
        EXPECT_EQ(t.fingerId, 3);
        // The mapper leaves target unset on touches it passes through.
        EXPECT_FALSE(t.target);
    }
}

TEST_F(ControlMapperTest, ReleaseAllLiftsEveryHeldControlAndForgetsTheKeys) {
    // The four keys hold four different fingers, so releaseAll owes one Cancel for each.
    step({key(Key::W, true), key(Key::Up, true), key(Key::Space, true), key(Key::LShift, true)});
    // step leaves its own touches in out, and they would be counted with the cancels below.
    out.clear();
    mapper.releaseAll(out);
    ASSERT_EQ(out.size(), 4u);
    for (const TouchEvent& t : out) EXPECT_EQ(t.kind, Kind::Cancel);
    // The keys went up while the window was away: nothing comes back.
    EXPECT_TRUE(step({}).empty());
}

}  // namespace
}  // namespace sb::input
