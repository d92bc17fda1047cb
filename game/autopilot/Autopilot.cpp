#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/view/SceneControls.h"
#include "game/autopilot/Targeting.h"
#include "game/boss/EnemyBoss1.h"
#include "game/enemies/Enemy1.h"
#include "game/enemies/Enemy2.h"
#include "game/enemies/Enemy3.h"
#include "game/enemies/Enemy4.h"
#include "game/enemies/Enemy5.h"
#include "game/frame/FrameNames.h"
#include "game/player/AttackCtrl.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerNames.h"
#include "game/player/zt_ControllerExample.h"
#include "game/stages/StageNames.h"

namespace game {

namespace {

using sb::GameObject;
using sb::TouchEvent;

const char* const kStageBoxes[] = {"StageBox1", "StageBox2", "StageBox3", "StageBox4", "StageBox5"};
const char* const kEnemyShots[] = {"EnemyBullet", "Enemy3Bullet", "BossBullet", "EnergyBall"};
// Where the boss's energy balls come down: the floor warning, then the ball itself.
const char* const kHazards[] = {"EnergyWarring", "EnergyBall"};

// A stage box's collider is wider than an enemy's, so a shot may stray further.
constexpr float kEnemyRadius = 0.45f;
constexpr float kBoxRadius = 0.9f;
constexpr float kBossRadius = 1.2f;
// How wide what stops a shot is, on the ground: half a raised enemy shield's 1.8
// units, a pillar's corner, a crate's corner.
constexpr float kEnemyShieldRadius = 0.9f;
constexpr float kPillarRadius = 1.0f;
constexpr float kCrateRadius = 0.75f;
// How near to walk to each kind of target: a box is shot from afar, since its
// wave appears around it; an enemy is met just outside its reach.
constexpr float kEnemyKeepDistance = 9.0f;
// A shield bearer is met nearer, but beyond the 3 units where it raises its shield.
constexpr float kBystanderKeepDistance = 6.0f;
constexpr float kBoxKeepDistance = 16.0f;
constexpr float kBossKeepDistance = 12.0f;
// How much further than an idle shooter's FindRange the player keeps from it.
constexpr float kWakeMargin = 0.8f;
// A box's wave appears up to 11 units around it: it is broken from beyond that.
constexpr float kBoxStandOff = 13.0f;

bool present(const GameObject& o) {
    return o.activeInHierarchy() && !o.isBeingRemoved();
}

// A ground enemy or gate minion that can still be hurt, and whether it has seen
// the player (an idle one stays put until the player comes within its FindRange
// or shoots it).
struct EnemyLook {
    bool live = false;
    bool awake = false;
    float findRange = 0.0f;  // how near the player may come before it wakes
};

template <class E>
EnemyLook lookAt(const E* e, bool live) {
    if (!e) return {};
    return {live, e->ES != EnemyState::Idle, e->FindRange};
}

EnemyLook lookAtEnemy(const GameObject& o) {
    const std::string& n = o.name();
    if (n.size() != 6 || n.compare(0, 5, "Enemy") != 0) return {};
    switch (n[5]) {
        case '1': {
            const auto* e = o.getComponent<Enemy1>();
            return lookAt(e, e && !e->dead());
        }
        case '2': {
            const auto* e = o.getComponent<Enemy2>();
            return lookAt(e, e && !e->dead());
        }
        case '3': {
            const auto* e = o.getComponent<Enemy3>();
            return lookAt(e, e && !e->dead());
        }
        case '4': {
            const auto* e = o.getComponent<Enemy4>();
            return lookAt(e, e && !e->dead());
        }
        case '5': {
            const auto* e = o.getComponent<Enemy5>();
            return lookAt(e, e && e->hp > 0.0f);
        }
        default:
            return {};
    }
}

float groundDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(b.x - a.x, b.z - a.z));
}

// What the autopilot aims at and how near danger is, from one pass over the scene.
struct Survey {
    bool hasTarget = false;
    glm::vec3 target{0.0f};
    float targetRadius = kEnemyRadius;
    float keepDistance = kEnemyKeepDistance;
    float standOff = 0.0f;
    float flank = 0.0f;
    std::vector<glm::vec3> threats;
    std::vector<glm::vec3> bystanders;
    std::vector<glm::vec3> sleepers;
    std::vector<glm::vec3> obstacles;
    std::vector<glm::vec3> hazards;
    float nearestThreat = 1e9f;
    float nearestShot = 1e9f;
    float nearestHazard = 1e9f;
    float wakeRange = 0.0f;  // the widest FindRange of the idle shooters
};

template <size_t N>
bool oneOf(const std::string& name, const char* const (&names)[N]) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool startsWith(const std::string& name, const char* prefix) {
    return name.rfind(prefix, 0) == 0;
}

// Shield bearers (types 2 and 4) never fire: their shields only stop the player's shots.
bool harmless(const GameObject& enemy) {
    return enemy.name() == "Enemy2" || enemy.name() == "Enemy4";
}

