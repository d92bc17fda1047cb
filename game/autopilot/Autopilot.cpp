#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/SceneControls.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/autopilot/EnemyLook.h"
#include "game/autopilot/ScreenView.h"
#include "game/autopilot/Targeting.h"
#include "game/boss/EnemyBoss1.h"
#include "game/frame/FrameNames.h"
#include "game/player/AttackCtrl.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerNames.h"
#include "game/player/ShieldCtrl.h"
#include "game/player/zt_ControllerExample.h"
#include "game/stages/StageNames.h"

namespace game {

namespace {

using autopilot::EnemyLook;
using autopilot::lookAtEnemy;
using sb::GameObject;
using sb::TouchEvent;

const char* const kStageBoxes[] = {"StageBox1", "StageBox2", "StageBox3", "StageBox4", "StageBox5"};
const char* const kEnemyShots[] = {"EnemyBullet", "Enemy3Bullet", "BossBullet", "EnergyBall"};
// Where the boss's energy balls come down: the floor warning, then the ball itself.
const char* const kHazards[] = {"EnergyWarring", "EnergyBall"};

// How far a shot may stray and still hit (units): a stage box's collider is wider than an
// enemy's, so a shot may stray further.
constexpr float kEnemyRadius = 0.45f;
constexpr float kBoxRadius = 0.9f;
constexpr float kBossRadius = 1.2f;
// How wide what stops a shot is, on the ground (units): half a raised enemy shield's 1.8
// units, a pillar's corner, a crate's corner, an enemy's body.
constexpr float kEnemyShieldRadius = 0.9f;
constexpr float kPillarRadius = 1.0f;
constexpr float kCrateRadius = 0.75f;
constexpr float kBodyRadius = 0.5f;
// Distances in units. A box is broken from a normal fighting range: its wave wakes round the
// player in numbers, and is fought as it comes.
constexpr float kBoxStandOff = 9.0f;
constexpr float kBoxFarthest = 13.0f;
// The boss is fought from a fighting range too, stepping off the warnings of its energy
// balls as they come.
constexpr float kBossKeepOut = 8.0f;
constexpr float kBossNearest = 9.0f;
constexpr float kBossFarthest = 12.0f;
// With nothing awake, an idle enemy is shot from a fighting range, whoever else sees the
// player from there: the place is this far from it, plus up to the stand point's depth.
constexpr float kWakeRange = 8.0f;
constexpr float kPullMargin = 0.7f;  // units beyond the band's near edge
constexpr float kPullDepth = 4.0f;   // units
// A foe is shot from a little beyond its keep-out, close enough not to miss.
constexpr float kFoeBand = 5.0f;  // units
// Shield when a shot will pass this near within this many seconds...
constexpr float kShieldShotClearance = 1.2f;  // units
constexpr float kShieldShotWarning = 0.7f;    // seconds

bool present(const GameObject& o) {
    return o.activeInHierarchy() && !o.isBeingRemoved();
}

// How far the player keeps from an awake enemy of each type: a shooter's reach (3.5;
// the heavy gunner's 4.7) with room to spare, a shield bearer's shield distance (3;
// 3.5 for the heavy one), and a minion, which outruns the player, the reach of a burst.
float keepOutFor(int type) {
    switch (type) {
        case 1:
            return 6.0f;
        case 2:
            return 4.5f;
        case 3:
            return 7.2f;
        case 4:
            return 5.0f;
        default:
            return 3.0f;
    }
}

// Shield bearers (types 2 and 4) never fire: their shields only stop the player's shots.
bool harmless(int type) {
    return type == 2 || type == 4;
}

float groundDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(b.x - a.x, b.z - a.z));
}

// The nearest an enemy shot will come to a player standing still, and when.
void closestApproach(const glm::vec3& player, const autopilot::Shot& shot, float& miss,
                     float& when) {
    const glm::vec2 r{player.x - shot.position.x, player.z - shot.position.z};
    const glm::vec2 v{shot.velocity.x, shot.velocity.z};
    const float v2 = glm::dot(v, v);
    when = v2 > 1e-6f ? std::max(0.0f, glm::dot(r, v) / v2) : 0.0f;
    miss = glm::length(r - v * when);
}

// What the autopilot aims at and how near danger is, from one pass over the scene.
struct Survey {
    autopilot::Situation situation;
    float nearestThreat = 1e9f;  // how far inside its reach the nearest shooter or minion is
    bool shotComing = false;     // an enemy shot will pass within reach soon
    float nearestHazard = 1e9f;
};

