/*
 * Keeps non-owning pointers to cameras and answers quickly when exactly one is active.
 */
#include "engine/world/CameraList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"

namespace sb {

void CameraList::remove(Camera& camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
}

Camera* CameraList::onlyActive() const {
    Camera* found = nullptr;
    for (Camera* c : cameras_) {
        const GameObject& o = c->gameObject();
        if (!c->enabled() || !o.activeInHierarchy() || o.isBeingRemoved()) continue;
        // A second active camera ends the search, because list order need not be the scene's
        // order.
        if (found) return nullptr;
        found = c;
    }
    return found;
}

}  // namespace sb
