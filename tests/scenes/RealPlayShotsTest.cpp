// Real play: bursts of the player's shots, fired with the attack button, at every kind of
// target from 2 to 25 m, at 30, 60 and 90 frames a second. Every shot must end on its target:
// none glances off, none passes through.
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "RealPlay.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/boss/EnemyBoss1.h"
#include "game/enemies/Enemy1.h"
#include "game/enemies/Enemy2.h"
#include "game/enemies/Enemy3.h"
#include "game/enemies/Enemy3AttackCtrl2.h"
#include "game/enemies/Enemy4.h"
#include "game/enemies/Enemy5.h"
#include "game/enemies/EnemyAttackCtrl.h"
#include "game/player/AttackCtrl.h"
#include "game/player/PlayerCtrl.h"
#include "game/stages/Stage2BoxCtrl.h"

namespace scenetest {
namespace {

enum class Kind { Enemy1, Enemy2, Enemy3, Enemy4, Minion, Boss, StageBox, EnemyShield, Wall };

struct TargetCase {
    Kind kind;
    const char* name;
};

const TargetCase kTargets[] = {
    {Kind::Enemy1, "Enemy1"},      {Kind::Enemy2, "Enemy2"},           {Kind::Enemy3, "Enemy3"},
    {Kind::Enemy4, "Enemy4"},      {Kind::Minion, "Enemy5"},           {Kind::Boss, "EnemyBoss1"},
    {Kind::StageBox, "StageBox2"}, {Kind::EnemyShield, "EnemyShield"}, {Kind::Wall, "Wall"},
};

constexpr float kLaneX = 3.0f;  // a lane clear of the first box, the pillars and the cover
constexpr float kStartZ = -14.0f;
constexpr float kBurstGap = 0.25f;  // seconds between shots: bursts instead of one a second
constexpr int kShots = 5;

class RealPlayShots : public RealPlay {
  protected:
    // Hits the target has taken so far, read from the target itself.
    float bodyHits() {
        sb::GameObject* t = target_.get();
        if (!t) return -1.0f;
        switch (kind_) {
            case Kind::Enemy1:
                return (kHp - t->getComponent<game::Enemy1>()->hp) / 0.21f;
            case Kind::Enemy2:
                return (kHp - t->getComponent<game::Enemy2>()->hp) / 0.11f;
            case Kind::Enemy3:
                return (kHp - t->getComponent<game::Enemy3>()->hp) / 0.17f;
            case Kind::Enemy4:
                return (kHp - t->getComponent<game::Enemy4>()->hp) / 0.07f;
            case Kind::Minion:
                return (kHp - t->getComponent<game::Enemy5>()->hp) / 0.5f;
            case Kind::Boss:
                return (kHp - t->getComponent<game::EnemyBoss1>()->hp) / 0.003f;
            case Kind::StageBox:
                return kHp - t->getComponent<game::Stage2BoxCtrl>()->hp;
            case Kind::EnemyShield:
            case Kind::Wall:
                return 0.0f;
        }
        return 0.0f;
    }

    // The target, `distance` metres ahead of the muzzle along its line, standing on the floor.
    void placeTarget(Kind kind, float distance) {
        kind_ = kind;
        const sb::Transform& muzzle = gun().firePos->transform();
        glm::vec3 at = muzzle.position() + muzzle.forward() * distance;
        at.y = 0.0f;
        farZ_ = at.z;
        sb::GameObject* t = nullptr;
        switch (kind) {
            case Kind::Wall: {
                t = &scene().createObject("TestWall");
                t->setTag("WALL");
                t->transform().setPosition(at + glm::vec3(0, 2, 0));
                t->addComponent<sb::BoxCollider>().size = {4.0f, 4.0f, 0.2f};
                farZ_ += 0.1f;
                break;
            }
            case Kind::EnemyShield:
                t = &spawn("EnemyShield", at, 180.0f);
                farZ_ += 0.1f;
                break;
            default:
                t = &spawn(nameOf(kind), at, 180.0f);
                farZ_ += kind == Kind::Boss ? 1.5f : 0.8f;
                break;
        }
        target_.reset(t);
        quieten(*t);  // before its first look round
        frames(1);    // started: the boss has set its attack timers
        quieten(*t);
    }

