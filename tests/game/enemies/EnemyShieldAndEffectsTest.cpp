/*
 * Checks the shields that enemies raise and the timed effects around them: repeating sounds, the
 * death explosion and the removal of finished particle systems. The shield and death tests use the
 * fixture's arena, while the sound and particle tests load small scenes of their own. Time moves
 * only through frames, so most timing checks bracket a moment, with one look shortly before it and
 * one shortly after.
 */
#include <algorithm>

#include "EnemyFixture.h"
#include "engine/core/Scene.h"
#include "engine/world/ParticleSystem.h"
#include "game/enemies/Enemy2.h"

namespace enemytest {
namespace {

// Compares the whole "sound CLIP VOLUME" text, so the right clip at another volume is not counted.
int countOf(const std::vector<std::string>& sounds, const std::string& play) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), play));
}

TEST_F(EnemyTest, ShieldBearerRaisesAShieldFromItsShieldClip) {
    sb::GameObject* object = spawn("Enemy2", {0, 0, 2});
    auto* enemy = object->getComponent<game::Enemy2>();
    enemy->MoveSpeed = 0.0f;
    frames(2);
    EXPECT_EQ(enemy->ES, game::EnemyState::Attack);
    runSeconds(0.5f);
    EXPECT_EQ(scene().spawnCount("EnemyShield"), 1);
    EXPECT_EQ(scene().spawnCount("EnemyShieldFlash"), 1);
    // It stands free where it was raised, between the enemy and the player.
    sb::GameObject* shield = scene().find("EnemyShield");
    ASSERT_NE(shield, nullptr);
    // The enemy stands at z = 2 and the player at the origin, so a smaller z means nearer the
    // player.
    EXPECT_LT(shield->transform().position().z, 2.0f);

    // Bullets on the shield ring it and leave the enemy's hp alone.
    takeSounds();
    contact(*shield, "BULLET");
    contact(*shield, "BULLET");
    // The wall contact is the control: with two bullets before it, a count of 2 and not 3 shows
    // that it makes no ring.
    contact(*shield, "WALL");
    frames(1);
    EXPECT_EQ(countOf(takeSounds(), "sound bullet_hit 2"), 2);
    EXPECT_FLOAT_EQ(enemy->hp, 1.0f);
}

TEST_F(EnemyTest, EachRaisingLeavesAShieldThatStandsFiveSeconds) {
    // At 30 units the enemy is beyond its sight of 10 and stays idle, so the only shields are
    // those raised by hand below.
    sb::GameObject* object = spawn("Enemy4", {0, 0, 30});
    frames(1);
    callOperation(*object, "EnemyShieldCtrl", "ActiveShield");
    runSeconds(1.0f);
    callOperation(*object, "EnemyShieldCtrl", "ActiveShield");
    frames(1);
    EXPECT_EQ(live("EnemyShield"), 2);
    runSeconds(4.0f);  // the first is 5 s old
    EXPECT_EQ(live("EnemyShield"), 1);
    // The second shield was raised 1 s after the first, so it passes its own 5 s here.
    runSeconds(1.0f);
    EXPECT_EQ(live("EnemyShield"), 0);
}

