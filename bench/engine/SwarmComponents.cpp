/*
 * Drives the swarm frame by frame. Enemies steer towards the player's current position and spawn
 * bullets from the template; a bullet removes itself on a contact or when its time is up. Shots,
 * hits and fired calls are counted in the one object behind stats().
 */
#include "bench/engine/SwarmComponents.h"

#include "bench/engine/SwarmWorkload.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace swarm {

SwarmStats& stats() {
    static SwarmStats s;
    return s;
}

void SwarmPlayer::describe(sb::TypeBuilder<SwarmPlayer>&) {
}

// Computed from the clock, not added up per frame, so no error builds up; a lap takes about 42 s.
void SwarmPlayer::onUpdate() {
    float x = 0.0f, z = 0.0f;
    playerPosition(time().time, x, z);
    transform().setPosition({x, kPlayerHeight, z});
}

void SwarmEnemy::describe(sb::TypeBuilder<SwarmEnemy>& t) {
    t.field("player", &SwarmEnemy::player)
        .field("bullet", &SwarmEnemy::bullet)
        .field("useCalls", &SwarmEnemy::useCalls);
    t.operation("Ping", &SwarmEnemy::Ping);
}

void SwarmEnemy::onUpdate() {
    const float dt = time().deltaTime;
    if (const sb::GameObject* target = player.get()) {
        const glm::vec3 goal = target->transform().position();
        sb::Transform& t = transform();
        const glm::vec3 here = t.position();
        const float distance = glm::distance(goal, here);
        if (distance < kChaseRange) {
            t.lookAt({goal.x, here.y, goal.z});
            if (distance > kStopRange) t.translate({0.0f, 0.0f, kEnemySpeed * dt});
        }
        // Runs down out of range too, so an enemy coming within 30 m can fire at once.
        cooldown_ -= dt;
        if (distance < kFireRange && cooldown_ <= 0.0f) {
            cooldown_ = kFireCooldown;
            fire();
        }
    }
    // One call is added per frame, so about 300 are pending when the first comes due after 5 s;
    // Ping then cancels the rest and the pile builds again.
    if (useCalls) invoke("Ping", kCallDelay);
}

void SwarmEnemy::fire() {
    const sb::Transform& t = transform();
    sb::GameObject* shot = spawn(bullet, t.position() + glm::vec3(0.0f, 1.0f, 0.0f), t.rotation());
    if (!shot) return;
    ++stats().bullets;
    shot->getComponent<SwarmBullet>()->shooter = &gameObject();
    auto* body = shot->getComponent<sb::Rigidbody>();
    // The shot starts 1 m above the enemy's centre, at the very top of its capsule, so the two
    // overlap at first.
    body->ignoreCollisionWith(gameObject());
    body->setVelocity(t.forward() * kBulletSpeed);
}

void SwarmEnemy::Ping() {
    cancelInvoke("Ping");
    ++stats().pings;
}

void SwarmBullet::describe(sb::TypeBuilder<SwarmBullet>& t) {
    t.field("shooter", &SwarmBullet::shooter);
}

void SwarmBullet::onCreate() {
    destroy(gameObject(), kBulletLife);
}

void SwarmBullet::onContact(const sb::Contact& contact) {
    // The flag keeps a second contact from counting the same bullet twice.
    if (spent_ || contact.other == shooter.get()) return;
    spent_ = true;
    ++stats().bulletHits;
    destroy(gameObject());
}

void registerSwarmTypes(sb::TypeRegistry& registry) {
    registry.add<SwarmPlayer>();
    registry.add<SwarmEnemy>();
    registry.add<SwarmBullet>();
}

}  // namespace swarm
