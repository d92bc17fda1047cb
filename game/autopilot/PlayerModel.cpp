#include "game/autopilot/PlayerModel.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using autopilot::Controls;
using autopilot::SeenEnemy;
using autopilot::Self;
using autopilot::Sight;

constexpr float kPi = 3.14159265f;

// An enemy out of sight is remembered where it was last seen for this long (seconds).
constexpr double kMemorySeconds = 3.0;
// How near (units) each kind of player walks to what it shoots at when nothing is awake:
// a newcomer walks right up, the others fight from a normal range.
constexpr float kNoviceStop = 2.5f;
constexpr float kFightRange = 9.0f;
// The average player keeps this band from the nearest awake enemy, and strafes this
// long after a hit.
constexpr float kAverageNear = 6.0f;
constexpr float kAverageFar = 10.0f;
constexpr double kDodgeSeconds = 1.0;
// The skilled player backs off from awake enemies nearer than this, and keeps this
// far from the boss (outside its rings of energy balls).
constexpr float kSkilledBackOff = 9.0f;
constexpr float kBossRange = 13.0f;
// The skilled player shields when a shot will pass this near within this many seconds,
// a minion comes this near, or a floor warning is this near.
constexpr float kShotClearance = 1.2f;
constexpr float kShotWarning = 0.7f;
constexpr float kMinionNear = 4.0f;
constexpr float kHazardNear = 3.5f;
// "Roughly facing" for the novice's held fire, degrees; the average player's is tighter.
constexpr float kNoviceFacing = 20.0f;
constexpr float kAverageFacing = 10.0f;
// A player keeps off the walls by this much when it can (units inside the walkable edge).
constexpr float kWallMargin = 2.0f;
// A fight where nothing falls and nothing hits for this long (seconds) sends a player out
// to the open middle, for this long.
constexpr double kPatience = 6.0;
constexpr double kPush = 2.0;
// Nearer than this (units) the skilled player backs off from a shield bearer: its
// raised shield, faced from too close, never drops.
constexpr float kTooClose = 4.5f;
// A step round cover lasts this long (seconds): a few units at a walk.
constexpr double kStepSeconds = 1.5;

float groundDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(b.x - a.x, b.z - a.z));
}

glm::vec2 toward(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec2 d{to.x - from.x, to.z - from.z};
    const float l = glm::length(d);
    return l > 1e-4f ? d / l : glm::vec2(0.0f);
}

bool hurts(int type) {
    return type != 2 && type != 4;  // the shield bearers never fire
}

// A walk that would leave the floor near a wall loses the part that leads into it.
glm::vec2 slideAlongWalls(glm::vec2 walk, const Self& self) {
    const glm::vec2 p{self.position.x, self.position.z};
    for (int axis = 0; axis < 2; ++axis) {
        if (p[axis] < self.arenaMin[axis] + kWallMargin && walk[axis] < 0.0f) walk[axis] = 0.0f;
        if (p[axis] > self.arenaMax[axis] - kWallMargin && walk[axis] > 0.0f) walk[axis] = 0.0f;
    }
    const float l = glm::length(walk);
    return l > 1e-4f ? walk / l : glm::vec2(0.0f);
}

