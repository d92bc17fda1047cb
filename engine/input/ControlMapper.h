#pragma once
// Turns the window's input into the touches the game sees. Real fingers and the
// mouse pass through as they are; the keyboard and a gamepad drive virtual
// fingers on the on-screen controls, so the game only ever sees what touches
// would give it:
//   WASD / left stick        a finger on "Joystick", pushed towards the direction
//   arrows / right stick     the same on "CameraJoystick"
//   Space / right trigger    a finger held on "AttackButton"
//   Shift / south or west    a finger held on "ShieldButton" while pressed
//   Enter                    a click on "TitleButton" or "RestartButton"
// Elements are looked up by name each time a virtual finger goes down, and every
// event of a virtual finger is aimed at its element (TouchEvent::target).
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Input.h"
#include "engine/input/VirtualFinger.h"
#include "engine/platform/InputEvent.h"

namespace sb::input {

class ControlMapper {
  public:
    // Virtual finger ids: far below anything a touch screen or the mouse (-1) uses.
    static constexpr FingerId kMoveFinger = -1000001;
    static constexpr FingerId kCameraFinger = -1000002;
    static constexpr FingerId kAttackFinger = -1000003;
    static constexpr FingerId kShieldFinger = -1000004;
    static constexpr FingerId kClickFinger = -1000005;

    // Stick deflections below this share of full travel are treated as centred (gamepad drift).
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kTriggerThreshold = 0.5f;  // share of a trigger's travel that presses

    explicit ControlMapper(ElementLocator locator) : locate_(std::move(locator)) {}

    // One window event. Finger events and clicks come out at once; key and axis
    // changes only update the wanted state until update().
    void handle(const platform::InputEvent& e, std::vector<TouchEvent>& out);
    // Brings the virtual fingers in line with the keys and axes held now. Call
    // once per frame, after the frame's events.
    void update(std::vector<TouchEvent>& out);
    // Lifts every virtual finger and forgets every held key, button and axis
    // (focus lost). Real fingers are cancelled by the window itself.
    void releaseAll(std::vector<TouchEvent>& out);

    bool fingerHeld(FingerId fingerId) const;
    // Whether Enter or Start would click a button now ("TitleButton", "RestartButton").
    bool canClick() const;

  private:
    struct StickKeys {
        bool up = false, down = false, left = false, right = false;
        glm::vec2 axis{0.0f};  // gamepad stick, y up
        glm::vec2 direction() const;
    };

    void setKey(platform::Key key, bool down);
    void driveStick(VirtualFinger& f, const glm::vec2& direction, std::vector<TouchEvent>& out);
    void click(std::vector<TouchEvent>& out);

    ElementLocator locate_;
    StickKeys move_, camera_;
    bool attackKey_ = false, attackTrigger_ = false;
    bool shieldLeft_ = false, shieldRight_ = false, shieldSouth_ = false, shieldWest_ = false;
    VirtualFinger moveFinger_{kMoveFinger, "Joystick"};
    VirtualFinger cameraFinger_{kCameraFinger, "CameraJoystick"};
    VirtualFinger attackFinger_{kAttackFinger, "AttackButton"};
    VirtualFinger shieldFinger_{kShieldFinger, "ShieldButton"};
    // Last position of each real finger, so a cancel lifts it where it was.
    std::vector<std::pair<FingerId, glm::vec2>> realFingers_;
};

}  // namespace sb::input
