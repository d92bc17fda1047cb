#pragma once
// A simple particle emitter simulated by the engine (headless too) and drawn
// as camera-facing quads. Child systems are ParticleSystems on descendants.
//
// Particles live in world space: moving the emitter does not drag the ones
// already out. Each system draws its random numbers from its own generator,
// seeded from its object's name and the order systems were created in the
// scene, so a run replays the same way.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"

namespace sb {

class ParticleSystem : public Component {
    SB_COMPONENT(ParticleSystem)
  public:
    float duration = 1.0f;  // seconds the emitter emits
    bool looping = false;   // a looping emitter bursts again each duration and never ends
    bool playOnAwake = true;
    float startDelay = 0.0f;     // seconds
    float rateOverTime = 0.0f;   // particles per second while emitting
    int burstCount = 10;         // particles emitted at once when it starts
    float startLifetime = 0.5f;  // seconds
    float startSpeed = 3.0f;     // units per second, in random directions of the shape
    float spreadAngle = 180.0f;  // degrees around the object's forward axis (180: a sphere)
    float startSize = 0.2f;      // world units
    float endSize = 0.0f;
    Color startColor{1.0f, 0.8f, 0.3f, 1.0f};
    Color endColor{1.0f, 0.2f, 0.0f, 0.0f};
    float gravity = 0.0f;  // units per second squared, downward
    bool additive = true;
    int maxParticles = 500;  // emission stops while this many live

    struct Particle {
        glm::vec3 position;  // world space
        glm::vec3 velocity;  // units per second
        float age;           // seconds
        float lifetime;      // seconds
    };

    void play();  // starts over: delay, burst, emission
    void stop();  // stops emitting; living particles finish
    bool isPlaying() const { return playing_; }
    // True while emitting (or waiting for its start delay) or any particle lives;
    // withChildren adds the systems on switched-on descendants.
    bool isAlive(bool withChildren = true) const;
    const std::vector<Particle>& particles() const { return particles_; }
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

    // Advances by dt seconds: ages and moves the living particles, then emits.
    void simulate(float dt);

    void onCreate() override;      // seeds; plays if playOnAwake
    void onLateUpdate() override;  // simulates by the frame time

  private:
    void emit(int count);
    float random01();

    std::vector<Particle> particles_;
    float elapsed_ = 0.0f;  // seconds since play(), start delay included
    float emitAccumulator_ = 0.0f;
    bool playing_ = false;
    bool burstDone_ = false;
    uint32_t seed_ = 12345;
};

}  // namespace sb
