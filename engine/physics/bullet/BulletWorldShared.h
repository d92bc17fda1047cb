#pragma once
// Small pieces the Bullet world's files share: gravity, the bodies' frames, slot generations.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <glm/vec3.hpp>

namespace sb::physics {

inline const btVector3 kGravity(0.0f, -9.81f, 0.0f);  // m/s^2

// A body that moves more than this share of its smallest half size in one step is swept
// along its path; slower ones meet what they touch through the discrete collision.
constexpr float kSweepShare = 0.25f;

inline std::uint32_t nextGeneration(std::uint32_t generation) {
    ++generation;
    return generation == 0 ? 1 : generation;
}

inline bool isFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A body's pose in Bullet from its pose in the game, and back: Bullet's frame sits at the
// single collider's centre (see BulletBodyShape::frameShift), with the same axes.
inline btTransform toBulletFrame(const btTransform& game, const btVector3& shift) {
    if (shift.isZero()) return game;
    return btTransform(game.getBasis(), game.getOrigin() + game.getBasis() * shift);
}
inline btTransform toGameFrame(const btTransform& bullet, const btVector3& shift) {
    if (shift.isZero()) return bullet;
    return btTransform(bullet.getBasis(), bullet.getOrigin() - bullet.getBasis() * shift);
}

}  // namespace sb::physics
