// Scenery between the camera and the character, or right in front of the lens, fades to
// see-through and comes back when it is clear; scenery elsewhere is left alone.
#include "../GameFixture.h"
#include "engine/world/MeshRenderer.h"
#include "game/player/CameraOcclusionFade.h"

namespace gametest {
namespace {

// The camera 4 behind the character looking along +z. Crate A stands between them, crate B
// off to the side, and a pillar (its collider on the parent, its look on a child) far ahead.
const char* const kScene = R"({"objects": [
  {"name": "Rig", "position": [0, 0, 0], "children": [
    {"name": "Cam", "position": [0, 2, -4], "components": [
      {"type": "CameraOcclusionFade", "target": "Rig", "height": 1.7, "margin": 0.3,
       "nearDistance": 2.0, "fadedAlpha": 0.25, "fadeTime": 0.2}]}]},
  {"name": "CrateA", "tag": "WALL", "position": [0, 0.5, -2],
   "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "Box"}]},
  {"name": "CrateB", "tag": "WALL", "position": [5, 0.5, -2],
   "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "Box"}]},
  {"name": "Pillar", "tag": "WALL", "position": [0, 0, 10],
   "components": [{"type": "BoxCollider", "center": [0, 2, 0], "size": [1.4, 4, 1.4]}],
   "children": [{"name": "Shaft", "position": [0, 2, 0],
                 "components": [{"type": "MeshRenderer", "mesh": "Cylinder",
                                 "tint": [1, 1, 1, 0.8]}]}]}]})";

class OcclusionFade : public GameTest {
  protected:
    float alpha(const std::string& path) { return component<sb::MeshRenderer>(path)->tint.a; }
};

TEST_F(OcclusionFade, WhatStandsInTheWayFadesAndComesBackWhenClear) {
    load(kScene);
    frames(1);
    runSeconds(0.1f);
    EXPECT_GT(alpha("CrateA"), 0.25f) << "fades over fadeTime, not at once";
    EXPECT_LT(alpha("CrateA"), 1.0f);
    runSeconds(0.2f);
    EXPECT_FLOAT_EQ(alpha("CrateA"), 0.25f);
    EXPECT_FLOAT_EQ(alpha("CrateB"), 1.0f) << "beside the sight line";
    EXPECT_FLOAT_EQ(alpha("Pillar/Shaft"), 0.8f) << "ahead of the character";

    // Walk the character past the pillar: its look fades from the tint the scene gave it.
    object("Rig")->transform().setPosition({0, 0, 13});
    runSeconds(0.3f);
    EXPECT_FLOAT_EQ(alpha("Pillar/Shaft"), 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(alpha("CrateA"), 1.0f) << "clear again";
}

TEST_F(OcclusionFade, ACrateRightInFrontOfTheLensFadesEvenBesideTheSightLines) {
    load(kScene);
    // 1.2 ahead of the camera and to its right, beside every line to the character; placed
    // before the first frame, where the scenery is taken.
    object("CrateB")->transform().setPosition({1.4f, 2, -2.8f});
    runSeconds(0.3f);
    EXPECT_FLOAT_EQ(alpha("CrateB"), 0.25f);
}

TEST(OcclusionFadeBox, SegmentsNearARotatedBoxCountWithTheMargin) {
    using game::CameraOcclusionFade;
    const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    const glm::vec3 half(0.5f);
    struct Case {
        glm::vec3 a, b;
        float margin;
        bool near;
    } cases[] = {
        {{-3, 0, 0}, {3, 0, 0}, 0.0f, true},          // straight through
        {{-3, 0, 0.65f}, {3, 0, 0.65f}, 0.0f, true},  // the turned corner reaches 0.707
        {{-3, 0, 0.8f}, {3, 0, 0.8f}, 0.0f, false},   // past the corner
        {{-3, 0, 0.8f}, {3, 0, 0.8f}, 0.3f, true},    // within the margin
        {{-3, 0, 0}, {-2, 0, 0}, 0.0f, false},        // stops short
        {{0, 3, 0}, {0, 0.2f, 0}, 0.0f, true},        // ends inside
    };
    for (const Case& c : cases)
        EXPECT_EQ(CameraOcclusionFade::segmentNearBox(c.a, c.b, {0, 0, 0}, half, turned, c.margin),
                  c.near)
            << c.a.x << " " << c.a.z << " margin " << c.margin;
}

}  // namespace
}  // namespace gametest