// The way out that a careful player takes: away from every awake foe (the nearer, the
// more), off the walls and off the floor warnings, weighed over sixteen headings.
glm::vec2 retreat(const Self& self, const std::vector<const SeenEnemy*>& foes,
                  const std::vector<glm::vec3>& hazards) {
    glm::vec2 best{0.0f};
    float bestScore = -1e9f;
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * kPi / 8.0f;
        const glm::vec2 dir{std::sin(a), std::cos(a)};
        const glm::vec3 ahead = self.position + glm::vec3(dir.x, 0.0f, dir.y) * 2.5f;
        float score = 0.0f;
        for (const SeenEnemy* f : foes) {
            const float d = std::max(groundDistance(self.position, f->at), 1.0f);
            score += glm::dot(dir, -toward(self.position, f->at)) / d;
            if (groundDistance(ahead, f->at) < 2.5f) score -= 2.0f;
        }
        for (const glm::vec3& h : hazards)
            if (groundDistance(ahead, h) < kHazardNear) score -= 1.0f;
        for (int axis = 0; axis < 2; ++axis) {
            const float at = ahead[axis == 0 ? 0 : 2];
            if (at < self.arenaMin[axis] + kWallMargin || at > self.arenaMax[axis] - kWallMargin)
                score -= 3.0f;
        }
        // Backing into a corner ends badly: the open middle draws it, the more the
        // nearer the walls are.
        const glm::vec2 middle = (self.arenaMin + self.arenaMax) * 0.5f;
        const glm::vec2 here{self.position.x, self.position.z};
        const glm::vec2 half = (self.arenaMax - self.arenaMin) * 0.5f;
        const float offCentre = std::max(std::fabs(here.x - middle.x) / std::max(half.x, 1.0f),
                                         std::fabs(here.y - middle.y) / std::max(half.y, 1.0f));
        if (glm::length(middle - here) > 1e-3f)
            score += 0.6f * offCentre * offCentre * glm::dot(dir, glm::normalize(middle - here));
        if (score > bestScore) {
            bestScore = score;
            best = dir;
        }
    }
    return best;
}

// The nearest a shot comes to where the player stands, and when.
void closestApproach(const glm::vec3& player, const autopilot::Shot& shot, float& miss,
                     float& when) {
    const glm::vec2 r{player.x - shot.position.x, player.z - shot.position.z};
    const glm::vec2 v{shot.velocity.x, shot.velocity.z};
    const float v2 = glm::dot(v, v);
    when = v2 > 1e-6f ? std::max(0.0f, glm::dot(r, v) / v2) : 0.0f;
    miss = glm::length(r - v * when);
}

float facingError(const Self& self, const glm::vec3& point) {
    return std::fabs(autopilot::headingError(self.position, self.forward, point));
}

}  // namespace

bool parsePilotModel(std::string_view word, PilotModel& out) {
    constexpr PilotModel all[] = {PilotModel::Novice, PilotModel::Average, PilotModel::Skilled,
                                  PilotModel::Expert};
    for (PilotModel m : all)
        if (word == pilotModelName(m)) {
            out = m;
            return true;
        }
    return false;
}

const char* pilotModelName(PilotModel model) {
    switch (model) {
        case PilotModel::Novice:
            return "novice";
        case PilotModel::Average:
            return "average";
        case PilotModel::Skilled:
            return "skilled";
        case PilotModel::Expert:
            return "expert";
    }
    return "expert";
}

ModelTraits traitsOf(PilotModel model) {
    switch (model) {
        case PilotModel::Novice:
            return {0.45f, 10.0f, 4.0f};
        case PilotModel::Average:
            return {0.25f, 5.0f, 6.0f};
        case PilotModel::Skilled:
            return {0.18f, 2.0f, 10.0f};
        case PilotModel::Expert:
            break;
    }
    return {0.0f, 0.0f, 40.0f};
}

PlayerModel::PlayerModel(PilotModel model, std::uint32_t seed)
    : model_(model), traits_(traitsOf(model)), random_(seed) {
}

void PlayerModel::reset() {
    seen_.clear();
    memory_.clear();
    nextChoice_ = 0.0;
    lastHP_ = 1.0f;
    dodgeUntil_ = -1.0;
    lastProgress_ = 0.0;
    progressTarget_ = nullptr;
    stepUntil_ = -1.0;
    held_ = {};
}

const Sight& PlayerModel::delayedSight(double now) const {
    // The newest sight at least the delay old; the oldest kept while the game is young.
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it)
        if (now - it->time >= static_cast<double>(traits_.delay) - 1e-6) return *it;
    return seen_.front();
}

