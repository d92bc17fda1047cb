/*
 * Turns a scene object into a plain EnemyLook snapshot: the digit ending its name picks which
 * enemy component to fetch, and one shared template reads the same fields from it.
 */
#include "game/autopilot/EnemyLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/enemies/Enemy1.h"
#include "game/enemies/Enemy2.h"
#include "game/enemies/Enemy3.h"
#include "game/enemies/Enemy4.h"
#include "game/enemies/Enemy5.h"

namespace game::autopilot {

namespace {

// Relies on member names alone, so an enemy class used here must have Img, ES, FindRange and
// MoveSpeed. The caller works out live, as the test differs by class; a dead enemy still gets its
// other fields filled.
template <class E>
EnemyLook lookAt(const E* e, bool live, int type) {
    if (!e) return {};
    // With no bar image the enemy counts as full, 1.0.
    const sb::Image* bar = e->Img.get();
    return {live,         e->ES != EnemyState::Idle,     type, e->FindRange,
            e->MoveSpeed, bar ? bar->fillAmount() : 1.0f};
}

}  // namespace

EnemyLook lookAtEnemy(const sb::GameObject& o) {
    const std::string& n = o.name();
    // The length test makes n[5] below valid and keeps out longer names such as "Enemy3Bullet".
    if (n.size() != 6 || n.compare(0, 5, "Enemy") != 0) return {};
    switch (n[5]) {
        case '1': {
            const auto* e = o.getComponent<Enemy1>();
            // The null test must come before dead(); without the component, lookAt returns the
            // default, not live.
            return lookAt(e, e && !e->dead(), 1);
        }
        case '2': {
            const auto* e = o.getComponent<Enemy2>();
            return lookAt(e, e && !e->dead(), 2);
        }
        case '3': {
            const auto* e = o.getComponent<Enemy3>();
            return lookAt(e, e && !e->dead(), 3);
        }
        case '4': {
            const auto* e = o.getComponent<Enemy4>();
            return lookAt(e, e && !e->dead(), 4);
        }
        case '5': {
            const auto* e = o.getComponent<Enemy5>();
            return lookAt(e, e && e->hp > 0.0f, 5);
        }
        default:
            return {};
    }
}

}  // namespace game::autopilot
