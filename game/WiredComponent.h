#pragma once
// The component an object found by its fixed name is found for: the stage counters
// ("StageManager", "EnemyCount", "STAGE"), the player ("Tavi"), the HUD ("Canvas_UI").
//
// The object may be absent, and the caller then does without it (a stage box or an enemy
// tried in a scene of its own). When it is there it must carry the component: an object of
// that name without it is a wiring mistake in the scene, a broken contract, not game flow,
// so it stops the game in the builds with asserts instead of silently skipping the counter.
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

template <class C>
C* wiredComponent(const sb::GameObject* object) {
    if (!object) return nullptr;
    C* component = object->getComponent<C>();
    SB_ASSERT(component != nullptr,
              "an object the game finds by name lacks the component it is found for");
    return component;
}

template <class C>
C* wiredComponent(const sb::Ref<sb::GameObject>& object) {
    return wiredComponent<C>(object.get());
}

}  // namespace game