TEST_F(EnemyTest, RepeatingSoundsComeAFrameLaterThanTheirDelayEachTime) {
    // An EShieldSFX object living 12 s, an EnemyDieSfx object living 7 s.
    std::string err;
    ASSERT_TRUE(engine->loadSceneFromText(R"({"objects": [
        {"name": "Hum", "components": [{"type": "AudioSource"},
            {"type": "EShieldSFX", "sfx": "shield_down", "AS": "."}]},
        {"name": "Boom", "components": [{"type": "AudioSource"},
            {"type": "EnemyDieSfx", "sfx": "explosion", "AS": "."}]}]})",
                                          "sounds", err))
        << err;
    std::vector<std::string> sounds;
    // Adds the new plays to the earlier ones, so each expected count below is a running total
    // since the scene was loaded.
    auto run = [&](float seconds) {
        runSeconds(seconds);
        auto more = takeSounds();
        sounds.insert(sounds.end(), more.begin(), more.end());
    };
    run(2.95f);
    EXPECT_EQ(countOf(sounds, "sound explosion 5"), 0);
    run(0.1f);  // 3.05 s
    EXPECT_EQ(countOf(sounds, "sound explosion 5"), 1);
    run(1.9f);  // 4.95 s
    EXPECT_EQ(countOf(sounds, "sound shield_down 2"), 0);
    run(0.1f);  // 5.05 s
    EXPECT_EQ(countOf(sounds, "sound shield_down 2"), 1);
    run(0.95f);  // 6.0 s: the second explosion waits for 3 s plus a frame
    EXPECT_EQ(countOf(sounds, "sound explosion 5"), 1);
    run(0.1f);
    EXPECT_EQ(countOf(sounds, "sound explosion 5"), 2);
    // Destroyed at 6.1 s, so the third explosion, due a little after 9 s, must not come.
    scene().destroy(*scene().findPath("Boom"));
    // The second play is due at 10 s plus two frames, one for each wait, which 10.1 s has just
    // passed.
    run(4.0f);  // 10.1 s
    EXPECT_EQ(countOf(sounds, "sound shield_down 2"), 2);
    run(1.9f);  // 12 s
    EXPECT_EQ(countOf(sounds, "sound shield_down 2"), 2);
    EXPECT_EQ(countOf(sounds, "sound explosion 5"), 2);
}

TEST_F(EnemyTest, DeathEffectExplodesOnceAsTheBodyGoesThenRemovesItself) {
    sb::GameObject* object = spawn("Enemy1", {0, 0, 30});
    frames(1);
    // Five bullets are exactly what kills an Enemy1, so the 3 s until the body goes start here.
    for (int i = 0; i < 5; ++i) contact(*object, "BULLET");
    takeSounds();
    runSeconds(2.9f);
    EXPECT_EQ(countOf(takeSounds(), "sound explosion 5"), 0);
    runSeconds(0.2f);
    EXPECT_EQ(countOf(takeSounds(), "sound explosion 5"), 1);
    EXPECT_EQ(live("Enemy1"), 0);
    EXPECT_EQ(live("EnemyDeathBlast"), 1);
    runSeconds(3.0f);
    EXPECT_EQ(countOf(takeSounds(), "sound explosion 5"), 0);
    EXPECT_EQ(live("EnemyDeathBlast"), 0);
    EXPECT_EQ(live("EnemyDeathSmoke"), 0);
}

TEST_F(EnemyTest, ParticleDeadRemovesOnlyFinishedOneShotEffects) {
    std::string err;
    ASSERT_TRUE(engine->loadSceneFromText(R"({"objects": [
        {"name": "OneShot", "components": [{"type": "ParticleSystem", "duration": 0.1,
            "burstCount": 5, "startLifetime": 0.3}, {"type": "ParticleDead"}],
         "children": [{"name": "Trail", "components": [{"type": "ParticleSystem",
            "duration": 0.1, "burstCount": 5, "startLifetime": 1.0}]}]},
        {"name": "Looping", "components": [{"type": "ParticleSystem", "looping": true,
            "duration": 0.2, "burstCount": 3, "startLifetime": 0.1}, {"type": "ParticleDead"}]},
        {"name": "Bare", "components": [{"type": "ParticleDead"}]}]})",
                                          "effects", err))
        << err;
    // By 0.6 s the root's particles, which live 0.3 s, are gone, while the child's live 1.0 s and
    // are still there. At 1.2 s both have ended and the object may go.
    runSeconds(0.6f);
    // The child system still lives, so its root stays.
    EXPECT_NE(scene().findPath("OneShot"), nullptr);
    auto* root = scene().findPath("OneShot")->getComponent<sb::ParticleSystem>();
    auto* child = scene().findPath("OneShot/Trail")->getComponent<sb::ParticleSystem>();
    // Passing false asks about this system alone; the living child would otherwise hide that the
    // root has finished.
    EXPECT_FALSE(root->isAlive(false));
    EXPECT_TRUE(child->isAlive());
    runSeconds(0.6f);
    EXPECT_EQ(scene().findPath("OneShot"), nullptr);
    runSeconds(3.0f);
    // A looping system does not finish, and an object without any particle system has nothing to
    // finish, so both stay.
    EXPECT_NE(scene().findPath("Looping"), nullptr);
    EXPECT_NE(scene().findPath("Bare"), nullptr);
}

}  // namespace
}  // namespace enemytest
