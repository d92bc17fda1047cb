/*
 * Scales down the velocity of listed bodies that exceed their limit, just before Bullet moves
 * them, and leaves bodies that can collide with nothing out of the bounds update. The list holds
 * plain pointers, so a body's limit must be taken away before the body is destroyed.
 */
#include "engine/physics/bullet/SpeedLimitedWorld.h"

#include <algorithm>

namespace sb::physics {

void SpeedLimitedWorld::setSpeedLimit(btRigidBody* body, float maxSpeed) {
    auto it = std::find_if(limits_.begin(), limits_.end(),
                           [body](const auto& limit) { return limit.first == body; });
    if (maxSpeed > 0.0f) {
        if (it != limits_.end())
            it->second = maxSpeed;
        else
            limits_.emplace_back(body, maxSpeed);
    } else if (it != limits_.end()) {
        *it = limits_.back();
        limits_.pop_back();
    }
}

void SpeedLimitedWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        if (proxy && proxy->m_collisionFilterGroup == 0 && proxy->m_collisionFilterMask == 0) {
            continue;
        }
        updateSingleAabb(object);
    }
}

void SpeedLimitedWorld::integrateTransforms(btScalar timeStep) {
    for (const auto& [body, maxSpeed] : limits_) {
        if (body->isStaticOrKinematicObject()) continue;
        const btVector3 v = body->getLinearVelocity();
        const btScalar speed = v.length();
        // One factor for all axes keeps the direction: (30, 40, 0) has speed 50, and a limit of 10
        // makes it (6, 8, 0).
        if (speed > maxSpeed) body->setLinearVelocity(v * (maxSpeed / speed));
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

}  // namespace sb::physics
