#pragma once
// A simple particle emitter simulated by the engine (headless too) and drawn
// as camera-facing quads. Child systems are ParticleSystems on descendants.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"

namespace sb {

class ParticleSystem : public Component {
    SB_COMPONENT(ParticleSystem)
  public:
    float duration = 1.0f;  // seconds the emitter emits
    bool looping = false;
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

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
    };

    void play();
    void stop();  // stops emitting; living particles finish
    // True while emitting or any particle lives; withChildren adds the child systems.
    bool isAlive(bool withChildren = true) const;
    const std::vector<Particle>& particles() const { return particles_; }

    void onStart() override;
    void onLateUpdate() override;  // simulates by the frame time

  private:
    std::vector<Particle> particles_;
    float elapsed_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    bool playing_ = false;
    bool burstDone_ = false;
    uint32_t seed_ = 12345;
};

}  // namespace sb