void PlayerModel::remember(const Sight& sight) {
    for (const SeenEnemy& e : sight.enemies) {
        if (e.bar <= 0.0f) {  // seen dead: forgotten
            memory_.erase(std::remove_if(memory_.begin(), memory_.end(),
                                         [&](const Memory& m) { return m.enemy.id == e.id; }),
                          memory_.end());
            continue;
        }
        auto it = std::find_if(memory_.begin(), memory_.end(),
                               [&](const Memory& m) { return m.enemy.id == e.id; });
        if (it == memory_.end())
            memory_.push_back({e, sight.time});
        else
            *it = {e, sight.time};
    }
    // What is long out of sight, or was seen with an empty bar, is forgotten.
    memory_.erase(std::remove_if(memory_.begin(), memory_.end(),
                                 [&](const Memory& m) {
                                     return sight.time - m.seen > kMemorySeconds ||
                                            m.enemy.bar <= 0.0f;
                                 }),
                  memory_.end());
}

void PlayerModel::wanderAim() {
    // A random walk within the model's bound: each choice moves the error by up to a
    // third of the bound, and it comes back off the edges.
    std::uniform_real_distribution<float> step(-traits_.aimError / 3.0f, traits_.aimError / 3.0f);
    aimError_ = std::clamp(aimError_ + step(random_), -traits_.aimError, traits_.aimError);
}

autopilot::Controls PlayerModel::frame(const Sight& now, const Self& self) {
    seen_.push_back(now);
    while (seen_.size() > 2 && now.time - seen_[1].time >= static_cast<double>(traits_.delay))
        seen_.pop_front();
    Controls out = held_;
    held_.tapFire = false;
    held_.raiseShield = false;
    if (now.time >= nextChoice_) {
        nextChoice_ = now.time + 1.0 / static_cast<double>(traits_.decisionRate);
        const Sight& sight = delayedSight(now.time);
        remember(sight);
        wanderAim();
        out = decide(sight, self);
        held_ = out;
        held_.tapFire = false;
        held_.raiseShield = false;
        lastHP_ = sight.hp;
    }
    return out;
}

void PlayerModel::getAShotIn(Controls& c, const Sight& sight, const Self& self,
                             const glm::vec3& target, const void* targetId) {
    stepping_ = false;
    float bar = 1.0f;
    for (const Memory& m : memory_)
        if (m.enemy.id == targetId) bar = m.enemy.bar;
    if (targetId != progressTarget_ || bar < progressBar_ - 1e-4f || sight.hp < lastHP_ - 1e-4f)
        lastProgress_ = sight.time;
    progressTarget_ = targetId;
    progressBar_ = bar;
    const glm::vec2 to = toward(self.position, target);
    // Nothing gives for a while (steps to and fro between two covers, a shield that
    // never drops): out to the open middle for a moment, a new angle on everything.
    const double idle = sight.time - lastProgress_;
    if (idle >= kPatience + kPush) lastProgress_ = sight.time;
    if (idle > kPatience) {
        const glm::vec3 middle{(self.arenaMin.x + self.arenaMax.x) * 0.5f, 0.0f,
                               (self.arenaMin.y + self.arenaMax.y) * 0.5f};
        c.walk = groundDistance(self.position, middle) > 2.0f ? toward(self.position, middle)
                                                              : -toward(self.position, target);
        stepUntil_ = -1.0;
        return;
    }
    if (sight.time < stepUntil_ && glm::length(slideAlongWalls(step_, self)) > 0.1f) {
        c.walk = slideAlongWalls(step_, self);
        stepping_ = true;
        return;
    }
    // What stands between: cover ahead of the player and short of the target.
    const float distance = groundDistance(self.position, target);
    std::vector<autopilot::Blocker> between;
    for (const autopilot::Blocker& b : self.cover) {
        const glm::vec2 rel{b.position.x - self.position.x, b.position.z - self.position.z};
        const float along = glm::dot(rel, to);
        if (along > 0.0f && along < distance - 0.5f) between.push_back(b);
    }
    if (!between.empty() && autopilot::lineBlocked(self.position, target, between)) {
        // Steps to the side of the line the cover is not on, for long enough to clear it.
        const autopilot::Blocker& b = between.front();
        const glm::vec2 rel{b.position.x - self.position.x, b.position.z - self.position.z};
        const float side = (to.x * rel.y - to.y * rel.x) > 0.0f ? -1.0f : 1.0f;
        const glm::vec2 step = glm::vec2(to.y, -to.x) * side;
        // Just back from a step, it goes on the same way rather than to and fro; a step
        // that a wall stops goes the other way.
        const bool sameWay = sight.time - stepUntil_ <= kStepSeconds &&
                             std::fabs(glm::dot(step_, to)) < 0.5f && glm::dot(step, step_) < 0.0f;
        if (!sameWay) step_ = step;
        if (glm::length(slideAlongWalls(step_, self)) < 0.1f) step_ = -step_;
        stepUntil_ = sight.time + kStepSeconds;
        c.walk = slideAlongWalls(step_, self);
        stepping_ = true;
        return;
    }
}

