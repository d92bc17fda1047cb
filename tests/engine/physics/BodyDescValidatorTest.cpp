/*
 * Breaks a usable body description one field at a time and checks how it is refused. The
 * validator's message must name both the body and the field, and the physics world must turn the
 * same description down with the same message. An empty message means the description is accepted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/physics/BodyDescValidator.h"
#include "engine/physics/bullet/BulletPhysics.h"

namespace sb::physics {
namespace {

// The two shapes let a case reach halfExtents through the box at index 0, and radius and height
// through the capsule at index 1.
BodyDesc goodDesc() {
    BodyDesc desc;
    desc.name = "Arena/Crate";
    desc.colliders = {ColliderDesc::box(glm::vec3(1.0f)), ColliderDesc::capsule(0.5f, 2.0f)};
    return desc;
}

TEST(BodyDescValidator, AcceptsAUsableDescription) {
    EXPECT_EQ(validateBodyDesc(goodDesc()), "");
    BodyDesc noColliders = goodDesc();
    noColliders.colliders.clear();
    EXPECT_EQ(validateBodyDesc(noColliders), "") << "a body with no collider still simulates";
}

TEST(BodyDescValidator, NamesTheBodyAndTheFieldOfEachBadValue) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* field;
        // A std::function is needed because some cases capture nan, which a plain function pointer
        // could not hold.
        std::function<void(BodyDesc&)> breakIt;
    };
    const Case cases[] = {
        {"position", [&](BodyDesc& d) { d.position.y = nan; }},
        {"rotation", [](BodyDesc& d) { d.rotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f); }},
        {"scale", [](BodyDesc& d) { d.scale.z = 0.0f; }},
        {"mass", [](BodyDesc& d) { d.mass = -1.0f; }},
        {"drag", [](BodyDesc& d) { d.drag = -0.5f; }},
        {"angularDrag", [&](BodyDesc& d) { d.angularDrag = nan; }},
        {"friction", [](BodyDesc& d) { d.friction = -1.0f; }},
        {"restitution", [](BodyDesc& d) { d.restitution = -0.1f; }},
        {"colliders[0].halfExtents", [](BodyDesc& d) { d.colliders[0].halfExtents.x = 0.0f; }},
        {"colliders[0].center", [&](BodyDesc& d) { d.colliders[0].center.x = nan; }},
        {"colliders[1].radius", [](BodyDesc& d) { d.colliders[1].radius = -0.5f; }},
        {"colliders[1].height", [](BodyDesc& d) { d.colliders[1].height = -2.0f; }},
    };
    auto world = createBulletPhysicsWorld();
    for (const Case& c : cases) {
        BodyDesc desc = goodDesc();
        c.breakIt(desc);
        const std::string error = validateBodyDesc(desc);
        EXPECT_NE(error.find("'Arena/Crate'"), std::string::npos) << error;
        // The added space marks the end of the field name, so a longer name that merely starts the
        // same way does not match.
        EXPECT_NE(error.find(std::string(c.field) + " "), std::string::npos)
            << "expected field " << c.field << " in: " << error;

        EXPECT_TRUE(world->addBody(desc).isNull()) << c.field;
        EXPECT_EQ(world->lastError(), error);
    }
    // One world is used for all the cases, so this shows that no refused body was left behind.
    EXPECT_EQ(world->bodyCount(), 0u);
}

}  // namespace
}  // namespace sb::physics
