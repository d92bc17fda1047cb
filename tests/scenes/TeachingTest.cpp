// What the Ingame scene teaches without words, as a player meets it: the box shows its hits,
// the floor shows where its wave will appear, a ring shows where shots go, and an arrow at
// the edge points to the box when it is out of sight.
#include <cmath>
#include <glm/glm.hpp>

#include "SceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "game/stages/EdgeArrow.h"

namespace scenetest {
namespace {

class Teaching : public SceneFixture {
  protected:
    sb::GameObject* path(const std::string& p) { return scene().findPath(p); }
    sb::Image* image(const std::string& p) { return path(p)->getComponent<sb::Image>(); }
    int count(const std::string& name) { return scene().countActive(name); }
};

TEST_F(Teaching, TheBoxShowsItsHitsAndTheFloorWhereItsWaveWillAppear) {
    load("Ingame");
    run("frames 2");
    sb::GameObject* box = find("StageBox1");
    ASSERT_NE(box, nullptr);
    // A mark under every one of the box's 27 spawn points, on the floor.
    ASSERT_EQ(count("WaveMark"), 27);
    for (sb::Transform* child : box->transform().children()) {
        if (child->gameObject().name().rfind("p", 0) != 0) continue;
        sb::Transform* mark = child->find("WaveMark");
        ASSERT_NE(mark, nullptr) << child->gameObject().name();
        const glm::vec3 at = mark->position(), point = child->position();
        EXPECT_NEAR(at.x, point.x, 1e-4f);
        EXPECT_NEAR(at.z, point.z, 1e-4f);
        EXPECT_LT(std::fabs(at.y), 0.05f) << "on the floor";
    }
    sb::Image* bar = image("StageBox1/HitBar/Fill");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    for (int hit = 1; hit <= 4; ++hit) {
        run("contact StageBox1 BULLET\nframes 1");
        EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f - 0.2f * hit) << "a fifth a hit";
    }
    run("contact StageBox1 BULLET\nframes 1");
    EXPECT_EQ(find("StageBox1"), nullptr);
    EXPECT_EQ(count("WaveMark"), 0) << "the wave stands where the marks were";
    EXPECT_EQ(count("Enemy1"), 27);
}

TEST_F(Teaching, TheAimMarkSitsWhereAShotFliesAtFightingRange) {
    load("Ingame");
    run("frames 2\npointer down AttackButton\nframes 1\npointer up AttackButton");
    // 14 units at 30 units a second.
    run("seconds 0.45");
    sb::GameObject* shot = find("PlayerBullet");
    ASSERT_NE(shot, nullptr);
    sb::Camera* camera = sb::Camera::main(scene());
    ASSERT_NE(camera, nullptr);
    const glm::vec3 seen = camera->worldToScreenPoint(shot->transform().position());
    const glm::vec3 mark = path("Canvas_UI/Guides/AimMark")->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(seen), glm::vec2(mark)), 12.0f)
        << "shot at " << seen.x << ", " << seen.y << "; mark at " << mark.x << ", " << mark.y;
    EXPECT_GT(image("Canvas_UI/Guides/AimMark")->color.a, 0.0f);
    run("set Tavi.PlayerCtrl.HP 0\nframes 1");
    EXPECT_EQ(image("Canvas_UI/Guides/AimMark")->color.a, 0.0f) << "the dead aim at nothing";
}

TEST_F(Teaching, AnArrowPointsToTheBoxOnlyWhileItIsOutOfSight) {
    load("Ingame");
    run("frames 2");
    sb::Image* arrow = image("Canvas_UI/Guides/EdgeArrow");
    EXPECT_EQ(arrow->color.a, 0.0f) << "box 1 stands ahead, on the screen";
    run("set PlayerCharacter.rotation (0, 180, 0)\nframes 1");
    EXPECT_GT(arrow->color.a, 0.5f);
    // The camera rides over the right shoulder, so straight behind is a little to one side.
    EXPECT_NEAR(std::fabs(arrow->rotation), 180.0f, 15.0f) << "behind: pointing down";
    const glm::vec3 at = path("Canvas_UI/Guides/EdgeArrow")->transform().position();
    EXPECT_LT(at.y, 180.0f) << "the bottom of the 720-pixel screen";
    run("set PlayerCharacter.rotation (0, 90, 0)\nframes 1");
    EXPECT_NEAR(arrow->rotation, 90.0f, 25.0f) << "turned right, the box is to the left";
    run("set PlayerCharacter.rotation (0, 0, 0)\nframes 1");
    EXPECT_EQ(arrow->color.a, 0.0f);
}

TEST(EdgeArrowPlace, StandsOnTheInsetBorderTowardTheTarget) {
    using game::EdgeArrow;
    const glm::vec2 size(1280, 720);
    struct Case {
        glm::vec3 screen;
        bool shown;
        glm::vec2 at;
        float degrees;
    } cases[] = {
        {{640, 360, 10}, false, {}, 0},             // on the screen
        {{2000, 360, 10}, true, {1220, 360}, -90},  // off to the right
        {{640, 2000, 10}, true, {640, 660}, 0},     // above
        {{640, 500, -10}, true, {640, 60}, 180},    // behind, mirrored: below
        {{640, 360, -10}, true, {640, 60}, 180},    // straight behind: down
    };
    for (const Case& c : cases) {
        glm::vec2 at(0.0f);
        float degrees = 0.0f;
        SCOPED_TRACE(std::to_string(c.screen.x) + ", " + std::to_string(c.screen.y));
        ASSERT_EQ(EdgeArrow::place(c.screen, size, 60.0f, at, degrees), c.shown);
        if (!c.shown) continue;
        EXPECT_NEAR(at.x, c.at.x, 0.01f);
        EXPECT_NEAR(at.y, c.at.y, 0.01f);
        EXPECT_NEAR(std::remainder(degrees - c.degrees, 360.0f), 0.0f, 0.01f);
    }
}

}  // namespace
}  // namespace scenetest
