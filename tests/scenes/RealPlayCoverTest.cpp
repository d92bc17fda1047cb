// Real play: cover holds. The player walking with the stick stops at every solid piece of
// scenery, and a crowd of enemies pressing on a wall or a pillar never gets one through.
#include <algorithm>
#include <cmath>
#include <string>

#include "RealPlay.h"
#include "engine/core/Scene.h"
#include "game/player/PlayerCtrl.h"

namespace scenetest {
namespace {

constexpr float kBodyRadius = 0.32f;  // the character's body capsule

struct Cover {
    const char* name;
    glm::vec3 centre;  // on the floor
    float halfDepth;   // half its size along the walk (z)
    glm::vec3 start;   // where the walk north starts
};

const Cover kCover[] = {
    {"Pillar1", {-10.0f, 0.0f, -4.0f}, 0.7f, {-10.0f, 0.0f, -10.0f}},
    {"Crate1", {-5.0f, 0.0f, -7.0f}, 0.5f, {-5.0f, 0.0f, -12.0f}},
    {"StageBox1", {0.0f, 0.0f, 6.0f}, 0.8f, {0.0f, 0.0f, 0.0f}},
};

class RealPlayCover : public RealPlay {};

TEST_F(RealPlayCover, ThePlayerCannotWalkThroughCover) {
    for (const Cover& c : kCover) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(find(c.name), nullptr);
        standAt(c.start);
        pushStick({0.0f, 1.0f});
        float furthest = -1e9f;
        for (int f = 0; f < 5 * 60; ++f) {
            frames(1);
            player().HP = 1.0f;
            furthest = std::max(furthest, rig().transform().position().z);
        }
        releaseStick();
        const float face = c.centre.z - c.halfDepth - kBodyRadius;
        EXPECT_LE(furthest, face + 0.06f) << "into it";  // at most one frame's step
        EXPECT_GE(rig().transform().position().z, face - 0.1f) << "stopped at its face";
        EXPECT_NEAR(rig().transform().position().x, c.centre.x, 0.05f) << "walked straight";
    }
}

TEST_F(RealPlayCover, ACrowdPressingOnAWallOrAPillarGetsNoEnemyThrough) {
    remove("StageBox1");
    // The player behind pillar 4 near the north wall; forty enemies come from the south.
    standAt({10.0f, 0.0f, 14.0f});
    for (int i = 0; i < 40; ++i) {
        const float x = 2.0f + 2.0f * static_cast<float>(i % 8);
        const float z = -2.0f + 2.0f * static_cast<float>(i / 8);
        spawn(i % 2 ? "Enemy2" : "Enemy1", {x, 0.0f, z}, 0.0f);
    }
    int outside = 0, inPillar = 0;
    for (int f = 0; f < 15 * 60; ++f) {
        frames(1);
        player().HP = 1.0f;
        for (const auto& object : scene().objects()) {
            if (object->tag() != "ENEMY1" || object->isBeingRemoved()) continue;
            const glm::vec3 p = object->transform().position();
            if (std::abs(p.x) > 20.0f || std::abs(p.z) > 20.0f) ++outside;
            if (std::abs(p.x - 10.0f) < 0.7f && std::abs(p.z - 12.0f) < 0.7f) ++inPillar;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(inPillar, 0);
    EXPECT_GT(scene().countActive("Enemy1"), 10) << "the crowd was there to press";
}

}  // namespace
}  // namespace scenetest
