/*
 * Finds parameters, states and clips by name through one shared linear scan, which returns the
 * index of the first exact, case-sensitive match, or -1 when nothing matches or the list is empty.
 */
#include "engine/anim/AnimatorController.h"

namespace sb::anim {

namespace {

template <typename T>
int findByName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int AnimatorController::findParameter(std::string_view name) const {
    return findByName(parameters, name);
}

int AnimatorController::findState(std::string_view name) const {
    return findByName(states, name);
}

int AnimatorController::findClip(std::string_view name) const {
    return findByName(clips, name);
}

}  // namespace sb::anim
