#pragma once
// The ending watch: once the progression count is at most 600 (the boss died),
// shows the end display and loads "Ending" 10 seconds later.
//
// Not latched: while the count stays low it asks again every frame. Delayed calls
// are independent, so the first request still lands 10 s after the first low frame.
#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"

namespace game {

class BossDeadEnding : public sb::Component {
    SB_COMPONENT(BossDeadEnding)
  public:
    sb::Ref<sb::GameObject> UI;               // replaced at start by "Canvas_UI"
    sb::Ref<sb::AnimationController> UIanim;  // UI's controller
    sb::Ref<sb::GameObject> SM;               // replaced at start by "StageManager"

    [[nodiscard]] bool checkLoaded(std::string& err) const override;
    void onStart() override;
    void onUpdate() override;

  private:
    void Endgo();
};

}  // namespace game
