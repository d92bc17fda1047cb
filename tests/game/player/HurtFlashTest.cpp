#include <cmath>
#include <glm/glm.hpp>

#include "../GameFixture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/HurtFlash.h"
#include "game/player/PlayerCtrl.h"

namespace gametest {
namespace {

// The camera stands behind the player looking along +z (ahead), the screen 1280 x 720.
const char* const kHurtScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"},
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
   "children": [
     {"name": "Flash", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": [1, 0, 0, 0]}]},
     {"name": "Marker", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 200]},
        {"type": "Image", "color": [1, 0, 0, 0], "shape": "Glow"}]}]},
  {"name": "Main Camera", "position": [0, 2, -5], "components": [{"type": "Camera"}]},
  {"name": "Tavi", "components": [{"type": "PlayerCtrl"}], "children": [
     {"name": "Body", "components": [
        {"type": "HurtFlash", "Flash": "Canvas/Flash", "Marker": "Canvas/Marker",
         "maxAlpha": 0.4, "duration": 0.5, "glowLength": 900, "glowDepth": 200}]}]},
  {"name": "Shot", "position": [0, 1, 0]}]})";

class HurtFlashTest : public GameTest {
  protected:
    void SetUp() override {
        load(kHurtScene);
        frames(1);
    }
    // A hit from a shot at the given place, with the HP it costs, as an enemy shot lands.
    void hitFrom(glm::vec3 where, float damage = 0.11f) {
        object("Shot")->transform().setPosition(where);
        sb::Contact c;
        c.other = object("Shot");
        c.otherTag = "EBULLET";
        scene().deliverContact(*object("Tavi/Body"), c);
        component<game::PlayerCtrl>("Tavi")->HP -= damage;
    }
    float flashAlpha() { return component<sb::Image>("Canvas/Flash")->color.a; }
    float markerAlpha() { return component<sb::Image>("Canvas/Marker")->color.a; }
    glm::vec2 markerAt() { return component<sb::RectTransform>("Canvas/Marker")->anchoredPosition; }
    glm::vec2 markerSize() { return component<sb::RectTransform>("Canvas/Marker")->sizeDelta; }
};

TEST_F(HurtFlashTest, AHitFlashesTheScreenAndMarksTheEdgeItCameFrom) {
    EXPECT_EQ(flashAlpha(), 0.0f);
    EXPECT_EQ(markerAlpha(), 0.0f);
    struct Case {
        glm::vec3 from;
        glm::vec2 edge;  // canvas units from the centre
        glm::vec2 size;  // long along its edge, reaching 200 in
    };
    // Ahead is the top edge, behind the bottom, right and left the sides.
    const Case cases[] = {{{0, 1, 10}, {0, 360}, {900, 400}},
                          {{0, 1, -10}, {0, -360}, {900, 400}},
                          {{10, 1, 0}, {640, 0}, {400, 900}},
                          {{-10, 1, 0}, {-640, 0}, {400, 900}}};
    for (const Case& c : cases) {
        hitFrom(c.from);
        frames(1);
        EXPECT_NEAR(flashAlpha(), 0.4f, 0.03f);
        EXPECT_NEAR(markerAlpha(), 1.0f, 0.05f);
        EXPECT_NEAR(markerAt().x, c.edge.x, 1.0f) << c.from.x << ", " << c.from.z;
        EXPECT_NEAR(markerAt().y, c.edge.y, 1.0f) << c.from.x << ", " << c.from.z;
        EXPECT_EQ(markerSize(), c.size) << c.from.x << ", " << c.from.z;
        runSeconds(0.6f);
        EXPECT_EQ(flashAlpha(), 0.0f);
        EXPECT_EQ(markerAlpha(), 0.0f);
    }
}

TEST_F(HurtFlashTest, HPLostWithoutAContactFlashesWithoutAMarkerAndTheDeadAreNotFlashed) {
    runSeconds(0.5f);  // the scene's own contact memory has long passed
    component<game::PlayerCtrl>("Tavi")->HP -= 0.13f;
    frames(1);
    EXPECT_GT(flashAlpha(), 0.3f);
    EXPECT_EQ(markerAlpha(), 0.0f);
    runSeconds(0.6f);
    component<game::PlayerCtrl>("Tavi")->HP = 0.0f;
    frames(1);
    runSeconds(0.6f);
    hitFrom({0, 1, 10});  // after death hits keep landing
    frames(1);
    EXPECT_EQ(flashAlpha(), 0.0f);
}

// The glow sits on the border where the hit's direction leaves the screen, and turns from
// lying along the top to along a side smoothly as the direction swings past the corner.
TEST(HurtFlashEdge, TheGlowSitsOnTheBorderAndTurnsSmoothlyPastTheCorner) {
    using game::HurtFlash;
    const glm::vec2 canvas(1560, 720);
    const HurtFlash::EdgeGlow diagonal = HurtFlash::edgeGlow({1, 1}, canvas, 900, 200);
    EXPECT_NEAR(diagonal.centre.x, 360.0f, 0.01f) << "a wide screen's top edge";
    EXPECT_NEAR(diagonal.centre.y, 360.0f, 0.01f);
    EXPECT_EQ(diagonal.size, glm::vec2(900, 400));
    const HurtFlash::EdgeGlow none = HurtFlash::edgeGlow({0, 0}, canvas, 900, 200);
    EXPECT_EQ(none.centre, glm::vec2(0, -360)) << "no direction: behind";
    glm::vec2 last = HurtFlash::edgeGlow({0, 1}, canvas, 900, 200).size;
    for (float degrees = 1.0f; degrees <= 90.0f; degrees += 1.0f) {
        const float a = glm::radians(degrees);
        const HurtFlash::EdgeGlow g =
            HurtFlash::edgeGlow({std::sin(a), std::cos(a)}, canvas, 900, 200);
        EXPECT_TRUE(std::fabs(std::fabs(g.centre.x) - 780.0f) < 0.01f ||
                    std::fabs(std::fabs(g.centre.y) - 360.0f) < 0.01f)
            << degrees;
        EXPECT_LT(glm::distance(g.size, last), 80.0f) << degrees << ": no jump of 700";
        last = g.size;
    }
    EXPECT_EQ(last, glm::vec2(400, 900));
}

}  // namespace
}  // namespace gametest