void PlayerModel::aimAt(Controls& c, const Self& self, const glm::vec3& point) {
    const glm::vec3 d = point - self.position;
    const float a = glm::radians(aimError_);
    const float cs = std::cos(a);
    const float sn = std::sin(a);
    c.turning = true;
    c.aimAt = self.position + glm::vec3(d.x * cs + d.z * sn, d.y, -d.x * sn + d.z * cs);
}

Controls PlayerModel::decide(const Sight& sight, const Self& self) {
    switch (model_) {
        case PilotModel::Novice:
            return novice(sight, self);
        case PilotModel::Average:
            return average(sight, self);
        default:
            return skilled(sight, self);
    }
}

PlayerModel::Aim PlayerModel::nearestToShoot(const Sight& sight, const Self& self) const {
    Aim aim;
    const auto consider = [&](const glm::vec3& at, const void* id) {
        if (const float d = groundDistance(self.position, at); d < aim.distance) {
            aim = {true, at, id, d};
        }
    };
    for (const Memory& m : memory_) consider(m.enemy.at, m.enemy.id);
    if (sight.hasBox) consider(sight.box, nullptr);
    if (sight.hasBoss) consider(sight.boss, nullptr);
    return aim;
}

Controls PlayerModel::novice(const Sight& sight, const Self& self) {
    Controls c;
    const Aim aim = nearestToShoot(sight, self);
    if (!aim.found) {
        c.scan = 0.4f;  // looks round for something
        return c;
    }
    const glm::vec3 target = aim.at;
    aimAt(c, self, target);
    if (aim.distance > kNoviceStop) c.walk = slideAlongWalls(toward(self.position, target), self);
    getAShotIn(c, sight, self, target, aim.id);
    c.holdFire = !stepping_ && facingError(self, target) < kNoviceFacing;
    return c;
}

Controls PlayerModel::average(const Sight& sight, const Self& self) {
    Controls c;
    const SeenEnemy* foe = nullptr;
    float foeDistance = 1e9f;
    for (const Memory& m : memory_)
        if (m.enemy.awake)
            if (const float d = groundDistance(self.position, m.enemy.at); d < foeDistance) {
                foeDistance = d;
                foe = &m.enemy;
            }
    const bool hit = sight.hp < lastHP_ - 1e-4f;
    if (hit) {
        std::bernoulli_distribution side(0.5);
        dodgeSide_ = side(random_) ? 1.0f : -1.0f;
        dodgeUntil_ = sight.time + kDodgeSeconds;
        c.raiseShield = self.shieldReady;
    }
    glm::vec3 target{0.0f};
    const void* targetId = nullptr;
    bool found = false;
    if (foe) {
        target = foe->at;
        targetId = foe->id;
        found = true;
        const glm::vec2 to = toward(self.position, foe->at);
        if (sight.time < dodgeUntil_)
            c.walk = glm::vec2(to.y, -to.x) * dodgeSide_;
        else if (foeDistance < kAverageNear)
            c.walk = -to;
        else if (foeDistance > kAverageFar)
            c.walk = to;
    } else {
        // Nothing awake: the nearest idle enemy, the box or the boss, from a fighting range.
        const Aim aim = nearestToShoot(sight, self);
        found = aim.found;
        target = aim.at;
        targetId = aim.id;
        if (found && aim.distance > kFightRange) c.walk = toward(self.position, target);
    }
    if (!found) {
        c.scan = 0.4f;
        return c;
    }
    c.walk = slideAlongWalls(c.walk, self);
    if (sight.time >= dodgeUntil_) getAShotIn(c, sight, self, target, targetId);
    aimAt(c, self, target);
    c.holdFire = !stepping_ && facingError(self, target) < kAverageFacing;
    return c;
}

