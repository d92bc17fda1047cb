#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/world/SwingBone.h"
#include "engine/world/SwingBones.h"
#include "engine/world/SwingChain.h"
#include "engine/world/WorldModule.h"
#include "tests/engine/world/WorldTypes.h"

namespace sb {
namespace {

constexpr int kLinks = 5;
// Each bone hangs from the one above by this step: back and down, as a braid leaves the head.
const glm::vec3 kStep{0.0f, -0.07f, -0.035f};
constexpr float kSwingLimit = 35.0f;  // degrees
// A joint at rest stays this close (metres): under a millimetre and a half on an 8 cm bone.
constexpr float kClosed = 1.5e-3f;

// A braid of kLinks bones under "Head", as the character wears it.
std::string braidScene() {
    std::string bone;
    for (int i = kLinks; i >= 1; --i) {
        std::string b = R"({"name": "Bone)" + std::to_string(i) +
                        R"(", "position": [0, -0.07, -0.035], "components": [{"type": "SwingBone",
            "mass": 0.05, "inertia": 0.005, "drag": 4, "angularDrag": 2, "swingLimit": 35,
            "twistLimit": 10, "anchor": [0, 0.07, 0.035], "axis": [0, -0.894427, -0.447214]}])";
        if (!bone.empty()) b += R"(, "children": [)" + bone + "]";
        bone = b + "}";
    }
    return R"({"objects": [{"name": "Head", "position": [0, 2, 0], "children": [)" + bone + "]}]}";
}

class Braid : public ::testing::Test {
  protected:
    void SetUp() override {
        installWorld(engine);
        load(braidScene());
    }
    void load(const std::string& text) {
        std::string err;
        ASSERT_TRUE(engine.loadSceneFromText(text, "scenes/Braid.json", err)) << err;
    }
    void run(float seconds, float frame = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds; t += frame) engine.frame(frame);
    }
    Transform& head() { return engine.scene()->find("Head")->transform(); }
    Transform& bone(int i) { return engine.scene()->find("Bone" + std::to_string(i))->transform(); }
    glm::vec3 tip() { return bone(kLinks).position(); }
    float pivotGap() {
        const SwingBones* s = engine.scene()->service<SwingBones>();
        return s ? swing::largestPivotGap(s->links()) : -1.0f;
    }
    // Degrees between each bone's axis and the one above it (the head's for the first), the
    // largest of the chain.
    float widestBend() {
        const glm::vec3 rest = glm::normalize(kStep);
        float widest = 0.0f;
        for (int i = 1; i <= kLinks; ++i) {
            const glm::quat above = i == 1 ? head().rotation() : bone(i - 1).rotation();
            const float c = glm::dot(bone(i).rotation() * rest, above * rest);
            widest = std::max(widest, glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f))));
        }
        return widest;
    }
    // Degrees each bone's link (from the bone above's position to its own) leans from
    // straight down, the largest of the chain.
    float widestLeanFromDown() {
        float widest = 0.0f;
        glm::vec3 above = head().position();
        for (int i = 1; i <= kLinks; ++i) {
            const glm::vec3 link = glm::normalize(bone(i).position() - above);
            widest = std::max(widest, glm::degrees(std::acos(std::clamp(-link.y, -1.0f, 1.0f))));
            above = bone(i).position();
        }
        return widest;
    }

    Engine engine{test::worldTypes()};
};

TEST_F(Braid, HangsStraightDownAtRestWithItsJointsClosed) {
    // Made leaning back 27 degrees, the braid falls to straight down, each bone within its
    // 35 degree cone, and stays there.
    run(6.0f);
    EXPECT_LT(widestLeanFromDown(), 0.5f);
    const glm::vec3 settled = tip();
    run(1.0f);
    EXPECT_LT(glm::length(tip() - settled), 5e-4f) << "still moving after 6 s";
    // Each sub-step's fall is not quite taken back: the braid hangs a few millimetres long.
    EXPECT_NEAR(settled.y, 2.0f - kLinks * glm::length(kStep), 3e-3f);
    EXPECT_LT(pivotGap(), kClosed);
}

TEST_F(Braid, SwingsBackToRestAfterTheHeadTipsAndTurns) {
    run(6.0f);
    const glm::vec3 rest = tip() - head().position();
    // A nod forward and a turn, as a character that stops short and turns does: the braid,
    // carried with the head, is thrown out of the vertical and must fall back.
    for (int i = 0; i < 30; ++i) {
        head().rotate({1, 0, 0}, 2.0f);
        head().rotate({0, 1, 0}, 3.0f, Space::World);
        run(1.0f / 60.0f);
    }
    for (int i = 0; i < 30; ++i) {
        head().rotate({1, 0, 0}, -2.0f);
        run(1.0f / 60.0f);
    }
    EXPECT_GT(widestLeanFromDown(), 10.0f) << "the braid did not swing";
    EXPECT_LE(widestBend(), kSwingLimit + 1.0f);
    run(8.0f);
    // Turned 90 degrees about the vertical: the rest offset turns with the head, and hanging
    // straight down it does not change at all.
    EXPECT_LT(glm::length((tip() - head().position()) - rest), 2e-3f);
    EXPECT_LT(widestLeanFromDown(), 1.0f);
    EXPECT_LT(pivotGap(), kClosed);
}

