#pragma once
// The behaviour shared by stage boxes 1 to 4: each "BULLET" contact takes one hit
// point (whatever the bullet's damage); the fifth breaks the box, once. A broken
// box adds 1 to the stage number, its wave size to the remaining-enemy count and
// its progression increment to the progression count, spawns its whole wave (one
// enemy per spawn point, from p1 upwards, each with its point's rotation), then
// its break effect unrotated, and removes its own object.
//
// The counter objects are looked up when the box is created, so a box placed
// from a template finds them.
#include <span>
#include <string>

#include "engine/core/Component.h"

namespace game {

// Spawn points p<first> to p<last> all receive the enemy template of one type (1..4).
struct WaveRun {
    int first;
    int last;
    int enemyType;
};

struct StageWaveKind {
    int enemies;                    // added to EnemyCountManager.Count; equals the number of points
    int progression;                // added to StageManager.Count
    std::span<const WaveRun> wave;  // in point order
};

class StageWaveBox : public sb::Component {
  public:
    float hp = 0.0f;             // hit points; 5 when created
    float maxhp = 0.0f;          // 5 when created; nothing reads it
    sb::Ref<sb::GameObject> SM;  // "StageManager", looked up on creation
    sb::Ref<sb::GameObject> EC;  // "EnemyCount", looked up on creation
    sb::Ref<sb::GameObject> SN;  // "STAGE", looked up on creation
    sb::TemplateRef BE1;         // break effect

    void onCreate() override;
    void onContact(const sb::Contact& contact) override;

    bool broken() const { return broken_; }

  protected:
    explicit StageWaveBox(const StageWaveKind& kind) : kind_(kind) {}

    virtual const sb::TemplateRef& enemyTemplate(int enemyType) const = 0;
    virtual const sb::Ref<sb::GameObject>& point(int number) const = 0;

    void Enemy1Spawn();
    void DestroyEffect();

    template <class C>
    static void describeLinks(sb::TypeBuilder<C>& t) {
        t.field("SM", &C::SM).field("EC", &C::EC).field("SN", &C::SN).field("BE1", &C::BE1);
    }
    // Fields "p1".."pN" from a table of the class's point members, and the two steps.
    template <class C, size_t N>
    static void describePoints(sb::TypeBuilder<C>& t,
                               sb::Ref<sb::GameObject> C::*const (&points)[N]) {
        for (size_t i = 0; i < N; ++i) {
            const std::string name = "p" + std::to_string(i + 1);
            t.field(name.c_str(), points[i]);
        }
        t.operation("Enemy1Spawn", &C::Enemy1Spawn).operation("DestroyEffect", &C::DestroyEffect);
    }

  private:
    void breakBox();

    StageWaveKind kind_;
    bool broken_ = false;
};

}  // namespace game
