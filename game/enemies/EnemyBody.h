#pragma once
// What every enemy does with its body and its death effects, the boss included.
#include <initializer_list>

#include "engine/core/Component.h"

namespace game {

enum class BodyShape { Capsule, Box };

// Alive, an enemy is a solid collider on a dynamic body; dead, a trigger on a kinematic
// body, so nothing bumps into the wreck while its death plays. The collider is the enemy's
// own one of the given shape.
void setSolid(sb::GameObject& enemy, bool solid, BodyShape shape = BodyShape::Capsule);

// Spawns each effect template that is set, all at one place and turn.
void spawnEffects(sb::Component& owner, std::initializer_list<const sb::TemplateRef*> effects,
                  const sb::Transform& at);

}  // namespace game
