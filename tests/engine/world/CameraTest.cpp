#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/VectorMath.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldModule.h"
#include "tests/engine/world/WorldTypes.h"

namespace sb {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    CameraTest() : engine(types(), EngineConfig{".", 800, 400}) {
        installWorld(engine);
        Scene& scene = engine.createEmptyScene("camera");
        GameObject& o = scene.createObject("Main Camera");
        camera = &o.addComponent<Camera>();
    }
    static TypeRegistry& types() { return test::worldTypes(); }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, LeftHandedAxesLandOnTheExpectedSideOfTheScreen) {
    // At the origin, looking along +z: +x is right, +y is up, +z is in front.
    const glm::vec3 centre = camera->worldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 400.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 200.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(camera->worldToScreenPoint({1, 0, 10}).x, 400.0f);
    EXPECT_GT(camera->worldToScreenPoint({0, 1, 10}).y, 200.0f);
    EXPECT_LT(camera->worldToScreenPoint({0, 0, -10}).z, 0.0f);

    // A 60 degree vertical field: a point at the top edge is tan(30) * distance up.
    const glm::vec3 top = camera->worldToScreenPoint({0, std::tan(glm::radians(30.0f)) * 10, 10});
    EXPECT_NEAR(top.y, 400.0f, 1e-2f);

    // Turned +90 degrees about y (clockwise from above), the camera looks along +x.
    camera->transform().setRotation(math::fromEuler({0, 90, 0}));
    EXPECT_NEAR(camera->worldToScreenPoint({10, 0, 0}).x, 400.0f, 1e-3f);
    EXPECT_GT(camera->worldToScreenPoint({10, 0, 0}).z, 0.0f);
}

TEST_F(CameraTest, ScreenPointToRayAndWorldToScreenPointRoundTrip) {
    camera->transform().setPosition({3, 5, -12});
    camera->transform().setRotation(math::fromEuler({20, -35, 5}));
    const glm::vec2 points[] = {{400, 200}, {0, 0}, {800, 400}, {123.5f, 321.25f}, {790, 10}};
    for (const glm::vec2& p : points) {
        glm::vec3 origin, direction;
        camera->screenPointToRay(p, origin, direction);
        EXPECT_NEAR(glm::length(direction), 1.0f, 1e-4f);
        for (float distance : {1.0f, 25.0f, 200.0f}) {
            const glm::vec3 back = camera->worldToScreenPoint(origin + direction * distance);
            EXPECT_NEAR(back.x, p.x, 0.05f) << "screen " << p.x << "," << p.y << " at " << distance;
            EXPECT_NEAR(back.y, p.y, 0.05f) << "screen " << p.x << "," << p.y << " at " << distance;
            EXPECT_GT(back.z, 0.0f);
        }
    }
    // The ray through the centre is the camera's forward axis, starting on the near plane.
    glm::vec3 origin, direction;
    camera->screenPointToRay({400, 200}, origin, direction);
    EXPECT_NEAR(glm::dot(direction, camera->transform().forward()), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(origin, camera->transform().position()), camera->nearClip, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCamera) {
    Scene& scene = *engine.scene();
    GameObject& second = scene.createObject("Second");
    Camera& other = second.addComponent<Camera>();
    EXPECT_EQ(Camera::main(scene), camera);
    camera->setEnabled(false);
    EXPECT_EQ(Camera::main(scene), &other);
    second.setActive(false);
    EXPECT_EQ(Camera::main(scene), nullptr);
    // Two that can draw: the first in the scene's order, whichever was switched on last.
    second.setActive(true);
    camera->setEnabled(true);
    EXPECT_EQ(Camera::main(scene), camera);
    // Once one is removed the other draws, and one made later takes over when both are gone.
    scene.destroy(camera->gameObject());
    engine.frame(0.02f);
    EXPECT_EQ(Camera::main(scene), &other);
    scene.destroy(second);
    engine.frame(0.02f);
    EXPECT_EQ(Camera::main(scene), nullptr);
    Camera& third = scene.createObject("Third").addComponent<Camera>();
    EXPECT_EQ(Camera::main(scene), &third);
}

}  // namespace
}  // namespace sb
