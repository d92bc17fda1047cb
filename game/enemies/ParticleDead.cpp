/*
 * Looks for the particle system once, at start, then polls it every frame, so one added later is
 * not noticed.
 */
#include "game/enemies/ParticleDead.h"

namespace game {

void ParticleDead::describe(sb::TypeBuilder<ParticleDead>& t) {
    t.field("ps", &ParticleDead::ps);
}

void ParticleDead::onStart() {
    ps = gameObject().getComponent<sb::ParticleSystem>();
}

void ParticleDead::onUpdate() {
    if (ps && !ps->isAlive()) destroy(gameObject());
}

}  // namespace game