template <size_t N>
bool oneOf(const std::string& name, const char* const (&names)[N]) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool startsWith(const std::string& name, const char* prefix) {
    return name.rfind(prefix, 0) == 0;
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

struct Seen {
    const GameObject* object;
    EnemyLook look;
    glm::vec3 at;
};

// Whether a kept stand plan still holds for this target.
bool planHolds(const StandPlan& plan, const GameObject* target, size_t sleepers, double clock) {
    return plan.target.get() == target && plan.sleepers == sleepers && clock - plan.at < 1.0;
}

// The idle enemies nearest the player are weighed for the next to wake.
constexpr size_t kPullChoices = 6;

// How fast an awake enemy is coming, from where it stood last frame: at most its
// running speed, and that speed for one just seen.
float measuredSpeed(const GameObject* o, const glm::vec3& at, float runSpeed, float dt,
                    const std::vector<TrackedFoe>& before, std::vector<TrackedFoe>& now) {
    constexpr float kSmoothing = 0.1f;  // of the new measure, per frame
    float speed = runSpeed;
    for (const TrackedFoe& t : before) {
        if (t.object != o) continue;
        const float measured = dt > 0.0f ? groundDistance(t.at, at) / dt : t.speed;
        speed = std::min(runSpeed, t.speed + kSmoothing * (measured - t.speed));
        break;
    }
    now.push_back({o, at, speed});
    return speed;
}

// One pass over the scene: the enemies awake and idle, what stops shots, the box and the
// boss, and the danger readings with the lists of the situation.
struct Scan {
    Survey survey;
    std::vector<Seen> awake;
    std::vector<Seen> idle;
    std::vector<autopilot::Blocker> blockers;
    const GameObject* box = nullptr;
    const GameObject* boss = nullptr;
    std::vector<TrackedFoe> tracked;  // this pass's awake enemies, measured for the next
};

Scan scanScene(const sb::Scene& scene, const glm::vec3& player, const SceneCache& cache,
               bool shieldUp, float dt, const std::vector<TrackedFoe>& tracked) {
    Scan scan;
    Survey& out = scan.survey;
    autopilot::Situation& s = out.situation;
    std::vector<Seen>& awake = scan.awake;
    std::vector<Seen>& idle = scan.idle;
    std::vector<autopilot::Blocker>& blockers = scan.blockers;
    blockers = cache.scenery;
    s.obstacles = cache.obstacles;
    const GameObject*& box = scan.box;
    const GameObject*& boss = scan.boss;
    std::vector<TrackedFoe>& trackedNow = scan.tracked;
    for (const auto& owned : scene.objects()) {
        const GameObject& o = *owned;
        // What the autopilot watches is spawned at the root, or stands there (box 1);
        // the fixed cover under the arena comes from the cache.
        if (o.transform().parent()) continue;
        const Kind kind = kindOf(o.name());
        if (kind == Kind::Other || !present(o)) continue;
        const glm::vec3 at = o.transform().position();
        switch (kind) {
            case Kind::Enemy:
                if (const EnemyLook look = lookAtEnemy(o); look.live) {
                    (look.awake ? awake : idle).push_back({&o, look, at});
                    if (look.awake) {
                        const float speed =
                            measuredSpeed(&o, at, look.speed, dt, tracked, trackedNow);
                        s.foes.push_back({at, speed, keepOutFor(look.type)});
                        if (!harmless(look.type))
                            out.nearestThreat =
                                std::min(out.nearestThreat, groundDistance(player, at) -
                                                                (keepOutFor(look.type) - 1.5f));
                    }
                    // An idle one is not walked round: a player who goes where the fight
                    // is wakes what stands there, and fights it.
                }
                break;
            case Kind::Shot:
                // An energy ball is a shot and a floor hazard at once.
                if (oneOf(o.name(), kHazards)) {
                    s.hazards.push_back(at);
                    out.nearestHazard = std::min(out.nearestHazard, groundDistance(player, at));
                } else if (const auto* body = o.getComponent<sb::Rigidbody>(); body && !shieldUp) {
                    const autopilot::Shot shot{at, body->velocity()};
                    if (glm::length(shot.velocity) < 1.0f) break;  // spent, lying in the crowd
                    s.shots.push_back(shot);
                    float miss = 0.0f;
                    float when = 0.0f;
                    closestApproach(player, shot, miss, when);
                    if (miss < kShieldShotClearance && when < kShieldShotWarning)
                        out.shotComing = true;
                }
                break;
            case Kind::Hazard:
                s.hazards.push_back(at);
                out.nearestHazard = std::min(out.nearestHazard, groundDistance(player, at));
                break;
            case Kind::EnemyShield:
                blockers.push_back({at, kEnemyShieldRadius});
                break;
            case Kind::Box:
                if (!box) box = &o;
                break;
            case Kind::Boss:
                if (auto* b = o.getComponent<EnemyBoss1>(); !boss && b && b->hp > 0.0f) {
                    boss = &o;
                    // Its energy balls come down in rings round it, up to 12 units out.
                    s.foes.push_back({at, 0.0f, kBossKeepOut});
                }
                break;
            case Kind::Other:
                break;
        }
    }
    return scan;
}

// What the autopilot goes for: the target, where to stand for it, and the situation the
// walk is chosen in. The enemy under fire and the place chosen to stand carry over from
// the last choice while they hold.
struct Choice {
    Survey survey;
    sb::Ref<GameObject> focus;  // the enemy under fire
    StandPlan plan;
};

Choice choose(Scan scan, const glm::vec3& player, const SceneCache& cache, double clock,
              Choice last) {
    Choice choice = std::move(last);
    choice.survey = std::move(scan.survey);
    Survey& out = choice.survey;
    autopilot::Situation& s = out.situation;
    sb::Ref<GameObject>& focus = choice.focus;
    StandPlan& plan = choice.plan;
    const std::vector<Seen>& awake = scan.awake;
    const std::vector<Seen>& idle = scan.idle;
    std::vector<autopilot::Blocker>& blockers = scan.blockers;
    const GameObject* box = scan.box;
    const GameObject* boss = scan.boss;
    const autopilot::Arena arena{cache.arenaMin, cache.arenaMax};
    // Awake enemies are fought first, shooters before shield bearers, as they come.
    if (!awake.empty()) {
        // A shot at an awake enemy that strays onto an idle one wakes it too.
        std::vector<autopilot::Blocker> lineBlockers = blockers;
        for (const Seen& e : idle) lineBlockers.push_back({e.at, kBodyRadius});
        std::vector<autopilot::Candidate> candidates;
        int kept = -1;
        for (const Seen& e : awake) {
            if (e.object == focus.get()) kept = static_cast<int>(candidates.size());
            candidates.push_back({e.at, !harmless(e.look.type), true});
        }
        const int chosen = autopilot::chooseTarget(player, candidates, lineBlockers, kept);
        const Seen& target = awake[static_cast<size_t>(chosen)];
        focus = const_cast<GameObject*>(target.object);
        s.hasTarget = true;
        s.target = target.at;
        s.targetRadius = kEnemyRadius;
        s.cover = lineBlockers;
        s.nearest = keepOutFor(target.look.type) + 1.0f;
        s.farthest = s.nearest + kFoeBand;
        // One held up behind cover is shot from a place with a clear way.
        if (autopilot::lineBlocked(player, target.at, blockers)) {
            if (!planHolds(plan, target.object, idle.size(), clock)) {
                plan = {};
                plan.target = const_cast<GameObject*>(target.object);
                plan.at = clock;
                plan.sleepers = idle.size();
                const autopilot::Sleeper band{target.at, s.nearest - kPullMargin};
                plan.found = autopilot::pullPoint(player, band, {}, arena, blockers, plan.point);
            }
            if (plan.found) {
                s.hasStandPoint = true;
                s.standPoint = plan.point;
            }
        }
        return choice;
    }
    // Only when none is awake is an idle one shot: the one with the shortest walk to a place
    // a fighting range from it with a clear shot. Those that see the player there wake with
    // it and are fought as they come; so are the boss's guards, whose deaths bring the
    // spawner's next wave, when one can be shot from outside the boss's rings.
    // With none to be had, the boss is fought for a second before they are weighed again.
    const bool onBoss = boss && planHolds(plan, boss, idle.size(), clock);
    if (!idle.empty() && !onBoss) {
        if (!planHolds(plan, focus.get(), idle.size(), clock) || !focus ||
            !std::any_of(idle.begin(), idle.end(),
                         [&](const Seen& e) { return e.object == focus.get(); })) {
            std::vector<const Seen*> nearest;
            for (const Seen& e : idle) nearest.push_back(&e);
            const size_t n = std::min(nearest.size(), kPullChoices);
            std::partial_sort(nearest.begin(), nearest.begin() + static_cast<long>(n),
                              nearest.end(), [&](const Seen* a, const Seen* b) {
                                  return groundDistance(player, a->at) <
                                         groundDistance(player, b->at);
                              });
            plan = {};
            plan.at = clock;
            plan.sleepers = idle.size();
            float bestWalk = 1e9f;
            for (size_t i = 0; i < n; ++i) {
                const Seen& e = *nearest[i];
                glm::vec3 point;
                if (!autopilot::pullPoint(player, {e.at, kWakeRange}, {}, arena, blockers, point))
                    continue;
                if (boss && groundDistance(point, boss->transform().position()) < kBossNearest)
                    continue;
                if (const float walk = groundDistance(player, point); walk < bestWalk) {
                    bestWalk = walk;
                    plan.target = const_cast<GameObject*>(e.object);
                    plan.point = point;
                    plan.found = true;
                }
            }
            // With no clear place to shoot from, the nearest is walked up to (not in the boss
            // fight, where that walk would cross the boss's rings).
            if (!plan.found && !boss)
                plan.target = const_cast<GameObject*>(nearest.front()->object);
            focus = plan.target;
        }
        if (const GameObject* target = focus.get()) {
            const Seen& seenTarget = *std::find_if(
                idle.begin(), idle.end(), [&](const Seen& e) { return e.object == target; });
            s.hasTarget = true;
            s.target = seenTarget.at;
            s.targetRadius = kEnemyRadius;
            s.cover = blockers;
            s.nearest = kWakeRange + kPullMargin;
            s.farthest = s.nearest + kPullDepth;
            if (plan.found) {
                s.hasStandPoint = true;
                s.standPoint = plan.point;
            }
            return choice;
        }
    }
    focus = {};
    if (const GameObject* fallback = box ? box : boss) {
        s.hasTarget = true;
        s.target = fallback->transform().position();
        s.targetRadius = box ? kBoxRadius : kBossRadius;
        s.nearest = box ? kBoxStandOff : kBossNearest;
        s.farthest = box ? kBoxFarthest : kBossFarthest;
        s.standOff = box ? kBoxStandOff : 0.0f;
        s.cover = blockers;
        if (!planHolds(plan, fallback, idle.size(), clock)) {
            plan = {};
            plan.target = const_cast<GameObject*>(fallback);
            plan.at = clock;
            plan.sleepers = idle.size();
            plan.point = autopilot::standPointNear(player, s.target, s.nearest + 0.5f, s.farthest,
                                                   arena, blockers, {}, &plan.found);
        }
        s.hasStandPoint = true;
        s.standPoint = plan.point;
    }
    return choice;
}

}  // namespace

