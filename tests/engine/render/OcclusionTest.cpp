#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Occlusion.h"
#include "engine/render/RenderFrame.h"

namespace sb::render {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

glm::mat4 part(const glm::vec3& at, const glm::vec3& scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), at), scale);
}

// The camera at 10 m on +z, looking at the origin, as the game's third-person view does.
OcclusionGrid gridFrom(const Camera& camera) {
    OcclusionGrid grid;
    grid.begin(camera.view, camera.projection, kWidth, kHeight);
    return grid;
}

Camera camera() {
    Camera c;
    c.lookAt({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f}, 60.0f, static_cast<float>(kWidth) / kHeight,
             0.1f, 500.0f);
    return c;
}

// A ball of the given diameter, as a part: what the tests ask about.
glm::mat4 ball(const glm::vec3& at, float diameter) {
    return part(at, glm::vec3(diameter));
}

// An enemy's body (a capsule 1 m wide and 2 m tall) at the origin, 10 m from the camera.
TEST(Occlusion, APartWhollyBehindANearerOneIsHiddenAndNoneThatCouldShowIs) {
    OcclusionGrid grid = gridFrom(camera());
    grid.addOccluder(part({0, 0, 0}, {1.0f, 1.0f, 1.0f}), MeshKind::Capsule);
    const struct {
        const char* what;
        glm::mat4 model;
        MeshKind kind;
        bool hidden;
    } cases[] = {
        {"a small ball straight behind the body", ball({0, 0, -3}, 0.4f), MeshKind::Sphere, true},
        {"higher up behind it", ball({0, 0.4f, -3}, 0.4f), MeshKind::Sphere, true},
        {"a thin rod behind it", part({0, 0, -3}, {0.1f, 0.4f, 0.1f}), MeshKind::Cylinder, true},
        {"behind it but reaching past its side", ball({0.6f, 0, -3}, 0.6f), MeshKind::Sphere,
         false},
        {"behind it but above its head", ball({0, 1.6f, -3}, 0.4f), MeshKind::Sphere, false},
        {"in front of it", ball({0, 0, 2}, 0.4f), MeshKind::Sphere, false},
        {"inside it, touching its front", ball({0, 0, 0.2f}, 0.6f), MeshKind::Sphere, false},
        {"itself", part({0, 0, 0}, {1.0f, 1.0f, 1.0f}), MeshKind::Capsule, false},
        {"a box too big to hide behind it", part({0, 0, -3}, {2.0f, 1.0f, 1.0f}), MeshKind::Box,
         false},
        {"across the near plane", ball({0, 0, 9.95f}, 0.4f), MeshKind::Sphere, false},
        {"behind the camera", ball({0, 0, 12}, 0.4f), MeshKind::Sphere, false},
    };
    for (const auto& c : cases) EXPECT_EQ(grid.hidden(c.model, c.kind), c.hidden) << c.what;
}

// Each of two parts covers a piece; together they hide what neither hides alone.
TEST(Occlusion, PartsSideBySideHideTogetherWhatNoneHidesAlone) {
    const glm::mat4 left = part({-0.4f, 0, 0}, {0.8f, 1.6f, 0.8f});
    const glm::mat4 right = part({0.4f, 0, 0}, {0.8f, 1.6f, 0.8f});
    const glm::mat4 behind = ball({0, 0, -4}, 1.0f);
    OcclusionGrid alone = gridFrom(camera());
    alone.addOccluder(left, MeshKind::Box);
    EXPECT_FALSE(alone.hidden(behind, MeshKind::Sphere));

    OcclusionGrid both = gridFrom(camera());
    both.addOccluder(left, MeshKind::Box);
    both.addOccluder(right, MeshKind::Box);
    EXPECT_TRUE(both.hidden(behind, MeshKind::Sphere));
}

// A long part turned across the view (an arm) hides along its whole length.
TEST(Occlusion, ALongTurnedPartHidesAlongItsLength) {
    for (const float turn : {0.0f, 30.0f}) {
        OcclusionGrid grid = gridFrom(camera());
        const glm::mat4 arm =
            glm::scale(glm::rotate(glm::mat4(1.0f), glm::radians(90.0f + turn), {0, 0, 1}),
                       {1.0f, 2.0f, 1.0f});  // a capsule 1 m wide and 4 m long
        grid.addOccluder(arm, MeshKind::Capsule);
        const glm::vec3 axis = glm::vec3(arm * glm::vec4(0, 1, 0, 0));
        for (const float t : {-0.6f, 0.0f, 0.6f})
            EXPECT_TRUE(grid.hidden(ball(t * axis + glm::vec3(0, 0, -3), 0.3f), MeshKind::Sphere))
                << "turned " << turn << " at " << t;
        EXPECT_FALSE(grid.hidden(ball(1.2f * axis + glm::vec3(0, 0, -3), 0.3f), MeshKind::Sphere))
            << "turned " << turn << " past its end";
    }
}

// Shapes with no inside hide nothing; a skewed projection turns the test off for the frame.
TEST(Occlusion, NothingIsHiddenWithoutAnInsideOrAPlainPerspective) {
    const glm::mat4 behind = ball({0, 0, -30}, 0.4f);
    for (const MeshKind kind : {MeshKind::Plane, MeshKind::Bubble, MeshKind::Cone}) {
        OcclusionGrid grid = gridFrom(camera());
        grid.addOccluder(part({0, 0, 0}, {20.0f, 20.0f, 20.0f}), kind);
        EXPECT_FALSE(grid.hidden(behind, MeshKind::Sphere)) << meshKindName(kind);
    }
    Camera skewed = camera();
    skewed.projection[1][0] = 0.2f;
    OcclusionGrid grid = gridFrom(skewed);
    grid.addOccluder(part({0, 0, 0}, {4.0f, 4.0f, 4.0f}), MeshKind::Box);
    EXPECT_FALSE(grid.hidden(ball({0, 0, -4}, 0.4f), MeshKind::Sphere));
}

// The box the test trusts lies inside every face of both tessellations of each shape.
TEST(Occlusion, EachInnerBoxIsInsideItsShape) {
    for (const MeshKind kind :
         {MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder}) {
        const glm::vec3 half = meshInnerHalfExtents(kind);
        EXPECT_GT(half.x, 0.2f) << meshKindName(kind);
        for (const MeshDetail detail : {MeshDetail::Full, MeshDetail::Far}) {
            const MeshData& mesh = proceduralMesh(kind, detail);
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
                const glm::vec3 n = glm::cross(mesh.vertices[mesh.indices[i + 1]].position - a,
                                               mesh.vertices[mesh.indices[i + 2]].position - a);
                if (glm::length(n) < 1e-9f) continue;
                // The corner farthest along the face's normal.
                const glm::vec3 corner(n.x > 0 ? half.x : -half.x, n.y > 0 ? half.y : -half.y,
                                       n.z > 0 ? half.z : -half.z);
                // On the face is inside (the box's inner box is the box).
                EXPECT_LE(glm::dot(n, corner - a), 1e-6f * glm::length(n))
                    << meshKindName(kind) << " face " << i;
            }
        }
    }
}

}  // namespace
}  // namespace sb::render