// What a root object's name makes it, for the autopilot. Names are tested by their
// first letter first: the scene holds hundreds of objects, and most are scenery.
enum class Kind { Other, Enemy, Shot, Hazard, EnemyShield, Box, Boss };

Kind kindOf(const std::string& n) {
    if (n.empty()) return Kind::Other;
    switch (n[0]) {
        case 'E':
            if (n.size() == 6 && n.compare(0, 5, "Enemy") == 0) return Kind::Enemy;
            if (oneOf(n, kEnemyShots)) return Kind::Shot;
            if (oneOf(n, kHazards)) return Kind::Hazard;
            if (n == "EnemyShield") return Kind::EnemyShield;
            if (n == "EnemyBoss1") return Kind::Boss;
            return Kind::Other;
        case 'B':
            return oneOf(n, kEnemyShots) ? Kind::Shot : Kind::Other;
        case 'S':
            return oneOf(n, kStageBoxes) ? Kind::Box : Kind::Other;
        default:
            return Kind::Other;
    }
}

Survey survey(const sb::Scene& scene, const glm::vec3& player, const SceneCache& cache,
              sb::Ref<GameObject>& focus) {
    Survey s;
    std::vector<const GameObject*> enemies;
    std::vector<autopilot::Candidate> candidates;
    std::vector<autopilot::Blocker> blockers = cache.scenery;
    s.obstacles = cache.obstacles;
    const GameObject* box = nullptr;
    const GameObject* boss = nullptr;
    for (const auto& owned : scene.objects()) {
        const GameObject& o = *owned;
        // What the autopilot watches is spawned at the root, or stands there (box 1);
        // the fixed cover under the arena comes from the cache.
        if (o.transform().parent()) continue;
        const Kind kind = kindOf(o.name());
        if (kind == Kind::Other || !present(o)) continue;
        const glm::vec3 at = o.transform().position();
        const float d = groundDistance(player, at);
        switch (kind) {
            case Kind::Enemy:
                if (const EnemyLook look = lookAtEnemy(o); look.live) {
                    const bool threat = !harmless(o);
                    enemies.push_back(&o);
                    candidates.push_back({at, threat, look.awake});
                    if (threat && !look.awake) {
                        s.sleepers.push_back(at);
                        s.wakeRange = std::max(s.wakeRange, look.findRange);
                    } else if (threat) {
                        s.threats.push_back(at);
                        s.nearestThreat = std::min(s.nearestThreat, d);
                    } else {
                        s.bystanders.push_back(at);
                    }
                }
                break;
            case Kind::Shot:
                s.nearestShot = std::min(s.nearestShot, d);
                // An energy ball is a shot and a floor hazard at once.
                if (oneOf(o.name(), kHazards)) {
                    s.hazards.push_back(at);
                    s.nearestHazard = std::min(s.nearestHazard, d);
                }
                break;
            case Kind::Hazard:
                s.hazards.push_back(at);
                s.nearestHazard = std::min(s.nearestHazard, d);
                break;
            case Kind::EnemyShield:
                blockers.push_back({at, kEnemyShieldRadius});
                break;
            case Kind::Box:
                if (!box) box = &o;
                break;
            case Kind::Boss:
                if (auto* b = o.getComponent<EnemyBoss1>(); !boss && b && b->hp > 0.0f) boss = &o;
                break;
            case Kind::Other:
                break;
        }
    }
    if (!enemies.empty()) {
        int kept = -1;
        for (size_t i = 0; i < enemies.size(); ++i)
            if (enemies[i] == focus.get()) kept = static_cast<int>(i);
        const int chosen = autopilot::chooseTarget(player, candidates, blockers, kept);
        focus = const_cast<GameObject*>(enemies[static_cast<size_t>(chosen)]);
        s.hasTarget = true;
        s.target = focus->transform().position();
        s.flank = autopilot::flankSign(player, s.target, blockers);
        if (!candidates[static_cast<size_t>(chosen)].threat)
            s.keepDistance = kBystanderKeepDistance;
        return s;
    }
    focus = {};
    if (const GameObject* fallback = box ? box : boss) {
        s.hasTarget = true;
        s.target = fallback->transform().position();
        s.targetRadius = box ? kBoxRadius : kBossRadius;
        s.keepDistance = box ? kBoxKeepDistance : kBossKeepDistance;
        s.standOff = box ? kBoxStandOff : 0.0f;
    }
    return s;
}

}  // namespace

void SceneCache::refresh(const sb::Scene& scene) {
    if (rig && tavi) return;
    rig = scene.find(object::kPlayerCharacter);
    tavi = scene.find(object::kTavi);
    attackButton = scene.find("AttackButton");
    shieldButton = scene.find("ShieldButton");
    restartButton = scene.findPath("Canvas_UI/GameOver/Panel/RestartButton");
    scenery.clear();
    obstacles.clear();
    for (const auto& owned : scene.objects()) {
        const GameObject& o = *owned;
        if (o.tag() != tag::kWall) continue;
        const std::string& n = o.name();
        const float radius = startsWith(n, "Pillar")  ? kPillarRadius
                             : startsWith(n, "Crate") ? kCrateRadius
                                                      : 0.0f;
        if (radius <= 0.0f) continue;
        const glm::vec3 at = o.transform().position();
        scenery.push_back({at, radius});
        obstacles.push_back(at);
    }
}

