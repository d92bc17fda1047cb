#include <algorithm>
#include <cmath>

#include "../GameFixture.h"
#include "engine/core/OperationBinding.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Material.h"
#include "engine/world/SwingBone.h"
#include "game/player/BodyEffectCtrl.h"
#include "game/player/PlayerCtrl.h"

namespace gametest {
namespace {

const char* const kBodyScene = R"({"objects": [
  {"name": "Tavi", "components": [{"type": "PlayerCtrl"}]},
  {"name": "Character", "components": [
    {"type": "BodyEffectCtrl", "Body": "Body", "Light": "Light", "Base": "Base", "Hair": "Hair",
     "Gun": "Gun"},
    {"type": "AudioSource"}, {"type": "FootSfx", "sfx": "step", "AS": "."}]}]})";

class BodyFade : public GameTest {
  protected:
    void SetUp() override {
        load(kBodyScene);
        frames(1);
    }
    game::BodyEffectCtrl& fade() { return *component<game::BodyEffectCtrl>("Character"); }
    void expectAll(float alpha, float tolerance) {
        const std::pair<const sb::AssetRef<sb::Material>*, const char*> props[] = {
            {&fade().Body, "_Alpha"},
            {&fade().Light, "_LightAlpha"},
            {&fade().Base, "_BaseAlpha"},
            {&fade().Hair, "_HairAlpha"},
            {&fade().Gun, "_GunAlpha"}};
        for (auto& [material, property] : props) {
            ASSERT_TRUE(*material) << property;
            EXPECT_NEAR((*material)->getFloat(property, -1.0f), alpha, tolerance) << property;
        }
    }
};

TEST_F(BodyFade, FadesLikeEToTheMinusTAfterDeathOnly) {
    runSeconds(1.0f);
    expectAll(1.0f, 0.0f);
    component<game::PlayerCtrl>("Tavi")->HP = 0.0f;
    runSeconds(1.0f);
    EXPECT_NEAR(fade().LightAlpha, std::exp(-1.0f), 0.01f);
    expectAll(fade().LightAlpha, 0.0f);
    runSeconds(2.0f);
    EXPECT_NEAR(fade().LightAlpha, std::exp(-3.0f), 0.01f);
    EXPECT_GT(fade().LightAlpha, 0.0f);
}

TEST_F(BodyFade, ALongFrameClearsAtOnceAndAFreshSceneIsOpaqueAgain) {
    component<game::PlayerCtrl>("Tavi")->HP = -0.5f;
    frames(1, 1.5f);
    expectAll(0.0f, 0.0f);
    // Materials outlive scenes; the next scene's creation restores them.
    load(kBodyScene);
    expectAll(1.0f, 0.0f);
}

TEST_F(BodyFade, FootStepPlaysTheStepSoundOnce) {
    takePlays();
    std::string err;
    EXPECT_EQ(sb::invokeOnObject(*object("Character"), "FootStep", "", err), 1) << err;
    auto plays = takePlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clipName, "step");
    EXPECT_EQ(plays[0].volumeScale, 1.0f);
}

TEST_F(GameTest, HairBoneIsPushedAgainstItsParentsMoveUpToClampDist) {
    struct Case {
        float parentMove;  // world units along +x during one physics step
        float push;        // expected force along x: -min(move, clampDist) * power
    } cases[] = {{0.0f, 0.0f}, {0.01f, -1.0f}, {0.03f, -3.0f}, {1.0f, -3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parentMove);
        load(R"({"objects": [{"name": "Head", "children": [{"name": "Bone", "components": [
            {"type": "Rigidbody", "useGravity": false, "mass": 1},
            {"type": "SphereCollider", "radius": 0.05},
            {"type": "HairTail", "power": 100, "clampDist": 0.03}]}]}]})");
        frames(1, 0.02f);  // start, and a first step with no push
        EXPECT_NEAR(component<sb::Rigidbody>("Head/Bone")->velocity().x, 0.0f, 1e-6f);
        object("Head")->transform().translate({c.parentMove, 0, 0}, sb::Space::World);
        frames(1, 0.02f);
        // One step of force F on mass 1 leaves F * 0.02.
        EXPECT_NEAR(component<sb::Rigidbody>("Head/Bone")->velocity().x, c.push * 0.02f, 1e-4f);
    }
}

TEST_F(GameTest, HairBoneOfASwingingChainIsPushedTheSameWay) {
    // The braid's bones swing in a chain of their own: HairTail pushes such a bone, not a
    // rigid body. Hung from a pivot a metre up and all but weightless to turn, the bone takes a
    // small push as a free body would.
    const float moves[] = {0.0f, 0.01f, 0.03f, 1.0f};
    for (float move : moves) {
        SCOPED_TRACE(move);
        load(R"({"objects": [{"name": "Head", "children": [{"name": "Bone", "components": [
            {"type": "SwingBone", "useGravity": false, "mass": 1, "inertia": 1e-6,
             "anchor": [0, 1, 0], "axis": [0, -1, 0]},
            {"type": "HairTail", "power": 100, "clampDist": 0.03}]}]}]})");
        frames(1, 0.02f);
        object("Head")->transform().translate({move, 0, 0}, sb::Space::World);
        frames(1, 0.02f);
        const float push = -std::min(move, 0.03f) * 100.0f;
        EXPECT_NEAR(component<sb::SwingBone>("Head/Bone")->velocity().x, push * 0.02f, 1e-3f);
    }
}

}  // namespace
}  // namespace gametest