Controls PlayerModel::skilled(const Sight& sight, const Self& self) {
    Controls c;
    std::vector<const SeenEnemy*> awake;
    const SeenEnemy* threat = nullptr;   // the closest that can hurt
    const SeenEnemy* bearer = nullptr;   // the closest shield bearer awake
    const SeenEnemy* sleeper = nullptr;  // the closest idle one
    float threatAt = 1e9f, bearerAt = 1e9f, sleeperAt = 1e9f;
    for (const Memory& m : memory_) {
        const SeenEnemy& e = m.enemy;
        const float d = groundDistance(self.position, e.at);
        if (!e.awake) {
            if (d < sleeperAt) sleeperAt = d, sleeper = &e;
            continue;
        }
        awake.push_back(&e);
        if (hurts(e.type)) {
            if (d < threatAt) threatAt = d, threat = &e;
        } else if (d < bearerAt) {
            bearerAt = d, bearer = &e;
        }
    }
    // Incoming fire, a minion at hand or a warning underfoot: up goes the shield.
    bool danger = false;
    for (const autopilot::Shot& s : sight.shots) {
        float miss = 0.0f, when = 0.0f;
        closestApproach(self.position, s, miss, when);
        if (miss < kShotClearance && when < kShotWarning) danger = true;
    }
    float hazardAt = 1e9f;
    for (const glm::vec3& h : sight.hazards)
        hazardAt = std::min(hazardAt, groundDistance(self.position, h));
    if (hazardAt < kHazardNear) danger = true;
    for (const SeenEnemy* e : awake)
        if (e->type == 5 && groundDistance(self.position, e->at) < kMinionNear) danger = true;
    c.raiseShield = danger && self.shieldReady;

    glm::vec3 target{0.0f};
    bool found = true;
    float stand = kFightRange;  // how near it goes to a target that does not come
    const SeenEnemy* enemy = threat ? threat : bearer;
    if (!enemy && sleeper && sleeperAt < kFightRange + 4.0f)
        enemy = sleeper;  // shot from where it stands: no careful pulling
    if (enemy)
        target = enemy->at;
    else if (sight.hasBoss)
        target = sight.boss, stand = kBossRange;
    else if (sight.hasBox)
        target = sight.box, stand = kFightRange + 1.0f;
    else if (sleeper)
        target = sleeper->at, enemy = sleeper;
    else
        found = false;
    if (!found) {
        c.scan = 0.4f;
        return c;
    }
    const float targetAt = groundDistance(self.position, target);
    const bool pressed = (threat && threatAt < kSkilledBackOff) || (bearer && bearerAt < kTooClose);
    if (pressed || hazardAt < kHazardNear) {
        c.walk = retreat(self, awake, sight.hazards);
    } else if (!threat && !bearer) {
        if (targetAt > stand) c.walk = toward(self.position, target);
        if (sight.hasBoss && targetAt < stand - 2.0f) c.walk = -toward(self.position, target);
        c.walk = slideAlongWalls(c.walk, self);
    }
    if (!pressed && hazardAt >= kHazardNear)
        getAShotIn(c, sight, self, target, enemy ? enemy->id : nullptr);
    aimAt(c, self, target);
    // Single shots as the gun re-arms: the walk keeps its full pace between them.
    const float tolerance = autopilot::aimTolerance(targetAt, 0.45f) + traits_.aimError;
    c.tapFire = self.gunReady && facingError(self, target) < tolerance;
    return c;
}

}  // namespace game
