#pragma once
// Bullet's discrete world, with a speed limit on chosen bodies. The limit is applied after
// the contacts are solved and before the bodies move, so a body squeezed by a crowd against
// a wall cannot leave in a single step at the hundreds of metres a second the solver can
// give it (and pass through the wall on the way). Bodies that meet nothing (filter group and
// mask 0: a hair bone without colliders) keep their first bounds, which no test ever reads.
#include <btBulletDynamicsCommon.h>

#include <utility>
#include <vector>

namespace sb::physics {

class SpeedLimitedWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // maxSpeed in m/s; 0 takes the body's limit away. The body must outlive its limit.
    void setSpeedLimit(btRigidBody* body, float maxSpeed);

    void updateAabbs() override;

    // Bodies with mass or kinematic, in the world: what a step can move, without the scenery.
    [[nodiscard]] const btAlignedObjectArray<btRigidBody*>& nonStaticBodies() const {
        return m_nonStaticRigidBodies;
    }

  protected:
    void integrateTransforms(btScalar timeStep) override;

  private:
    std::vector<std::pair<btRigidBody*, btScalar>> limits_;
};

}  // namespace sb::physics
