#pragma once
// Points the way to what the player must shoot next: while the standing stage box, or the
// boss once it has come, is off the screen (or behind the camera), an arrow at the screen's
// edge points toward it; on screen the arrow hides. Sits on an interface element of an
// overlay canvas, with an Image of shape Arrow; the element's parent is the rectangle the
// arrow keeps inside.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class EdgeArrow : public sb::Component {
    SB_COMPONENT(EdgeArrow)
  public:
    std::string boxPrefix = "StageBox";  // the stage boxes are this followed by 1 to 5
    std::string boss = "EnemyBoss1";     // comes first once it stands
    float height = 1.0f;                 // units above the target's feet that are aimed at
    float inset = 60.0f;                 // canvas units from the edge to the arrow's centre

    void onStart() override;
    void onLateUpdate() override;

    // Where on the border of a screen of this size (pixels, inset by `inset` pixels) the arrow
    // stands for a target seen at `screen` (pixels; z below 0: behind the camera), and its
    // rotation in degrees counter-clockwise from pointing up. False when the target is on the
    // screen and no arrow is needed.
    static bool place(glm::vec3 screen, glm::vec2 size, float inset, glm::vec2& at, float& degrees);

  private:
    sb::GameObject* target() const;
    void show(bool visible);

    float alpha_ = 1.0f;  // the image's alpha as the scene set it
    // The stage boxes' names, made from boxPrefix when it was namesPrefix_ (looked for every
    // frame; the console may change the prefix).
    mutable std::string namesPrefix_;
    mutable std::vector<std::string> boxNames_;
};

}  // namespace game
