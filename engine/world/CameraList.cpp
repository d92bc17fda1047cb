#include "engine/world/CameraList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"

namespace sb {

void CameraList::add(Camera& camera) {
    cameras_.emplace_back(&camera);
}

void CameraList::remove(const Camera& camera) {
    // A stale entry (its camera freed without being destroyed) goes at the same time.
    std::erase_if(cameras_, [&camera](const Ref<Camera>& ref) {
        const Camera* c = ref.get();
        return !c || c == &camera;
    });
}

Camera* CameraList::onlyActive() const {
    Camera* found = nullptr;
    for (const Ref<Camera>& ref : cameras_) {
        Camera* c = ref.get();
        if (!c || !c->enabled()) continue;
        const GameObject& object = c->gameObject();
        if (!object.activeInHierarchy() || object.isBeingRemoved()) continue;
        if (found) return nullptr;
        found = c;
    }
    return found;
}

}  // namespace sb
