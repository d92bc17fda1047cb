#pragma once
// A shootable box that releases a wave of enemies when it breaks: each "BULLET" contact takes
// one hit point (whatever the bullet's damage); when none is left it breaks, once. Breaking
// does what the box adds (onBreak: the stage boxes count it), then spawns the wave, one enemy
// per spawn point in the order of the wave's runs, then the break effect unrotated (when set),
// and removes the box's own object.
//
// The wave is scene data (the field "wave", like "p1-p10 Enemy1, p11 Enemy2"), so each box's
// spawn points and the templates they receive are written in one place, next to the points.
#include <string>

#include "engine/core/Component.h"
#include "game/stages/SpawnWave.h"

namespace game {

class WaveBox : public sb::Component {
  public:
    float hp = 0.0f;      // hit points
    float maxhp = 0.0f;   // hit points when whole
    sb::TemplateRef BE1;  // break effect
    SpawnWave wave;       // which template each spawn point receives

    void onContact(const sb::Contact& contact) override;
    // Refuses a wave that names a spawn point or an enemy type the box does not have, and, for
    // a box whose wave must be complete, one with no runs or with a point or template unset.
    [[nodiscard]] bool checkLoaded(std::string& err) const override;

    bool broken() const { return broken_; }

  protected:
    // What a kind of box has: `points` spawn-point fields p1..pN and `enemyTypes` template
    // fields Enemy1..EnemyN; whether its enemies take their point's rotation or face the
    // world's default direction; whether every point and template of its wave must be set.
    struct Shape {
        int points;
        int enemyTypes;
        bool turnToPoint;
        bool complete;
    };
    explicit WaveBox(Shape shape) : shape_(shape) {}

    virtual void onBreak() {}
    virtual const sb::TemplateRef& enemyTemplate(int enemyType) const = 0;
    virtual const sb::Ref<sb::GameObject>& point(int number) const = 0;

    void Enemy1Spawn();
    void DestroyEffect();

    template <class C>
    static void describeBox(sb::TypeBuilder<C>& t) {
        t.field("hp", &C::hp).field("maxhp", &C::maxhp).field("BE1", &C::BE1);
        t.field("wave", &C::wave);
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
    [[nodiscard]] bool fits(const WaveRun& run) const;

    Shape shape_;
    bool broken_ = false;
};

}  // namespace game
