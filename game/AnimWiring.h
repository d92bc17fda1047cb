#pragma once
// The animation parameters a component sets, checked when its scene loads.
//
// A component that drives an AnimationController names each parameter once, as an
// sb::AnimParameter, and its checkLoaded asks each controller it will drive for them: a
// misspelled or missing parameter then refuses the scene, naming the file, object,
// component and parameter, instead of being lost at the first set in play.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace game {

// False, with err saying which controller (what) lacks which parameter. No controller: the
// component does without one (an enemy tried in a scene of its own), so nothing to check.
[[nodiscard]] inline bool drives(const sb::AnimationController* controller, std::string_view what,
                                 std::initializer_list<sb::AnimParameter> uses, std::string& err) {
    if (!controller || controller->checkDrives(uses, err)) return true;
    err = std::string(what) + ": " + err;
    return false;
}

// The controller of the object the component will find by that name at its start, as the
// scene has built it.
inline const sb::AnimationController* builtController(const sb::Component& c,
                                                      std::string_view objectName) {
    const sb::GameObject* o = c.scene().findBuilt(objectName);
    return o ? o->getComponent<sb::AnimationController>() : nullptr;
}

}  // namespace game
