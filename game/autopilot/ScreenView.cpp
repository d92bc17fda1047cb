/*
 * Sorts one frame of the scene into a Sight by object name. A single pass takes root objects that
 * are active and not being removed, and records the box and the living boss wherever they stand.
 * Hazards, moving shots and enemies must first pass the view test, a wedge on the ground plane.
 */
#include "game/autopilot/ScreenView.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/autopilot/EnemyLook.h"
#include "game/boss/EnemyBoss1.h"

namespace game::autopilot {

namespace {

bool present(const sb::GameObject& o) {
    return o.activeInHierarchy() && !o.isBeingRemoved();
}

bool isShot(const std::string& n) {
    return n == "EnemyBullet" || n == "Enemy3Bullet" || n == "BossBullet";
}

bool isHazard(const std::string& n) {
    return n == "EnergyWarring" || n == "EnergyBall";
}

bool isBox(const std::string& n) {
    return n.size() == 9 && n.compare(0, 8, "StageBox") == 0 && n[8] >= '1' && n[8] <= '5';
}

}  // namespace

bool onScreen(const Eye& eye, const glm::vec3& point) {
    const glm::vec2 to{point.x - eye.position.x, point.z - eye.position.z};
    const float d = glm::length(to);
    // A point right at the eye has no direction, and dividing by d below needs a length above
    // zero.
    if (d < 1e-3f) return true;
    if (d > eye.farthest) return false;
    const glm::vec2 f = glm::normalize(glm::vec2(eye.forward.x, eye.forward.z));
    // Compares cosines instead of angles: with a half width of 42 degrees the dot product must
    // reach about 0.743. The eye's forward needs a ground part that is not zero, or normalize has
    // nothing to scale.
    return glm::dot(to / d, f) >= std::cos(glm::radians(eye.halfWidth));
}

Sight lookAtScreen(const sb::Scene& scene, const Eye& eye, double time) {
    Sight s;
    s.time = time;
    for (const auto& owned : scene.objects()) {
        const sb::GameObject& o = *owned;
        // What moves in the arena is spawned at the root (box 1 stands there too).
        if (o.transform().parent() || !present(o)) continue;
        const std::string& n = o.name();
        // Drops most names cheaply; a new kind of object with another initial must be let through
        // here too.
        if (n.empty() || (n[0] != 'E' && n[0] != 'B' && n[0] != 'S')) continue;
        const glm::vec3 at = o.transform().position();
        if (isBox(n)) {
            if (!s.hasBox) s.hasBox = true, s.box = at;
            continue;
        }
        if (n == "EnemyBoss1") {
            // A boss at zero hp is not recorded, and the continue below still keeps it out of the
            // enemy list.
            if (const auto* b = o.getComponent<EnemyBoss1>(); b && b->hp > 0.0f && !s.hasBoss)
                s.hasBoss = true, s.boss = at;
            continue;
        }
        if (!onScreen(eye, at)) continue;
        if (isHazard(n)) {
            s.hazards.push_back(at);
        } else if (isShot(n)) {
            // Shots without a body, or slower than 1 unit/s, are left out.
            if (const auto* body = o.getComponent<sb::Rigidbody>())
                if (glm::length(body->velocity()) >= 1.0f)
                    s.shots.push_back({at, body->velocity()});
        } else if (const EnemyLook look = lookAtEnemy(o); look.type != 0) {
            // A dead one lies there for a while, its bar empty.
            s.enemies.push_back(
                {&o, at, look.type, look.live && look.awake, look.live ? look.bar : 0.0f});
        }
    }
    return s;
}

}  // namespace game::autopilot
