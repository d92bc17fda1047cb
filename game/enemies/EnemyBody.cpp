/*
 * Switches an enemy's collider and rigid body together between solid and passable, and spawns its
 * effects through the owning component. An enemy lacking the chosen collider or a body just skips
 * that half.
 */
#include "game/enemies/EnemyBody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void setSolid(sb::GameObject& enemy, bool solid, BodyShape shape) {
    sb::Collider* collider = nullptr;
    if (shape == BodyShape::Box)
        collider = enemy.getComponent<sb::BoxCollider>();
    else
        collider = enemy.getComponent<sb::CapsuleCollider>();
    if (collider) collider->setTrigger(!solid);
    if (auto* body = enemy.getComponent<sb::Rigidbody>()) body->setKinematic(!solid);
}

void spawnEffects(sb::Component& owner, std::initializer_list<const sb::TemplateRef*> effects,
                  const sb::Transform& at) {
    // The pointers are never null-checked, only the templates behind them, so callers pass
    // addresses of real fields.
    for (const sb::TemplateRef* effect : effects)
        if (*effect) owner.spawn(*effect, at.position(), at.rotation());
}

}  // namespace game