    // Targets keep still and hold their fire, so only the player's shots are measured.
    void quieten(sb::GameObject& t) {
        const auto still = [](auto* enemy) {
            if (!enemy) return;
            enemy->hp = kHp;
            enemy->MoveSpeed = 0.0f;
            enemy->FindRange = 0.0f;
        };
        still(t.getComponent<game::Enemy1>());
        still(t.getComponent<game::Enemy2>());
        still(t.getComponent<game::Enemy3>());
        still(t.getComponent<game::Enemy4>());
        still(t.getComponent<game::Enemy5>());
        if (auto* gun1 = t.getComponent<game::EnemyAttackCtrl>()) {
            gun1->fireAllow = false;
            gun1->fireSafe = false;
        }
        if (auto* gun3 = t.getComponent<game::Enemy3AttackCtrl2>()) gun3->bullet = {};
        if (auto* boss = t.getComponent<game::EnemyBoss1>()) {
            boss->hp = kHp;
            boss->cancelInvoke("Attack1");
            boss->cancelInvoke("Attack2");
            boss->cancelInvoke("Attack3");
        }
        if (auto* box = t.getComponent<game::Stage2BoxCtrl>()) box->hp = kHp;
    }

    static const char* nameOf(Kind kind) {
        for (const TargetCase& c : kTargets)
            if (c.kind == kind) return c.name;
        return "";
    }

    game::AttackCtrl& gun() { return *find("AttackButton")->getComponent<game::AttackCtrl>(); }

    // Live player shots beyond the target's far side: shots that went through or round it.
    int shotsBeyondTarget() {
        int n = 0;
        for (const auto& object : scene().objects()) {
            if (object->name() == "PlayerBullet" && !object->isBeingRemoved() &&
                object->transform().position().z > farZ_ + 0.3f) {
                ++n;
            }
        }
        return n;
    }

    static constexpr float kHp = 1000.0f;
    Kind kind_ = Kind::Wall;
    sb::Ref<sb::GameObject> target_;
    float farZ_ = 0.0f;
};

TEST_F(RealPlayShots, EveryShotOfABurstEndsOnItsTargetAtEveryDistanceAndFrameRate) {
    remove("StageBox1");
    for (const TargetCase& t : kTargets) {
        for (float fps : {30.0f, 60.0f, 90.0f}) {
            for (float distance : {2.0f, 8.0f, 15.0f, 25.0f}) {
                SCOPED_TRACE(std::string(t.name) + " " + std::to_string(distance) + " m ahead at " +
                             std::to_string(static_cast<int>(fps)) + " fps");
                standAt({kLaneX, 0.0f, kStartZ});
                player().HP = 1.0f;
                gun().fireSpeed = kBurstGap;
                placeTarget(t.kind, distance);
                const int shots = spawned("PlayerBullet");
                const int wallBursts = spawned("PlayerBulletDead");
                const int shieldBursts = spawned("PlayerBulletDead3");

                holdFire(true);
                int beyond = 0;
                const int burstFrames = static_cast<int>(kBurstGap * (kShots - 0.5f) * fps);
                for (int f = 0; f < burstFrames; ++f) {
                    frames(1, fps);
                    beyond += shotsBeyondTarget();
                }
                holdFire(false);
                for (int f = 0; f < static_cast<int>(1.5f * fps); ++f) {
                    frames(1, fps);
                    beyond += shotsBeyondTarget();
                }

                const int fired = spawned("PlayerBullet") - shots;
                EXPECT_GE(fired, kShots - 1);  // the gun re-arms on a frame
                EXPECT_EQ(beyond, 0) << "shots went past the target";
                EXPECT_EQ(scene().countActive("PlayerBullet"), 0) << "shots still flying";
                // The enemy shields of types 2 and 4 may go up after the first hit: a shot
                // that ends on one counts as a hit as well.
                const int onShields = spawned("PlayerBulletDead3") - shieldBursts;
                const int onWalls = spawned("PlayerBulletDead") - wallBursts;
                const int onBody = static_cast<int>(std::lround(bodyHits()));
                if (t.kind == Kind::EnemyShield)
                    EXPECT_EQ(onShields, fired);
                else if (t.kind == Kind::Wall)
                    EXPECT_EQ(onWalls, fired);
                else
                    EXPECT_EQ(onBody + onShields, fired);

                if (sb::GameObject* left = target_.get()) scene().destroy(*left);
                frames(1);
            }
        }
    }
    EXPECT_EQ(takeErrors(), "");
}

}  // namespace
}  // namespace scenetest
