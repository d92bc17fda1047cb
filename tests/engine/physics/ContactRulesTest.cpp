// The pair rules of PhysicsWorld.h, row by row, with the bodies moved by code and by physics;
// and fast bodies that must register every hit without passing through.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/bullet/BulletPhysics.h"

namespace sb::physics {
namespace {

constexpr float kStep = 0.02f;  // seconds, the engine's fixed step
const glm::quat kLevel{1.0f, 0.0f, 0.0f, 0.0f};

enum class Kind { Dynamic, Kinematic, Static };

struct Side {
    Kind kind;
    bool trigger;
};

std::string describe(Side s) {
    const char* kind = s.kind == Kind::Dynamic     ? "dynamic"
                       : s.kind == Kind::Kinematic ? "kinematic"
                                                   : "static";
    return std::string(kind) + (s.trigger ? " trigger" : " solid");
}

BodyDesc bodyOf(Side side, glm::vec3 position, std::uint64_t userData) {
    BodyDesc desc;
    desc.name = describe(side);
    desc.position = position;
    desc.userData = userData;
    desc.useGravity = false;
    desc.mass = side.kind == Kind::Static ? 0.0f : 1.0f;
    desc.isKinematic = side.kind == Kind::Kinematic;
    desc.colliders = {ColliderDesc::box(glm::vec3(1.0f))};
    desc.colliders[0].isTrigger = side.trigger;
    return desc;
}

struct Row {
    Side a;
    Side b;
    bool collide;
    bool report;
};

// Every row of the table in PhysicsWorld.h that two bodies can show.
const Row kRows[] = {
    {{Kind::Dynamic, false}, {Kind::Dynamic, false}, true, true},
    {{Kind::Dynamic, false}, {Kind::Kinematic, false}, true, true},
    {{Kind::Dynamic, false}, {Kind::Static, false}, true, true},
    {{Kind::Kinematic, false}, {Kind::Kinematic, false}, false, false},
    {{Kind::Kinematic, false}, {Kind::Static, false}, false, false},
    {{Kind::Static, false}, {Kind::Static, false}, false, false},
    {{Kind::Kinematic, true}, {Kind::Kinematic, false}, false, true},
    {{Kind::Kinematic, true}, {Kind::Dynamic, false}, false, true},
    {{Kind::Kinematic, true}, {Kind::Static, false}, false, true},
    {{Kind::Static, true}, {Kind::Dynamic, false}, false, true},
    {{Kind::Static, true}, {Kind::Kinematic, false}, false, true},
    {{Kind::Kinematic, true}, {Kind::Kinematic, true}, false, true},
    {{Kind::Dynamic, true}, {Kind::Static, false}, false, true},
};

struct Outcome {
    int starts = 0;
    bool flagsRight = true;   // each side's isTrigger matches its collider
    float moverAhead = 0.0f;  // how far the mover ended past the other body, metres
};

// A starts at x = -3 and B at 0, both 1 m cubes in the air. Moved by code: A's transform walks
// 0.1 m a step to x = +3 and past B. Moved by physics: the dynamic one of the pair flies at the
// other at 5 m/s.
Outcome runRow(const Row& row, bool byPhysics) {
    std::unique_ptr<PhysicsWorld> world = createBulletPhysicsWorld();
    const BodyId a = world->addBody(bodyOf(row.a, {-3.0f, 5.0f, 0.0f}, 1));
    const BodyId b = world->addBody(bodyOf(row.b, {0.0f, 5.0f, 0.0f}, 2));
    EXPECT_FALSE(a.isNull() || b.isNull()) << world->lastError();
    const bool aMoves = !byPhysics || row.a.kind == Kind::Dynamic;
    const BodyId mover = aMoves ? a : b;
    if (byPhysics) world->setLinearVelocity(mover, {aMoves ? 5.0f : -5.0f, 0.0f, 0.0f});

    Outcome out;
    for (int i = 1; i <= 120; ++i) {
        if (!byPhysics && i <= 60) {
            world->setTransform(a, {-3.0f + 0.1f * static_cast<float>(i), 5.0f, 0.0f}, kLevel);
        }
        world->step(kStep);
        for (const ContactEvent& e : world->contactStarts()) {
            ++out.starts;
            const ContactSide& sideA = e.a.body == a ? e.a : e.b;
            const ContactSide& sideB = e.a.body == a ? e.b : e.a;
            out.flagsRight = out.flagsRight && sideA.isTrigger == row.a.trigger &&
                             sideB.isTrigger == row.b.trigger;
        }
    }
    // A flies toward +x, B toward -x: either way past the other means a.x > b.x.
    out.moverAhead = world->position(a).x - world->position(b).x;
    return out;
}

TEST(ContactRules, EachRowCollidesAndReportsAsTheTableSays) {
    for (const Row& row : kRows) {
        const bool physicsCanMove = row.a.kind == Kind::Dynamic || row.b.kind == Kind::Dynamic;
        for (bool byPhysics : {false, true}) {
            if (byPhysics && !physicsCanMove) continue;
            SCOPED_TRACE(describe(row.a) + " with " + describe(row.b) +
                         (byPhysics ? ", moved by physics" : ", moved by code"));
            const Outcome out = runRow(row, byPhysics);
            EXPECT_EQ(out.starts, row.report ? 1 : 0);
            EXPECT_TRUE(out.flagsRight);
            if (byPhysics) {
                // A collision keeps the flier behind the other cube (pushing it if it can
                // move); otherwise the flier goes on through.
                if (row.collide)
                    EXPECT_LT(out.moverAhead, 0.0f);
                else
                    EXPECT_GT(out.moverAhead, 1.5f);
            }
        }
    }
}

TEST(ContactRules, ATriggerNeverMeetsItsOwnBody) {
    // A kinematic body with a solid core and a trigger shell around it, on its own.
    std::unique_ptr<PhysicsWorld> world = createBulletPhysicsWorld();
    BodyDesc desc;
    desc.isKinematic = true;
    desc.position = {0.0f, 5.0f, 0.0f};
    desc.colliders = {ColliderDesc::sphere(0.5f), ColliderDesc::sphere(1.5f)};
    desc.colliders[1].isTrigger = true;
    const BodyId id = world->addBody(desc);
    for (int i = 0; i < 20; ++i) {
        world->setTransform(id, {0.1f * static_cast<float>(i), 5.0f, 0.0f}, kLevel);
        world->step(kStep);
        EXPECT_TRUE(world->contactStarts().empty());
    }
}

// --- fast bodies ---

enum class Target { DynamicCapsule, KinematicCapsule, KinematicSphere, ThinStaticBox, ThinBox };

struct TargetCase {
    Target target;
    const char* name;
};

const TargetCase kTargets[] = {
    {Target::DynamicCapsule, "enemy: dynamic capsule"},
    {Target::KinematicCapsule, "player: kinematic capsule"},
    {Target::KinematicSphere, "shield: kinematic sphere"},
    {Target::ThinStaticBox, "wall: static box 2 cm thick"},
    {Target::ThinBox, "enemy shield: kinematic box 5 cm thick"},
};

BodyDesc targetDesc(Target target) {
    BodyDesc desc;
    desc.name = "target";
    desc.position = {0.0f, 1.0f, 0.0f};
    desc.userData = 2;
    desc.useGravity = false;
    switch (target) {
        case Target::DynamicCapsule:
            desc.mass = 1.0f;
            desc.drag = 5.0f;
            desc.colliders = {ColliderDesc::capsule(0.45f, 1.8f)};
            break;
        case Target::KinematicCapsule:
            desc.isKinematic = true;
            desc.colliders = {ColliderDesc::capsule(0.32f, 1.8f)};
            break;
        case Target::KinematicSphere:
            desc.isKinematic = true;
            desc.colliders = {ColliderDesc::sphere(1.3f)};
            break;
        case Target::ThinStaticBox:
            desc.mass = 0.0f;
            desc.colliders = {ColliderDesc::box({3.0f, 3.0f, 0.02f})};
            break;
        case Target::ThinBox:
            desc.isKinematic = true;
            desc.colliders = {ColliderDesc::box({1.2f, 1.2f, 0.05f})};
            break;
    }
    return desc;
}

TEST(FastBodies, EveryShotAtEveryTargetRegistersOnceAndNeverPassesThrough) {
    // Shots from 2 to 25 m, at 20 to 150 m/s, spread across the target's width (off-centre
    // shots are the ones a predictive sweep used to turn aside).
    const float speeds[] = {20.0f, 30.0f, 60.0f, 150.0f};
    const float distances[] = {2.0f, 7.0f, 25.0f};
    const float offsets[] = {0.0f, 0.15f, -0.3f, 0.38f};  // metres to the side of the centre
    for (const TargetCase& t : kTargets) {
        for (float speed : speeds) {
            for (float distance : distances) {
                for (float offset : offsets) {
                    SCOPED_TRACE(std::string(t.name) + " at " + std::to_string(speed) +
                                 " m/s from " + std::to_string(distance) + " m, " +
                                 std::to_string(offset) + " m aside");
                    std::unique_ptr<PhysicsWorld> world = createBulletPhysicsWorld();
                    world->addBody(targetDesc(t.target));
                    BodyDesc shot;
                    shot.name = "shot";
                    shot.mass = 0.1f;
                    shot.useGravity = false;
                    shot.userData = 1;
                    shot.position = {offset, 1.0f, -distance};
                    shot.colliders = {ColliderDesc::sphere(0.1f)};
                    const BodyId id = world->addBody(shot);
                    world->setLinearVelocity(id, {0.0f, 0.0f, speed});
                    int hits = 0;
                    int hitStep = -1;
                    for (int i = 0; i < 200 && hits == 0; ++i) {
                        world->step(kStep);
                        hits += static_cast<int>(world->contactStarts().size());
                        if (hits > 0) hitStep = i;
                    }
                    ASSERT_EQ(hits, 1);
                    EXPECT_LT(world->position(id).z, 0.2f) << "not through the target";
                    // Never late: the hit comes in the step the shot reaches the target's
                    // centre plane, or before.
                    EXPECT_LE(static_cast<float>(hitStep), distance / speed / kStep + 1.0f);
                }
            }
        }
    }
}

TEST(FastBodies, AShotRestingOrRollingAfterAHitIsNotStuck) {
    // After the hit the shot is answered by the next step's collision: it stops at the wall and
    // is free to fall along it, never frozen where the sweep put it.
    std::unique_ptr<PhysicsWorld> world = createBulletPhysicsWorld();
    world->addBody(targetDesc(Target::ThinStaticBox));
    BodyDesc shot;
    shot.mass = 0.1f;
    shot.userData = 1;
    shot.position = {0.0f, 2.0f, -5.0f};
    shot.colliders = {ColliderDesc::sphere(0.1f)};
    const BodyId id = world->addBody(shot);
    world->setLinearVelocity(id, {0.0f, 0.0f, 60.0f});
    for (int i = 0; i < 50; ++i) world->step(kStep);
    EXPECT_LT(world->position(id).z, 0.0f);
    EXPECT_LT(world->position(id).y, 0.0f) << "fell past the wall's foot (there is no floor)";
}

TEST(FastBodies, AShotStoppedShortOfABallIsAnsweredNotLeftHanging) {
    // Two spheres collide only once they overlap, so a shot put back just short of a ball must
    // still be answered by the next step's collision: it pushes a free ball away, or stops at or
    // glances off a kinematic one, and does not hang in the air at full speed, put back every
    // step. Contact starts once, and the shot never sinks into the ball.
    struct Case {
        const char* name;
        bool ballMoves;
        float shotRadius;
        float speed;   // m/s
        float offset;  // metres off the line through the ball's centre
    };
    const Case cases[] = {
        {"free ball, head on", true, 0.13f, 20.0f, 0.0f},
        {"free ball, off centre", true, 0.11f, 30.0f, 0.1f},
        {"free ball, glancing", true, 0.11f, 30.0f, 0.2f},
        {"kinematic ball, off centre", false, 0.11f, 30.0f, 0.1f},
        {"kinematic ball, fast", false, 0.17f, 60.0f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PhysicsWorld> world = createBulletPhysicsWorld();
        BodyDesc ball;
        ball.userData = 2;
        ball.mass = 0.1f;
        ball.useGravity = false;
        ball.isKinematic = !c.ballMoves;
        ball.position = {0.0f, 1.0f, 0.0f};
        ball.colliders = {ColliderDesc::sphere(0.13f)};
        const BodyId ballId = world->addBody(ball);
        BodyDesc shot;
        shot.mass = 0.1f;
        shot.useGravity = false;
        shot.userData = 1;
        shot.position = {0.0f, 1.0f + c.offset, -3.0f};
        shot.colliders = {ColliderDesc::sphere(c.shotRadius)};
        const BodyId shotId = world->addBody(shot);
        world->setLinearVelocity(shotId, {0.0f, 0.0f, c.speed});
        int starts = 0;
        float deepest = 0.0f;  // metres the shot was ever inside the ball
        for (int i = 0; i < 30; ++i) {
            world->step(kStep);
            starts += static_cast<int>(world->contactStarts().size());
            const float apart = glm::length(world->position(shotId) - world->position(ballId));
            deepest = std::max(deepest, c.shotRadius + 0.13f - apart);
        }
        EXPECT_EQ(starts, 1);
        EXPECT_LT(world->linearVelocity(shotId).z, 0.8f * c.speed) << "still at full speed";
        EXPECT_LT(deepest, 0.02f) << "went into the ball";
        if (c.ballMoves) {
            EXPECT_GT(world->position(ballId).z, 0.5f) << "the ball took no push";
        }
    }
}

TEST(FastBodies, AShotFliesThroughATriggerAndTheTriggerHearsOfIt) {
    std::unique_ptr<PhysicsWorld> world = createBulletPhysicsWorld();
    BodyDesc ball;
    ball.isKinematic = true;
    ball.userData = 2;
    ball.position = {0.0f, 1.0f, 0.0f};
    ball.colliders = {ColliderDesc::sphere(0.3f)};
    ball.colliders[0].isTrigger = true;
    world->addBody(ball);
    BodyDesc shot;
    shot.mass = 0.1f;
    shot.useGravity = false;
    shot.userData = 1;
    shot.position = {0.0f, 1.0f, -5.0f};
    shot.colliders = {ColliderDesc::sphere(0.1f)};
    const BodyId id = world->addBody(shot);
    world->setLinearVelocity(id, {0.0f, 0.0f, 150.0f});  // 3 m a step: never inside at a step
    int starts = 0;
    for (int i = 0; i < 10; ++i) {
        world->step(kStep);
        for (const ContactEvent& e : world->contactStarts()) {
            ++starts;
            EXPECT_TRUE(e.a.userData == 2 ? e.a.isTrigger : e.b.isTrigger);
        }
    }
    EXPECT_EQ(starts, 1);
    EXPECT_GT(world->position(id).z, 20.0f);
}

TEST(StaticPushOut, TakesABodyOutOfSceneryButNotOffTheFloor) {
    std::unique_ptr<PhysicsWorld> world = createBulletPhysicsWorld();
    BodyDesc floor;
    floor.mass = 0.0f;
    floor.position = {0.0f, -0.5f, 0.0f};
    floor.colliders = {ColliderDesc::box({40.0f, 1.0f, 40.0f})};
    world->addBody(floor);
    BodyDesc pillar;  // a 2 m square pillar at the origin
    pillar.mass = 0.0f;
    pillar.position = {0.0f, 2.0f, 0.0f};
    pillar.colliders = {ColliderDesc::box({2.0f, 4.0f, 2.0f})};
    world->addBody(pillar);
    BodyDesc crate = pillar;  // a kinematic crate is not scenery
    crate.isKinematic = true;
    crate.position = {10.0f, 2.0f, 0.0f};
    world->addBody(crate);

    const ColliderDesc body = ColliderDesc::capsule(0.32f, 1.8f, Axis::Y, {0.0f, 0.9f, 0.0f});
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    struct Case {
        glm::vec3 at;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},     // open floor: standing on it, unmoved
        {{1.2f, 0.0f, 0.0f}, {0.12f, 0.0f, 0.0f}},    // 0.12 m into the pillar's east face
        {{0.0f, 0.0f, -1.1f}, {0.0f, 0.0f, -0.22f}},  // into its south face
        // Onto an edge: out along the diagonal (Bullet rounds box edges by their 4 cm margin).
        {{1.2f, 0.0f, 1.2f}, {0.0146f, 0.0f, 0.0146f}},
        {{10.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},  // inside the kinematic crate: not scenery
    };
    for (const Case& c : cases) {
        const glm::vec3 push = world->staticPushOut(body, glm::vec3(1.0f), c.at, kLevel, up);
        EXPECT_NEAR(push.x, c.expected.x, 0.01f) << c.at.x << "," << c.at.z;
        EXPECT_EQ(push.y, 0.0f);
        EXPECT_NEAR(push.z, c.expected.z, 0.01f) << c.at.x << "," << c.at.z;
    }
}

}  // namespace
}  // namespace sb::physics
