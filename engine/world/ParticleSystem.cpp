/*
 * Runs a particle emitter on the CPU: a burst and a steady rate add particles, which age, fall and
 * are dropped when their lifetime is up. Creation picks the random seed and may start play; after
 * that each late update calls simulate, which moves and removes the old particles before it emits
 * new ones. Emission follows a clock that play resets and that includes the start delay. Size and
 * colour are not stored per particle but worked out from its age on request.
 */
#include "engine/world/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "engine/world/ParticleSeeds.h"

namespace sb {

namespace {
// Particles one system may emit at once, per second or keep alive: far above any
// effect's, low enough that a frame stays a frame.
constexpr int kMaxParticleCount = 100000;
}  // namespace

void ParticleSystem::onCreate() {
    ParticleSeeds* seeds = scene().service<ParticleSeeds>();
    // Without the seed service, the name alone decides the seed, so objects with equal names draw
    // equal patterns.
    seed_ = seeds ? seeds->next(gameObject().name()) : ParticleSeeds::hashName(gameObject().name());
    if (seed_ == 0) seed_ = 12345;  // xorshift never leaves 0
    if (playOnAwake) play();
}

void ParticleSystem::onLateUpdate() {
    simulate(time().deltaTime);
}

// Living particles and the random state are kept, so a restart adds to what is already out and
// does not repeat the earlier pattern.
void ParticleSystem::play() {
    playing_ = true;
    burstDone_ = false;
    elapsed_ = 0.0f;
    emitAccumulator_ = 0.0f;
}

void ParticleSystem::stop() {
    playing_ = false;
}

bool ParticleSystem::isAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    // The whole switched-on subtree, whether or not each child carries a system.
    std::vector<const Transform*> stack(transform().children().begin(),
                                        transform().children().end());
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        // Skipping here also skips the children, which are pushed only at the end of the loop: a
        // switched-off object hides its whole subtree.
        if (!t->gameObject().activeSelf()) continue;
        for (const auto& c : t->gameObject().components()) {
            // The exact type match is what makes the static_cast below valid. The call passes
            // false because this loop already walks the descendants.
            if (&c->type() != &ParticleSystem::staticType() || !c->enabled()) continue;
            if (static_cast<const ParticleSystem&>(*c).isAlive(false)) return true;
        }
        stack.insert(stack.end(), t->children().begin(), t->children().end());
    }
    return false;
}

float ParticleSystem::sizeOf(const Particle& p) const {
    // Fraction of life used up: age 0.25 of lifetime 0.5 gives 0.5, so sizes 0.2 to 0 yield 0.1. A
    // lifetime of zero counts as finished instead of dividing by zero.
    const float f = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    return math::lerp(startSize, endSize, f);
}

Color ParticleSystem::colorOf(const Particle& p) const {
    const float f = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    return math::lerp(startColor, endColor, f);
}

float ParticleSystem::random01() {
    // xorshift32: small, fast and the same on every platform.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so the result can
    // be 0 but never reaches 1.
    return static_cast<float>(seed_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::emit(int count) {
    // Written as a negated test so that a NaN lifetime is turned away as well.
    if (count <= 0 || !(startLifetime > 0.0f)) return;
    const glm::vec3 origin = transform().position();
    const glm::quat rotation = transform().rotation();
    // The cap's lowest z. At 180 degrees it is -1 and z covers the whole sphere; at 0 it is 1 and
    // every particle goes straight forward.
    const float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Uniform over the spherical cap around forward (+z).
        const float z = 1.0f - random01() * (1.0f - cosMax);
        // Rounding can push z * z slightly above 1; the max keeps the square root from giving NaN.
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const float phi = random01() * glm::two_pi<float>();
        const glm::vec3 local(r * std::cos(phi), r * std::sin(phi), z);
        particles_.push_back({origin, rotation * local * startSpeed, 0.0f, startLifetime});
    }
}

void ParticleSystem::simulate(float dt) {
    // A bad dt becomes 0 rather than ending the call, so a burst that is due still goes out.
    if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 0.0f;

    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // The dead go before emission, so the room they leave under maxParticles can be filled in this
    // same call.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    if (!playing_) return;
    // Both times count from the end of the delay. With a delay of 0.5 and elapsed_ going from 0.4
    // to 0.6, before is -0.1 and now is 0.1, so only 0.1 s of this step emits.
    const float before = elapsed_ - startDelay;
    elapsed_ += dt;
    const float now = elapsed_ - startDelay;
    if (now < 0.0f) return;  // still in the start delay
    if (!burstDone_) {
        burstDone_ = true;
        emit(burstCount);
    }
    // A one-shot emitter stops at duration even in mid-step: going from 0.9 to 1.1 with duration 1
    // emits for 0.1 s. A looping one emits through the boundary.
    const float windowEnd = looping ? now : std::min(now, duration);
    const float emitting = std::max(0.0f, windowEnd - std::max(before, 0.0f));
    // More than maxParticles in one frame could not be emitted anyway; the clamp
    // keeps the float within what the int holds.
    emitAccumulator_ = std::clamp(emitAccumulator_ + rateOverTime * emitting, 0.0f,
                                  static_cast<float>(maxParticles));
    // Whole particles go out and the fraction waits: 50 per second at 0.05 s gives 2.5, so 2 now,
    // 0.5 kept, and 3 next time.
    const int n = static_cast<int>(emitAccumulator_);
    emitAccumulator_ -= static_cast<float>(n);
    emit(n);

    if (now >= duration) {
        if (!looping) {
            playing_ = false;
        } else if (duration > 0.0f) {
            // The delay stays counted in elapsed_, so later cycles start without waiting for it
            // again.
            elapsed_ -= duration;  // keeps the leftover so cycles do not drift
            burstDone_ = false;
        }
    }
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    t.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startDelay", &ParticleSystem::startDelay)
        .field("rateOverTime", &ParticleSystem::rateOverTime, between(0, kMaxParticleCount))
        .field("burstCount", &ParticleSystem::burstCount, between(0, kMaxParticleCount))
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("spreadAngle", &ParticleSystem::spreadAngle)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("gravity", &ParticleSystem::gravity)
        .field("additive", &ParticleSystem::additive)
        .field("maxParticles", &ParticleSystem::maxParticles, between(0, kMaxParticleCount));
    t.property("alive", [](const ParticleSystem& p) { return p.isAlive(true); });
    t.property("particleCount",
               [](const ParticleSystem& p) { return static_cast<int>(p.particles().size()); });
    t.operation("Play", &ParticleSystem::play).operation("Stop", &ParticleSystem::stop);
}

}  // namespace sb