TEST_F(Braid, ABoneThrownHardStaysWithinItsCone) {
    run(2.0f);
    float widest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        // More than the character's hair is ever pushed (1.2 N at most), sideways and back.
        engine.scene()->find("Bone5")->getComponent<SwingBone>()->addForce({3.0f, 0, 0});
        engine.scene()->find("Bone3")->getComponent<SwingBone>()->addForce({0, 0, -3.0f});
        run(0.02f, 0.02f);
        widest = std::max(widest, widestBend());
        ASSERT_LT(pivotGap(), 5e-3f) << "step " << i;
    }
    EXPECT_GT(widest, kSwingLimit - 1.0f) << "the push never reached the limit";
    EXPECT_LE(widest, kSwingLimit + 2.0f);
}

TEST_F(Braid, StaysWholeAtOddFrameTimesAndAfterATeleport) {
    const float frames[] = {1.0f / 30.0f, 1.0f / 144.0f, 1.0f / 45.0f, 0.1f};
    for (float frame : frames) {
        SCOPED_TRACE(frame);
        load(braidScene());
        for (int i = 0; i < 300; ++i) {
            const float t = static_cast<float>(i) * frame;
            head().setPosition({1.5f * std::sin(1.3f * t), 2.0f, 0.0f});
            head().setRotation(glm::angleAxis(1.1f * t, glm::vec3(0, 1, 0)));
            engine.frame(frame);
            ASSERT_TRUE(std::isfinite(tip().x) && std::isfinite(tip().y) && std::isfinite(tip().z));
        }
        // Swung hard, the joints give a little, as the chain's solver leaves them.
        EXPECT_LT(pivotGap(), 0.01f);
        head().setPosition({400.0f, -50.0f, 300.0f});
        engine.frame(frame);
        // Carried with the head, not dragged across the world on its joints.
        EXPECT_LT(glm::length(tip() - head().position()), kLinks * glm::length(kStep) + 0.01f);
        EXPECT_LT(glm::length(engine.scene()->find("Bone5")->getComponent<SwingBone>()->velocity()),
                  5.0f);
        run(6.0f, frame);
        EXPECT_LT(widestLeanFromDown(), 1.0f);
        EXPECT_LT(pivotGap(), kClosed);
    }
}

TEST_F(Braid, ABoneSwitchedOffOrRemovedLeavesTheRestHangingFromWhatIsAbove) {
    run(1.0f);
    engine.scene()->find("Bone3")->getComponent<SwingBone>()->setEnabled(false);
    run(3.0f);
    // Bones 4 and 5 now hang from bone 3 as from a head, and still hang straight.
    const glm::vec3 below = bone(5).position() - bone(3).position();
    EXPECT_GT(-below.y / glm::length(below), 0.999f);
    engine.scene()->find("Bone3")->getComponent<SwingBone>()->setEnabled(true);
    engine.scene()->destroy(*engine.scene()->find("Bone2"));
    run(1.0f);
    EXPECT_EQ(engine.scene()->find("Bone5"), nullptr);
    EXPECT_EQ(engine.scene()->service<SwingBones>()->links().size(), 1u);
    EXPECT_LT(pivotGap(), kClosed);
}

TEST(SwingChain, TurnsATwistedLinkBackWithinItsTwistLimit) {
    // One link under a fixed anchor, twisted 40 degrees about its own axis: the solver turns
    // it back to the 10 degree limit and no further.
    const swing::Pose anchor{{0, 1, 0}, glm::quat(1, 0, 0, 0)};
    const swing::Pose rest{{0, 0.9f, 0}, glm::quat(1, 0, 0, 0)};
    swing::Link link;
    link.shape = swing::jointAtRest(rest, anchor, anchor.position, {0, -1, 0}, 35.0f, 10.0f);
    link.shape.useGravity = false;
    link.anchor = anchor;
    link.pose = rest;
    link.pose.rotation = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, -1, 0));
    std::vector<swing::Link> links{link};
    swing::step(links, 0.02f, 4);
    const float twist = glm::degrees(glm::angle(links[0].pose.rotation));
    EXPECT_NEAR(twist, 10.0f, 0.5f);
    EXPECT_LT(swing::largestPivotGap(links), 1e-5f);
}

TEST(SwingBoneData, RefusesAZeroAxisAndAMassThatIsNotAboveZero) {
    struct Case {
        const char* fields;
        const char* named;
    } cases[] = {{R"("axis": [0, 0, 0])", "axis"},
                 {R"("mass": 0)", "mass"},
                 {R"("inertia": -1)", "inertia"},
                 {R"("swingLimit": 200)", "swingLimit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Engine engine(test::worldTypes());
        installWorld(engine);
        std::string err;
        EXPECT_FALSE(engine.loadSceneFromText(
            std::string(R"({"objects": [{"name": "Head", "children": [{"name": "Bone",
                "components": [{"type": "SwingBone", )") +
                c.fields + "}]}]}]}",
            "scenes/Braid.json", err));
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
        EXPECT_NE(err.find("Bone"), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace sb
