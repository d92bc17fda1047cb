#include <gtest/gtest.h>

#include "engine/render/Frustum.h"
#include "engine/render/RenderFrame.h"

namespace sb::render {
namespace {

struct SphereCase {
    const char* what;
    glm::vec3 centre;
    float radius;
    bool outside;
};

// A camera at the origin looking down -Z, 90 degrees high, square, from 1 to 100 m: at depth d
// the view reaches d to each side.
TEST(FrustumTest, DropsOnlyWhatLiesWhollyOutside) {
    Camera camera;
    camera.lookAt({0, 0, 0}, {0, 0, -1}, 90.0f, 1.0f, 1.0f, 100.0f);
    const Frustum view(camera.projection * camera.view);
    const SphereCase cases[] = {
        {"ahead", {0, 0, -10}, 0.5f, false},
        {"behind the eye", {0, 0, 10}, 0.5f, true},
        {"behind but reaching past the near plane", {0, 0, 0.5f}, 2.0f, false},
        {"left, clear of the side", {-12, 0, -10}, 1.0f, true},
        {"left, its edge over the side", {-10.5f, 0, -10}, 1.0f, false},
        {"above, clear of the top", {0, 12, -10}, 1.0f, true},
        {"beyond the far plane", {0, 0, -102}, 1.0f, true},
        {"straddling the far plane", {0, 0, -100.5f}, 1.0f, false},
        {"a huge sphere round the eye", {0, 0, 0}, 500.0f, false},
    };
    for (const SphereCase& c : cases)
        EXPECT_EQ(view.outside(c.centre, c.radius), c.outside) << c.what;
}

}  // namespace
}  // namespace sb::render
