#pragma once
// The behaviour shared by the four ground enemies (Enemy1 to Enemy4): idle until
// the player comes within FindRange (or a player bullet raises it to 100), then
// chase until within the type's attack range, then stand in Attack until the
// attack or shield clip calls DistanceCheck. Each "BULLET" contact takes the
// type's hp per hit; at 0 or below the enemy dies once: both counters drop by 1,
// death effects, "EDie", the body stops being solid and is removed 3 s later.
//
// The classes differ only in a GroundEnemyKind and in the name of one float
// field no code reads (AttackSpeed or ShieldSpeed).
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyState.h"

namespace game {

struct GroundEnemyKind {
    float hitDamage;         // hp taken per player bullet
    float attackRange;       // units; Attack begins strictly below it
    const char* attackBool;  // "EAttack" or "EShield"
    bool boxCollider;        // the body collider is a box, else a capsule
};

class GroundEnemy : public sb::Component {
  public:
    EnemyState ES = EnemyState::Idle;
    sb::Ref<sb::AnimationController> anim;  // replaced at start by the enemy's own
    sb::TemplateRef act1;                   // what action 1 spawns
    sb::Ref<sb::GameObject> act1Pos;        // where action 1 spawns
    bool act1Allow = false;                 // read once at start
    bool act1Safe = false;                  // action 1 is ready
    float MoveSpeed = 0.0f;                 // chasing speed, units/s
    float FindRange = 10.0f;                // detection radius, units
    sb::Ref<sb::GameObject> Player;         // replaced at start: "PlayerCenter"
    float hp = 1.0f;                        // Maxhp when created
    float Maxhp = 1.0f;
    sb::Ref<sb::Image> Img;          // health bar; its fill is hp itself
    sb::TemplateRef ED1, ED2, ED3;   // death effects, each may be empty
    sb::Ref<sb::GameObject> Diepos;  // where the death effects spawn

    [[nodiscard]] bool checkLoaded(std::string& err) const override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onContact(const sb::Contact& contact) override;

    bool dead() const { return dead_; }

  protected:
    explicit GroundEnemy(const GroundEnemyKind& kind) : kind_(kind) {}

    // Fields in declared order; extraName/extra is the float no code reads.
    template <class C>
    static void describeGround(sb::TypeBuilder<C>& t, const char* extraName, float C::*extra) {
        t.field("ES", &C::ES)
            .field("anim", &C::anim)
            .field("act1", &C::act1)
            .field("act1Pos", &C::act1Pos)
            .field("act1Allow", &C::act1Allow)
            .field("act1Safe", &C::act1Safe)
            .field("Speed", &C::Speed)
            .field("MoveSpeed", &C::MoveSpeed)
            .field(extraName, extra)
            .field("FindRange", &C::FindRange)
            .field("Player", &C::Player)
            .field("hp", &C::hp)
            .field("Maxhp", &C::Maxhp)
            .field("Img", &C::Img)
            .field("ED1", &C::ED1)
            .field("ED2", &C::ED2)
            .field("ED3", &C::ED3)
            .field("Diepos", &C::Diepos)
            .field("SM", &C::SM)
            .field("EC", &C::EC);
        t.operation("DistanceCheck", &C::DistanceCheck)
            .operation("MoveUpdate", &C::MoveUpdate)
            .operation("AttackRangeCheck", &C::AttackRangeCheck)
            .operation("Acting1", &C::Acting1)
            .operation("DestroyEffect", &C::DestroyEffect);
    }

    void DestroyEffect();
    // Each frame while dead, after the common clean-up (type 1 disarms its gun).
    virtual void whileDead() {}

    float Speed = 0.0f;          // current forward speed, units/s
    sb::Ref<sb::GameObject> SM;  // "StageManager"
    sb::Ref<sb::GameObject> EC;  // "EnemyCount"

    // Reached by name from animation events or by the engine; protected so the
    // numbered classes can list them.
    void DistanceCheck();
    void MoveUpdate();
    void AttackRangeCheck();
    void Acting1();
    sb::Routine Act1IE();

  private:
    sb::AnimParameter attackParameter() const;  // the kind's attack bool
    GroundEnemyKind kind_;
    bool dead_ = false;  // a contact that reaches the enemy after its death changes nothing

    float distanceToPlayer() const;
    void setAttackBool(bool value);
    void setSolid(bool solid);
    void die();
};

}  // namespace game