void SceneCache::refresh(const sb::Scene& scene) {
    if (rig && tavi) return;
    rig = scene.find(object::kPlayerCharacter);
    if (const GameObject* r = rig.get())
        if (const auto* walker = r->getComponent<zt_ControllerExample>()) {
            arenaMin = {walker->min.x, walker->min.z};
            arenaMax = {walker->max.x, walker->max.z};
        }
    tavi = scene.find(object::kTavi);
    camera = {};
    if (GameObject* r = rig.get())
        if (sb::Transform* eye = r->transform().find("Main Camera")) camera = &eye->gameObject();
    attackButton = scene.find("AttackButton");
    shieldButton = scene.find("ShieldButton");
    restartButton = scene.findPath("Canvas_UI/GameOver/Panel/RestartButton");
    playerShield = {};
    if (const GameObject* button = shieldButton.get())
        if (const auto* shield = button->getComponent<ShieldCtrl>()) playerShield = shield->Shield;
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

Autopilot::Autopilot(PilotModel model, std::uint32_t seed) : model_(model, seed) {
}

void Autopilot::attach(sb::Engine& engine) {
    locate_ = sb::input::sceneControlLocator(engine);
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
    if (model_.model() != PilotModel::Expert) {
        playAsModel(scene, *rig, vitals->HP);
        return;
    }
    const glm::vec3 player = rig->transform().position();
    // The scene is surveyed and the walk chosen afresh every kReplanSeconds of game time;
    // in between, the aim follows the target every frame.
    const bool replan = clock_ - lastPlan_ >= kReplanSeconds;
    if (replan) {
        const GameObject* shieldBody = cache_.playerShield.get();
        const bool shieldUp = shieldBody && shieldBody->activeInHierarchy();
        const float sinceLast = static_cast<float>(std::min(clock_ - lastPlan_, 1.0));
        Scan scan = scanScene(scene, player, cache_, shieldUp, sinceLast, tracked_);
        tracked_ = std::move(scan.tracked);
        Choice choice = choose(std::move(scan), player, cache_, clock_, {{}, focus_, plan_});
        focus_ = choice.focus;
        plan_ = choice.plan;
        Survey seen = std::move(choice.survey);
        situation_ = std::move(seen.situation);
        danger_ =
            seen.nearestThreat < 0.0f || seen.shotComing || seen.nearestHazard < kShieldHazardRange;
        lastPlan_ = clock_;
    } else if (const GameObject* target = focus_.get()) {
        situation_.target = target->transform().position();
    }
    autopilot::Situation& situation = situation_;
    situation.position = player;
    situation.forward = rig->transform().forward();
    situation.lastWalk = lastWalk_;
    situation.arenaMin = cache_.arenaMin;
    situation.arenaMax = cache_.arenaMax;
    GameObject* attackButton = cache_.attackButton.get();
    const auto* gun = attackButton ? attackButton->getComponent<AttackCtrl>() : nullptr;
    situation.gunReady = gun && gun->fireSafe;
    const autopilot::Decision decision =
        replan ? autopilot::steer(situation) : autopilot::steerWith(situation, lastWalk_);
    lastWalk_ = decision.walk;
    deflect(move_, decision.move);
    deflect(camera_, {decision.turn, 0.0f});
    attack_.hold(decision.attack, locate_, touches_);

    GameObject* shieldButton = cache_.shieldButton.get();
    const auto* button = shieldButton ? shieldButton->getComponent<sb::Button>() : nullptr;
    if (danger_ && button && button->enabled()) shield_.tap(locate_, touches_);
}

void Autopilot::playAsModel(sb::Scene& scene, GameObject& rig, float hp) {
    if (cache_.tavi.get() != modelGame_.get()) {  // a new game: nothing of the last is known
        model_.reset();
        modelGame_ = cache_.tavi;
    }
    autopilot::Eye eye;
    eye.forward = rig.transform().forward();
    eye.position = rig.transform().position();
    if (const GameObject* camera = cache_.camera.get())
        eye.position = camera->transform().position();
    autopilot::Sight now = autopilot::lookAtScreen(scene, eye, clock_);
    now.hp = hp;

    autopilot::Self self;
    self.position = rig.transform().position();
    self.forward = rig.transform().forward();
    GameObject* shieldButton = cache_.shieldButton.get();
    const auto* button = shieldButton ? shieldButton->getComponent<sb::Button>() : nullptr;
    self.shieldReady = button && button->enabled();
    GameObject* attackButton = cache_.attackButton.get();
    const auto* gun = attackButton ? attackButton->getComponent<AttackCtrl>() : nullptr;
    self.gunReady = gun && gun->fireSafe;
    self.arenaMin = cache_.arenaMin;
    self.arenaMax = cache_.arenaMax;
    self.cover = cache_.scenery;

    const autopilot::Controls c = model_.frame(now, self);
    autopilot::Situation aim;
    aim.position = self.position;
    aim.forward = self.forward;
    aim.hasTarget = c.turning;
    aim.target = c.aimAt;
    const autopilot::Decision d = autopilot::steerWith(aim, c.walk);
    deflect(move_, d.move);
    deflect(camera_, {c.turning ? d.turn : c.scan, 0.0f});
    attack_.hold(c.holdFire || c.tapFire, locate_, touches_);
    if (c.raiseShield && self.shieldReady) shield_.tap(locate_, touches_);
}

void Autopilot::clickWhenDue(const char* element) {
    if (clock_ - lastClick_ < kClickInterval) return;
    click_.element = element;
    if (click_.tap(locate_, touches_)) lastClick_ = clock_;
}

void Autopilot::dropLostFingers() {
    for (sb::input::VirtualFinger* f : {&move_, &camera_, &attack_, &shield_})
        if (f->down && !(f->target && f->target->activeInHierarchy())) f->lift(touches_);
}

void Autopilot::liftAll() {
    for (sb::input::VirtualFinger* f : {&move_, &camera_, &attack_, &shield_}) f->lift(touches_);
}

void Autopilot::deflect(sb::input::VirtualFinger& f, const glm::vec2& fraction) {
    if (!f.down && !f.press(locate_, touches_)) return;
    glm::vec2 push = fraction;
    if (const float length = glm::length(push); length > 1.0f) push /= length;
    f.moveTo(push, touches_);
}

}  // namespace game
