/*
 * Steps particle effects by hand and checks how many particles live, how they move and when an
 * effect counts as over. Each test loads a small scene from text, advances it in fixed steps with
 * run or engine.frame and then looks at particles() and isAlive. The expected figures follow from
 * the delays, durations and lifetimes in the scene text, so the two must be changed together.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/WorldModule.h"
#include "tests/engine/world/WorldTypes.h"

namespace sb {
namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    ParticleSystemTest() : engine(types()) { installWorld(engine); }
    static TypeRegistry& types() { return test::worldTypes(); }
    // Returns null when the object or its component isn't there. A load replaces the scene, so
    // pointers from an earlier load are no longer valid.
    ParticleSystem* load(const std::string& text, const char* path) {
        std::string err;
        EXPECT_TRUE(engine.loadSceneFromText(text, "scenes/Test.json", err)) << err;
        GameObject* o = engine.scene() ? engine.scene()->findPath(path) : nullptr;
        return o ? o->getComponent<ParticleSystem>() : nullptr;
    }
    void run(float seconds, float dt = 0.05f) {
        // The small slack absorbs rounding in the summed t. For 0.4 s at 0.05 it gives 8 frames;
        // without it, a sum landing just under 0.4 would add a ninth.
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.frame(dt);
    }
    Engine engine;
};

// An explosion: a short burst on the root and a longer-lived smoke child.
const char* kExplosion = R"({"objects": [
  {"name": "Boom", "components": [{"type": "ParticleSystem", "burstCount": 20, "duration": 0.1,
                                   "startLifetime": 0.3, "gravity": 9.8}],
   "children": [{"name": "Smoke", "components": [{"type": "ParticleSystem", "burstCount": 5,
                                                  "duration": 0.1, "startLifetime": 1.0}]}]}
]})";

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeAndChildrenKeepTheEffectAlive) {
    ParticleSystem* boom = load(kExplosion, "Boom");
    ParticleSystem* smoke = engine.scene()->findPath("Boom/Smoke")->getComponent<ParticleSystem>();
    ASSERT_TRUE(boom && smoke);
    EXPECT_TRUE(boom->isAlive());  // playing from creation, before its first frame

    engine.frame(0.05f);
    EXPECT_EQ(boom->particles().size(), 20u);
    EXPECT_EQ(smoke->particles().size(), 5u);
    const float vy = boom->particles()[0].velocity.y;
    engine.frame(0.05f);
    EXPECT_NEAR(boom->particles()[0].velocity.y, vy - 9.8f * 0.05f, 1e-4f);  // gravity pulls

    run(0.4f);  // past the burst's 0.3 s, not the smoke's 1 s
    EXPECT_TRUE(boom->particles().empty());
    EXPECT_FALSE(boom->isAlive(false));
    EXPECT_TRUE(boom->isAlive(true));
    // 1.2 s in all since loading, past the smoke's 1 s.
    run(0.7f);
    EXPECT_FALSE(smoke->isAlive());
    EXPECT_FALSE(boom->isAlive(true));
}

TEST_F(ParticleSystemTest, SwitchedOffChildDoesNotHoldTheEffect) {
    ParticleSystem* boom = load(kExplosion, "Boom");
    engine.scene()->findPath("Boom/Smoke")->setActive(false);
    // Past the root's 0.3 s but well within the smoke's 1 s, so the effect is over only if the
    // inactive child is left out.
    run(0.5f);
    EXPECT_FALSE(boom->isAlive(true));
}

TEST_F(ParticleSystemTest, DelayRateAndLoopingShapeTheLife) {
    ParticleSystem* ps = load(R"({"objects": [
      {"name": "Jet", "components": [{"type": "ParticleSystem", "burstCount": 0, "startDelay": 0.5,
                                      "duration": 1.0, "rateOverTime": 20, "startLifetime": 0.2}]},
      {"name": "Fire", "components": [{"type": "ParticleSystem", "looping": true, "duration": 0.2,
                                       "burstCount": 3, "startLifetime": 0.1}]}
    ]})",
                              "Jet");
    ParticleSystem* fire = engine.scene()->findPath("Fire")->getComponent<ParticleSystem>();
    ASSERT_TRUE(ps && fire);
    run(0.4f);
    EXPECT_TRUE(ps->isAlive());  // waiting out its delay
    EXPECT_TRUE(ps->particles().empty());
    run(0.5f);  // 0.4 s of emission at 20 per second, each living 0.2 s
    // About 8 have been emitted by now, and those from the last 0.2 s are left: 20 * 0.2 = 4. The
    // margin of one either way allows for the frame steps.
    EXPECT_GE(ps->particles().size(), 3u);
    EXPECT_LE(ps->particles().size(), 5u);
    // Now at 1.9 s. Emission ended at 0.5 + 1.0 = 1.5 s and the last particle died by about 1.7 s.
    run(1.0f);
    EXPECT_FALSE(ps->isAlive());
    EXPECT_TRUE(fire->isAlive());  // looping never ends
    EXPECT_FALSE(fire->particles().empty());
    fire->stop();
    // Stopping ends the emission; the particles already out need up to 0.1 s more to die.
    run(0.2f);
    EXPECT_FALSE(fire->isAlive());
}

TEST_F(ParticleSystemTest, ReplaysTheSamePatternAndCopiesDiffer) {
    const char* text = R"({"objects": [
      {"name": "A", "components": [{"type": "ParticleSystem", "spreadAngle": 30}]},
      {"name": "B", "components": [{"type": "ParticleSystem", "spreadAngle": 30}]}
    ]})";
    // Copies the velocities out, so the first run's values survive the reload below.
    auto velocities = [&](const char* path) {
        std::vector<glm::vec3> out;
        for (const auto& p :
             engine.scene()->findPath(path)->getComponent<ParticleSystem>()->particles())
            out.push_back(p.velocity);
        return out;
    };
    load(text, "A");
    engine.frame(0.1f);
    const auto firstRun = velocities("A");
    // The scene sets no burst or rate, so these ten come from the component's defaults.
    ASSERT_EQ(firstRun.size(), 10u);
    EXPECT_NE(firstRun, velocities("B"));
    for (const auto& p : engine.scene()->findPath("A")->getComponent<ParticleSystem>()->particles())
        EXPECT_GT(p.velocity.z, 3.0f * std::cos(glm::radians(30.0f)) - 1e-4f);  // inside the cone
    load(text, "A");
    engine.frame(0.1f);
    EXPECT_EQ(velocities("A"), firstRun);
}

}  // namespace
}  // namespace sb
