#pragma once
// Bench-only components of the swarm: the player's point, the chasing and firing enemy, and
// its bullet. Small on purpose: they stand for game code, the engine does the work.
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"

namespace swarm {

struct SwarmStats {
    long bullets = 0;
    long bulletHits = 0;  // bullets that ended on a contact (the rest ran out of life)
    long pings = 0;       // delayed calls that fired
};
SwarmStats& stats();

// Runs on the circle about the arena's centre.
class SwarmPlayer : public sb::Component {
    SB_COMPONENT(SwarmPlayer)
  public:
    void onUpdate() override;
};

// Chases the player at its own height and fires at it when close.
class SwarmEnemy : public sb::Component {
    SB_COMPONENT(SwarmEnemy)
  public:
    sb::Ref<sb::GameObject> player;
    sb::TemplateRef bullet;
    bool useCalls = true;

    void onUpdate() override;
    void Ping();  // the delayed call: drops this enemy's other pending ones

  private:
    void fire();
    float cooldown_ = 0.0f;  // seconds until the gun may fire again
};

// Goes on its first contact start with anything but its shooter, or after its life.
class SwarmBullet : public sb::Component {
    SB_COMPONENT(SwarmBullet)
  public:
    sb::Ref<sb::GameObject> shooter;
    void onCreate() override;
    void onContact(const sb::Contact& contact) override;

  private:
    bool spent_ = false;
};

void registerSwarmTypes(sb::TypeRegistry& registry);

}  // namespace swarm
