#pragma once
// The component an object found by its fixed name is found for: the stage counters
// ("StageManager", "EnemyCount", "STAGE"), the player ("Tavi"), the HUD ("Canvas_UI").
//
// The object may be absent, and the caller then does without it (a stage box or an enemy
// tried in a scene of its own). An object of that name without the component is a mistake in
// the scene's data (another object given the name, say, found first): it is reported as an
// error naming the scene, the object and the component, and the caller does without it, as
// if the object were absent. A scene file is outside input, so it never stops the game.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"

namespace game {

namespace detail {
inline void reportUnwired(const sb::GameObject& object, const sb::TypeInfo& type) {
    object.scene().engine().log().error(
        "scene '" + object.scene().name() + "': object '" + object.name() + "' has no " +
        type.name + ", which the game finds that name for; it goes on without it");
}
}  // namespace detail

template <class C>
C* wiredComponent(const sb::GameObject* object) {
    if (!object) return nullptr;
    C* component = object->getComponent<C>();
    if (!component) detail::reportUnwired(*object, C::staticType());
    return component;
}

// Found through a Ref: the mistake is reported once, and the Ref let go, so the caller does
// without the object from then on.
template <class C>
C* wiredComponent(sb::Ref<sb::GameObject>& object) {
    C* component = wiredComponent<C>(object.get());
    if (object && !component) object.reset();
    return component;
}

}  // namespace game
