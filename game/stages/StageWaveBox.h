#pragma once
// Stage boxes 1 to 4: a wave box (WaveBox) that counts towards the stage. Created with five
// hit points; breaking adds 1 to the stage number, the wave's size to the remaining-enemy
// count and its progression to the progression count, before the wave is released (each
// enemy with its point's rotation).
//
// The counter objects are looked up when the box is created, so a box placed from a template
// finds them. Which enemies a box releases, and where, is its scene data (tools/scenegen/
// stage_logic.json): the field "wave" and the spawn points p1..pN among its children.
#include "game/stages/WaveBox.h"

namespace game {

class StageWaveBox : public WaveBox {
  public:
    sb::Ref<sb::GameObject> SM;  // "StageManager", looked up on creation
    sb::Ref<sb::GameObject> EC;  // "EnemyCount", looked up on creation
    sb::Ref<sb::GameObject> SN;  // "STAGE", looked up on creation
    int progression = 0;         // added to StageManager.Count on break (scene data)

    void onCreate() override;
    [[nodiscard]] bool checkLoaded(std::string& err) const override;

  protected:
    StageWaveBox(int points, int enemyTypes) : WaveBox({points, enemyTypes, true, true}) {}

    void onBreak() override;

    template <class C>
    static void describeLinks(sb::TypeBuilder<C>& t) {
        describeBox(t);
        t.field("SM", &C::SM).field("EC", &C::EC).field("SN", &C::SN);
        t.field("progression", &C::progression);
    }
};

}  // namespace game