void Autopilot::attach(sb::Engine& engine) {
    locate_ = sb::view::sceneControlLocator(engine);
    engine.setFrameInput([this](sb::Engine& e) { frame(e); });
}

void Autopilot::detach(sb::Engine& engine) {
    engine.setFrameInput({});
}

void Autopilot::frame(sb::Engine& engine) {
    clock_ += engine.time().deltaTime;
    dropLostFingers();
    if (sb::Scene* scene = engine.scene()) {
        const std::string& name = scene->name();
        if (name == "Title") {
            clickWhenDue("TitleButton");
        } else if (name == "Ingame") {
            cache_.refresh(*scene);
            if (const GameObject* restart = cache_.restartButton.get();
                restart && restart->activeInHierarchy()) {
                liftAll();
                clickWhenDue("RestartButton");
            } else {
                playIngame(*scene);
            }
        } else {
            liftAll();
        }
    }
    for (const TouchEvent& t : touches_) engine.input().queue(t);
    touches_.clear();
}

void Autopilot::playIngame(sb::Scene& scene) {
    GameObject* rig = cache_.rig.get();
    GameObject* tavi = cache_.tavi.get();
    const auto* vitals = tavi ? tavi->getComponent<PlayerCtrl>() : nullptr;
    if (!rig || !vitals || vitals->HP <= 0.0f) {
        liftAll();
        return;
    }
    const glm::vec3 player = rig->transform().position();
    const Survey seen = survey(scene, player, cache_, focus_);

    autopilot::Situation situation;
    situation.position = player;
    situation.forward = rig->transform().forward();
    situation.hasTarget = seen.hasTarget;
    situation.target = seen.target;
    situation.targetRadius = seen.targetRadius;
    situation.keepDistance = seen.keepDistance;
    situation.standOff = seen.standOff;
    situation.flank = seen.flank;
    situation.enemies = seen.threats;
    situation.bystanders = seen.bystanders;
    situation.sleepers = seen.sleepers;
    situation.obstacles = seen.obstacles;
    situation.hazards = seen.hazards;
    if (const auto* walker = rig->getComponent<zt_ControllerExample>()) {
        situation.arenaMin = {walker->min.x, walker->min.z};
        situation.arenaMax = {walker->max.x, walker->max.z};
    }
    GameObject* attackButton = cache_.attackButton.get();
    const auto* gun = attackButton ? attackButton->getComponent<AttackCtrl>() : nullptr;
    situation.gunReady = gun && gun->fireSafe;
    situation.strafeSign =
        static_cast<long long>(std::floor(clock_ / kStrafePeriod)) % 2 == 0 ? 1.0f : -1.0f;
    // Idle shooters are given a berth a little wider than the range they wake at.
    autopilot::Tuning tuning;
    if (seen.wakeRange > 0.0f) tuning.wakeDistance = seen.wakeRange + kWakeMargin;
    const autopilot::Decision decision = autopilot::steer(situation, tuning);

    deflect(move_, decision.move);
    deflect(camera_, {decision.turn, 0.0f});
    attack_.hold(decision.attack, locate_, touches_);

    const bool danger = seen.nearestThreat < kShieldEnemyRange ||
                        seen.nearestShot < kShieldShotRange ||
                        seen.nearestHazard < kShieldHazardRange;
    GameObject* shieldButton = cache_.shieldButton.get();
    const auto* button = shieldButton ? shieldButton->getComponent<sb::Button>() : nullptr;
    if (danger && button && button->enabled()) shield_.tap(locate_, touches_);
}

void Autopilot::clickWhenDue(const char* element) {
    if (clock_ - lastClick_ < kClickInterval) return;
    click_.element = element;
    if (click_.tap(locate_, touches_)) lastClick_ = clock_;
}

void Autopilot::dropLostFingers() {
    for (sb::view::VirtualFinger* f : {&move_, &camera_, &attack_, &shield_})
        if (f->down && !(f->target && f->target->activeInHierarchy())) f->lift(touches_);
}

void Autopilot::liftAll() {
    for (sb::view::VirtualFinger* f : {&move_, &camera_, &attack_, &shield_}) f->lift(touches_);
}

void Autopilot::deflect(sb::view::VirtualFinger& f, const glm::vec2& fraction) {
    if (!f.down && !f.press(locate_, touches_)) return;
    glm::vec2 push = fraction;
    if (const float length = glm::length(push); length > 1.0f) push /= length;
    f.moveTo(push, touches_);
}

}  // namespace game
