#pragma once
// The pacemaker of a game: every frame the progression count is compared with
// four exact thresholds; a hit means a wave is cleared, and the next stage box is
// placed at BoxPos with the stage-end sound.
//
// With Stage1Count 27, Stage2Count 40 and Stage3Count 40 the thresholds are 1,
// 29, 70 and 111; placing box 5 lifts the count to 1111.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class StageManager : public sb::Component {
    SB_COMPONENT(StageManager)
  public:
    int Count = 0;                   // progression count; zeroed at start
    sb::Ref<sb::GameObject> BoxPos;  // where every placed box stands
    int Stage1Count = 0;             // wave sizes of boxes 2, 3 and 4
    int Stage2Count = 0;
    int Stage3Count = 0;
    sb::TemplateRef StageBox2, StageBox3, StageBox4, StageBox5;
    sb::AudioClipRef SEndSound;   // stage-end sound
    sb::Ref<sb::AudioSource> AS;  // plays SEndSound

    void onStart() override;
    void onUpdate() override;

  private:
    void placeBox(const sb::TemplateRef& box);
};

}  // namespace game
