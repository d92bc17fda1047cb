/*
 * Drives a physics world through its public interface and checks motion, contacts, triggers,
 * joints and the handling of ids. A test describes bodies, adds them for ids, advances the world
 * by fixed steps and reads results back by id or from the list of contact starts. The fixture
 * makes a fresh world for each test, with the floor as its first body, so ids and counts start
 * over. Bodies are told apart in contact events by the userData they were given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/physics/bullet/BulletPhysics.h"

namespace sb::physics {
namespace {

constexpr float kStep = 0.02f;  // seconds, the engine's fixed step

// A world with a 20 x 1 x 20 static floor whose top face is at y = 0.
class PhysicsWorldTest : public ::testing::Test {
  protected:
    // The floor box is 1 m thick and centred at y = -0.5, which puts its top at 0. Mass 0 makes it
    // static, and adding it before anything else makes it side a of its contacts.
    void SetUp() override {
        world = createBulletPhysicsWorld();
        BodyDesc floorDesc;
        floorDesc.name = "Floor";
        floorDesc.mass = 0.0f;
        floorDesc.position = {0.0f, -0.5f, 0.0f};
        floorDesc.userData = 100;
        floorDesc.colliders = {ColliderDesc::box({20.0f, 1.0f, 20.0f})};
        floor = world->addBody(floorDesc);
        ASSERT_FALSE(floor.isNull()) << world->lastError();
    }

    // A refused ball fails the test but does not stop it, so the caller may go on with a null id.
    BodyId addBall(glm::vec3 position, std::uint64_t userData, float radius = 0.5f) {
        BodyDesc desc;
        desc.name = "Ball";
        desc.position = position;
        desc.userData = userData;
        desc.colliders = {ColliderDesc::sphere(radius)};
        const BodyId id = world->addBody(desc);
        EXPECT_FALSE(id.isNull()) << world->lastError();
        return id;
    }

    // Steps `count` times and returns every contact start seen, in order.
    std::vector<ContactEvent> run(int count) {
        std::vector<ContactEvent> seen;
        for (int i = 0; i < count; ++i) {
            world->step(kStep);
            // The list has to be read after each step because it holds the starts of that step
            // alone. Reading it once at the end would lose the earlier ones.
            for (const ContactEvent& e : world->contactStarts()) seen.push_back(e);
        }
        return seen;
    }

    static int countBetween(const std::vector<ContactEvent>& events, std::uint64_t a,
                            std::uint64_t b) {
        int n = 0;
        for (const ContactEvent& e : events) {
            // Sides follow the order of creation, so both ways round are accepted and callers need
            // not know which body is older.
            if ((e.a.userData == a && e.b.userData == b) ||
                (e.a.userData == b && e.b.userData == a)) {
                ++n;
            }
        }
        return n;
    }

    std::unique_ptr<PhysicsWorld> world;
    BodyId floor;
};

TEST_F(PhysicsWorldTest, ForceActsForOneStepAsFTimesDtOverMass) {
    struct Case {
        float force;
        float mass;
        bool asleepFirst;  // a body at rest long enough to fall asleep must still take it
    };
    // The expected speeds are 10 * 0.02 / 1 = 0.2, 10 * 0.02 / 2 = 0.1 and 3 * 0.02 / 0.5 = 0.12
    // m/s.
    for (const Case c :
         {Case{10.0f, 1.0f, false}, Case{10.0f, 2.0f, false}, Case{3.0f, 0.5f, true}}) {
        BodyDesc desc;
        desc.position = {0.0f, 5.0f, 0.0f};
        desc.mass = c.mass;
        desc.useGravity = false;
        desc.angularDrag = 0.0f;
        desc.colliders = {ColliderDesc::sphere(0.1f)};
        const BodyId body = world->addBody(desc);
        // Without gravity or a push, the body rests for 200 steps, four seconds, before the force
        // comes.
        if (c.asleepFirst) run(200);

        world->addForce(body, {c.force, 0.0f, 0.0f});
        world->step(kStep);
        const float expected = c.force * kStep / c.mass;
        EXPECT_NEAR(world->linearVelocity(body).x, expected, 1e-5f) << c.force << "/" << c.mass;
        // No force is added before this second step. A force that was still in effect would double
        // the speed.
        world->step(kStep);
        EXPECT_NEAR(world->linearVelocity(body).x, expected, 1e-5f) << "the force lasts one step";
        EXPECT_NEAR(world->linearVelocity(body).y, 0.0f, 1e-6f) << "gravity is off";
        world->removeBody(body);
    }
}

// A crowd shoving a body against a wall can make the solver fling it out at hundreds of
// metres a second, straight through the next wall. A body with a speed limit never moves
// faster than it, however hard it is pushed; without one it keeps the push.
TEST_F(PhysicsWorldTest, ABodyWithASpeedLimitNeverExceedsIt) {
    // A limit of 0 means no limit, so the first case shows the full push that the second one has
    // to hold back.
    for (const float maxSpeed : {0.0f, 4.0f}) {
        SCOPED_TRACE(maxSpeed);
        BodyDesc desc;
        desc.useGravity = false;
        desc.maxSpeed = maxSpeed;
        desc.position = {0.0f, 1.0f, 0.0f};
        desc.colliders = {ColliderDesc::sphere(0.5f)};
        const BodyId pushed = world->addBody(desc);
        ASSERT_FALSE(pushed.isNull()) << world->lastError();
        world->addForce(pushed, {0.0f, 0.0f, 5000.0f});  // 100 m/s after one step
        world->step(kStep);
        const float speed = glm::length(world->linearVelocity(pushed));
        const float moved = glm::distance(world->position(pushed), desc.position);
        if (maxSpeed > 0.0f) {
            EXPECT_NEAR(speed, maxSpeed, 1e-3f);
            // At 4 m/s one step covers 0.08 m. If the speed were cut only after the move, the body
            // could already have gone 100 * 0.02 = 2 m.
            EXPECT_LE(moved, maxSpeed * kStep + 1e-4f);  // held before it moved, not after
        } else {
            EXPECT_NEAR(speed, 100.0f, 1e-2f);
        }
        world->removeBody(pushed);
    }
}

// A ground enemy is held at its height: a push moves it over the ground, never up onto a
// crowd where every shot would pass under it. Code can still move it along the axis.
TEST_F(PhysicsWorldTest, AFrozenAxisTakesNoPushButCodeStillMovesIt) {
    BodyDesc desc;
    desc.useGravity = false;
    desc.freezePositionY = true;
    desc.position = {0.0f, 1.0f, 0.0f};
    desc.colliders = {ColliderDesc::sphere(0.5f)};
    const BodyId body = world->addBody(desc);
    ASSERT_FALSE(body.isNull()) << world->lastError();
    // The push is equal along x and y, so the missing rise comes from the freeze and not from a
    // weaker force.
    world->addForce(body, {50.0f, 50.0f, 0.0f});
    world->step(kStep);
    EXPECT_NEAR(world->position(body).y, 1.0f, 1e-5f);
    EXPECT_GT(world->position(body).x, 0.0f);
    world->setTransform(body, {0.0f, 3.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The step after the move shows that the freeze holds the new height and does not pull the
    // body back to 1.
    world->step(kStep);
    EXPECT_NEAR(world->position(body).y, 3.0f, 1e-5f);
}

TEST_F(PhysicsWorldTest, GravityAndDragFollowTheUsualRules) {
    BodyDesc desc;
    desc.position = {0.0f, 50.0f, 0.0f};
    desc.colliders = {ColliderDesc::sphere(0.5f)};
    const BodyId falling = world->addBody(desc);
    // The description is reused for the second body. The first was already added, so these changes
    // do not reach it and it still falls.
    desc.position = {5.0f, 50.0f, 0.0f};
    desc.useGravity = false;
    desc.drag = 1.0f;
    const BodyId dragged = world->addBody(desc);
    // With drag 1 each step divides the speed by 1.02, so after 50 steps 4 m/s has dropped to
    // about 1.49 m/s.
    world->setLinearVelocity(dragged, {4.0f, 0.0f, 0.0f});

    run(50);  // one second
    EXPECT_NEAR(world->linearVelocity(falling).y, -9.81f, 1e-3f);
    // v *= 1 / (1 + drag * dt) per step
    EXPECT_NEAR(world->linearVelocity(dragged).x, 4.0f * std::pow(1.0f / 1.02f, 50.0f), 1e-3f);
}

TEST_F(PhysicsWorldTest, ShapesRestOnTheFloorAtTheirScaledSize) {
    struct Case {
        const char* what;
        ColliderDesc collider;
        glm::vec3 scale;
        float restingY;  // body origin, metres
    };
    // The resting height is half the scaled size less the scaled centre offset. The last box has
    // half size 0.25 and offset 0.5, giving 0.25 - 0.5 = -0.25. A sphere scaled (2, 1, 1) takes
    // the factor 2 and stays round. A capsule's height includes its caps, so one of height 2
    // stands at 1.
    const Case cases[] = {
        {"sphere r0.5", ColliderDesc::sphere(0.5f), glm::vec3(1.0f), 0.5f},
        {"sphere r0.5 scaled 2", ColliderDesc::sphere(0.5f), glm::vec3(2.0f, 1.0f, 1.0f), 1.0f},
        {"box 1 scaled 2", ColliderDesc::box(glm::vec3(1.0f)), glm::vec3(2.0f), 1.0f},
        {"upright capsule h2", ColliderDesc::capsule(0.5f, 2.0f), glm::vec3(1.0f), 1.0f},
        {"lying capsule h2", ColliderDesc::capsule(0.5f, 2.0f, Axis::X), glm::vec3(1.0f), 0.5f},
        {"sphere centred 1 up", ColliderDesc::sphere(0.5f, {0.0f, 1.0f, 0.0f}), glm::vec3(1.0f),
         -0.5f},
        {"box centred 1 up scaled 0.5", ColliderDesc::box(glm::vec3(1.0f), {0.0f, 1.0f, 0.0f}),
         glm::vec3(0.5f), -0.25f},
    };
    for (const Case& c : cases) {
        BodyDesc desc;
        desc.position = {0.0f, 3.0f, 0.0f};
        desc.scale = c.scale;
        // With rotation free, the upright capsule could tip over and the off-centre shapes could
        // roll, and the origin would then settle at another height.
        desc.freezeRotationX = desc.freezeRotationY = desc.freezeRotationZ = true;
        desc.colliders = {c.collider};
        const BodyId body = world->addBody(desc);
        run(150);
        EXPECT_NEAR(world->position(body).y, c.restingY, 0.03f) << c.what;
        // Each shape has to go before the next one falls, or it would land on the last one instead
        // of the floor.
        world->removeBody(body);
    }
}

TEST_F(PhysicsWorldTest, RestingContactReportsOnceAndAgainAfterSeparating) {
    const BodyId ball = addBall({0.0f, 1.0f, 0.0f}, 7);
    std::vector<ContactEvent> events = run(200);
    // The ball stays on the floor for most of these four seconds, yet only the first touch counts
    // as a start.
    ASSERT_EQ(events.size(), 1u);
    const ContactEvent& e = events[0];
    // The floor was created first, so it is side a.
    EXPECT_EQ(e.a.body, floor);
    EXPECT_EQ(e.a.userData, 100u);
    EXPECT_EQ(e.a.colliderIndex, 0);
    EXPECT_EQ(e.b.body, ball);
    EXPECT_EQ(e.b.userData, 7u);

    // The ball rests at 0.5, so this lifts it 0.5 m clear. That ends the contact, and the next
    // landing counts as new.
    world->setTransform(ball, {0.0f, 1.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    events = run(200);
    EXPECT_EQ(countBetween(events, 100, 7), 1) << "lifted, fell back: one more start";
}

TEST_F(PhysicsWorldTest, BouncingBallReportsEachLanding) {
    BodyDesc desc;
    desc.position = {0.0f, 2.0f, 0.0f};
    desc.restitution = 1.0f;  // floor has 0: the average, 0.5, still bounces
    desc.userData = 7;
    desc.colliders = {ColliderDesc::sphere(0.25f)};
    world->addBody(desc);
    // The bottom of the ball falls 1.75 m in about 0.6 s. Leaving at half its speed, it is in the
    // air for about 0.6 s again, so the second landing comes near 1.2 s, well within these two
    // seconds.
    std::vector<ContactEvent> events = run(100);
    EXPECT_GE(countBetween(events, 100, 7), 2);
}

TEST_F(PhysicsWorldTest, ContactNamesTheColliderThatTouched) {
    BodyDesc desc;
    desc.name = "Ledges";
    desc.mass = 0.0f;
    desc.userData = 50;
    desc.position = {0.0f, 5.0f, 0.0f};
    desc.colliders = {ColliderDesc::box({1.0f, 0.2f, 1.0f}, {-3.0f, 0.0f, 0.0f}),
                      ColliderDesc::box({1.0f, 0.2f, 1.0f}, {3.0f, 0.0f, 0.0f})};
    desc.colliders[0].isTrigger = true;  // a trigger first shifts the solid children
    const BodyId ledges = world->addBody(desc);
    // The ball is dropped at x = 3, over the second box, so the event must carry that box's index
    // in the description, 1.
    addBall({3.0f, 6.0f, 0.0f}, 7, 0.25f);

    std::vector<ContactEvent> events = run(100);
    // The ball comes to rest on the ledge and does not go on to the floor, so this is the only
    // contact.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].a.body, ledges);
    EXPECT_EQ(events[0].a.colliderIndex, 1);
    EXPECT_TRUE(world->isColliderTrigger(ledges, 0));
    EXPECT_FALSE(world->isColliderTrigger(ledges, 1));
}

TEST_F(PhysicsWorldTest, TriggerCollidersLetBodiesThroughAndReportTheOverlap) {
    // A trigger slab halfway down: the ball passes straight through it, and the overlap is
    // reported once, flagged on the slab's side.
    BodyDesc slab;
    slab.mass = 0.0f;
    slab.userData = 60;
    slab.position = {0.0f, 2.0f, 0.0f};
    slab.colliders = {ColliderDesc::box({4.0f, 0.2f, 4.0f})};
    slab.colliders[0].isTrigger = true;
    world->addBody(slab);
    const BodyId ball = addBall({0.0f, 4.0f, 0.0f}, 7);

    // Three seconds are enough for the ball to cross the slab and settle on the floor, so both
    // contacts fall within this run.
    std::vector<ContactEvent> events = run(150);
    ASSERT_EQ(countBetween(events, 60, 7), 1);
    for (const ContactEvent& e : events) {
        // The slab's side is found by its userData, so the check does not lean on the order of
        // creation.
        if (e.a.userData == 60 || e.b.userData == 60) {
            const ContactSide& slabSide = e.a.userData == 60 ? e.a : e.b;
            const ContactSide& ballSide = e.a.userData == 60 ? e.b : e.a;
            EXPECT_TRUE(slabSide.isTrigger);
            EXPECT_FALSE(ballSide.isTrigger);
        }
    }
    EXPECT_EQ(countBetween(events, 100, 7), 1);
    EXPECT_NEAR(world->position(ball).y, 0.5f, 0.03f);
}

TEST_F(PhysicsWorldTest, ColliderSwitchedToTriggerLetsTheBallFallThroughFromTheNextStep) {
    BodyDesc slab;
    slab.mass = 0.0f;
    slab.userData = 60;
    slab.position = {0.0f, 2.0f, 0.0f};
    slab.colliders = {ColliderDesc::box({4.0f, 0.2f, 4.0f})};
    const BodyId slabId = world->addBody(slab);
    const BodyId ball = addBall({0.0f, 3.0f, 0.0f}, 7);
    std::vector<ContactEvent> events = run(100);
    EXPECT_EQ(countBetween(events, 60, 7), 1);
    // The slab's centre is at 2, its half thickness is 0.1 and the ball's radius is 0.5, which
    // adds up to 2.6.
    EXPECT_NEAR(world->position(ball).y, 2.6f, 0.03f) << "resting on the slab";

    // The two bodies already touch when the slab becomes a trigger, so the overlap goes on and
    // gives no new start. The one new contact is with the floor.
    world->setColliderTrigger(slabId, 0, true);
    events = run(100);
    EXPECT_EQ(countBetween(events, 60, 7), 0) << "the ball was touching the slab all along";
    EXPECT_EQ(countBetween(events, 100, 7), 1);
    EXPECT_NEAR(world->position(ball).y, 0.5f, 0.03f) << "fell through to the floor";

    // A dying enemy: kinematic and a trigger, so bullets fly through it (the overlap is
    // reported with the enemy's side flagged as the trigger).
    BodyDesc enemyDesc;
    enemyDesc.position = {0.0f, 1.0f, 5.0f};
    enemyDesc.userData = 80;
    enemyDesc.colliders = {ColliderDesc::capsule(0.5f, 2.0f)};
    const BodyId enemy = world->addBody(enemyDesc);
    // The enemy is still an ordinary solid body here, standing on the floor. It becomes kinematic
    // and a trigger only afterwards, while it is already in the world.
    run(50);
    world->setKinematic(enemy, true);
    world->setColliderTrigger(enemy, 0, true);
    BodyDesc bulletDesc;
    bulletDesc.position = {0.0f, 1.0f, 3.0f};
    bulletDesc.useGravity = false;
    bulletDesc.mass = 0.01f;
    bulletDesc.userData = 90;
    bulletDesc.colliders = {ColliderDesc::sphere(0.1f)};
    const BodyId bullet = world->addBody(bulletDesc);
    world->addForce(bullet, {0.0f, 0.0f, 5.0f});  // 10 m/s
    events = run(50);
    EXPECT_EQ(countBetween(events, 80, 90), 1);
    // One second at 10 m/s takes the bullet from z = 3 to about 13. Had the enemy at z = 5 stopped
    // it, it would be far short of 10.
    EXPECT_GT(world->position(bullet).z, 10.0f) << "the bullet went on through";
}

TEST_F(PhysicsWorldTest, BodyMovedByCodeCollidesWhereItWasMoved) {
    // A static ledge far off is moved under a falling ball.
    BodyDesc ledge;
    ledge.mass = 0.0f;
    ledge.userData = 60;
    ledge.position = {50.0f, 2.0f, 0.0f};
    ledge.colliders = {ColliderDesc::box({2.0f, 0.2f, 2.0f})};
    const BodyId ledgeId = world->addBody(ledge);
    const BodyId ball = addBall({0.0f, 4.0f, 0.0f}, 7);
    // The ledge is static, so its collision shape has to follow this call for the ball to land on
    // it. Left at x = 50, it would let the ball fall to the floor.
    world->setTransform(ledgeId, {0.0f, 2.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    std::vector<ContactEvent> events = run(100);
    EXPECT_EQ(countBetween(events, 60, 7), 1);
    EXPECT_NEAR(world->position(ball).y, 2.6f, 0.03f);

    // A kinematic paddle moved by code into a resting ball pushes it along.
    BodyDesc paddle;
    paddle.isKinematic = true;
    paddle.userData = 61;
    paddle.position = {-3.0f, 0.5f, 8.0f};
    paddle.colliders = {ColliderDesc::box({0.2f, 1.0f, 2.0f})};
    const BodyId paddleId = world->addBody(paddle);
    const BodyId target = addBall({0.0f, 0.5f, 8.0f}, 8);
    // The target settles first, and the contact it makes with the floor is left out of events.
    run(20);
    for (int i = 1; i <= 40; ++i) {
        // The paddle advances 0.1 m each step, which is 5 m/s, and goes from x = -3 to x = 1 in 40
        // steps.
        world->setTransform(paddleId, {-3.0f + 0.1f * static_cast<float>(i), 0.5f, 8.0f},
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        world->step(kStep);
        // run cannot be used here because the paddle has to be moved before each step, so the
        // starts are gathered by hand.
        for (const ContactEvent& e : world->contactStarts()) events.push_back(e);
    }
    // The ball does not hold a kinematic body back, so the paddle ends exactly where the code put
    // it.
    EXPECT_NEAR(world->position(paddleId).x, 1.0f, 1e-5f);
    EXPECT_EQ(countBetween(events, 61, 8), 1);
    EXPECT_GT(world->position(target).x, 1.0f) << "pushed ahead of the paddle";
}

// The boxes overlap the floor and one another, so there is plenty to report if such pairs counted.
// None of them is dynamic, and the list must stay empty even after one kinematic box is moved.
TEST_F(PhysicsWorldTest, StaticAndKinematicPairsReportNothing) {
    BodyDesc desc;
    desc.userData = 60;
    desc.mass = 0.0f;
    desc.position = {0.0f, 0.5f, 0.0f};  // sunk into the floor
    desc.colliders = {ColliderDesc::box(glm::vec3(1.0f))};
    world->addBody(desc);
    desc.userData = 61;
    desc.mass = 1.0f;
    desc.isKinematic = true;
    const BodyId kinematicA = world->addBody(desc);
    desc.userData = 62;
    desc.position = {0.5f, 0.5f, 0.0f};
    world->addBody(desc);
    world->setTransform(kinematicA, {0.2f, 0.4f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(run(20).empty());
}

TEST_F(PhysicsWorldTest, DisabledBodyIsOutOfTheWorldUntilEnabled) {
    const BodyId ball = addBall({0.0f, 0.5f, 0.0f}, 7);
    EXPECT_EQ(countBetween(run(20), 100, 7), 1);

    world->setBodyEnabled(ball, false);
    EXPECT_FALSE(world->isBodyEnabled(ball));
    // A disabled body can still be moved. It then hangs at the new height, because steps do not
    // touch it.
    world->setTransform(ball, {0.0f, 3.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(run(50).empty());
    EXPECT_NEAR(world->position(ball).y, 3.0f, 1e-5f) << "no gravity while out of the world";

    // A falling ball passes through where the disabled one hangs.
    const BodyId other = addBall({0.0f, 5.0f, 0.0f}, 8);
    EXPECT_EQ(countBetween(run(100), 7, 8), 0);
    // The second ball is moved aside so that the first lands on the floor and not on top of it.
    world->setTransform(other, {5.0f, 0.5f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    // The body returns where it was left, 3 m up, so it falls and makes a new contact with the
    // floor.
    world->setBodyEnabled(ball, true);
    EXPECT_EQ(world->bodyCount(), 3u);
    EXPECT_EQ(countBetween(run(100), 100, 7), 1);
    EXPECT_NEAR(world->position(ball).y, 0.5f, 0.03f) << "fell again once back in";
}

TEST_F(PhysicsWorldTest, ContactStartsComeInCreationOrder) {
    // Slot reuse must not reorder events: the ball made last reuses the first slot.
    const BodyId early = addBall({-2.0f, 0.6f, 0.0f}, 1);
    addBall({0.0f, 0.6f, 0.0f}, 2);
    // This frees the slot that the next ball takes. Ball 3 then has a lower index than ball 2
    // although it is younger, so sorting by index would put it first.
    world->removeBody(early);
    addBall({2.0f, 0.6f, 0.0f}, 3);
    addBall({4.0f, 0.6f, 0.0f}, 4);
    // The balls start 0.1 m above the floor and fall only about 0.012 m in these two steps, so
    // their landings come in the run below. Equal heights make them land together, which puts the
    // order to the test.
    world->step(kStep);
    world->step(kStep);
    std::vector<ContactEvent> events = run(20);
    std::vector<std::uint64_t> order;
    // The floor is the oldest body and therefore side a, which leaves the ball on side b.
    for (const ContactEvent& e : events) order.push_back(e.b.userData);
    EXPECT_EQ(order, (std::vector<std::uint64_t>{2, 3, 4}));
}

// bones[0] is the static anchor, so joints[i] ties bones[i + 1] to bones[i]. For example,
// joints[1] holds bones 2 and 1 together.
struct Chain {
    std::vector<BodyId> bones;
    std::vector<JointId> joints;
};

// Five 0.3 m bones hanging along +X from a static anchor at the origin (well above the floor).
Chain makeChain(PhysicsWorld& world) {
    Chain chain;
    BodyDesc anchor;
    anchor.mass = 0.0f;
    anchor.position = {0.0f, 5.0f, 0.0f};
    anchor.colliders = {ColliderDesc::sphere(0.05f)};
    chain.bones.push_back(world.addBody(anchor));
    for (int i = 1; i <= 5; ++i) {
        BodyDesc bone;
        bone.mass = 0.1f;
        bone.position = {0.3f * static_cast<float>(i), 5.0f, 0.0f};
        bone.colliders = {ColliderDesc::capsule(0.05f, 0.3f, Axis::X)};
        chain.bones.push_back(world.addBody(bone));
        JointDesc joint;
        // The joint sits in world space halfway between two neighbours. For i = 2 that is x =
        // 0.45, the far end of bone 1 and the near end of bone 2.
        joint.anchor = {0.3f * static_cast<float>(i) - 0.15f, 5.0f, 0.0f};
        joint.swingSpan1 = joint.swingSpan2 = 80.0f;
        chain.joints.push_back(world.addJoint(chain.bones[i], chain.bones[i - 1], joint));
        EXPECT_FALSE(chain.joints.back().isNull()) << world.lastError();
    }
    return chain;
}

TEST_F(PhysicsWorldTest, BoneChainSwingsWithoutComingApart) {
    Chain chain = makeChain(*world);
    float worstGap = 0.0f;
    float lowestTip = 5.0f;
    for (int i = 0; i < 150; ++i) {
        world->step(kStep);
        // The tip can swing up again before the run ends, so the lowest point is tracked over all
        // the steps.
        lowestTip = std::min(lowestTip, world->position(chain.bones[5]).y);
        // The loop starts at 2 because the parent of bone 1 is the anchor, a small sphere without
        // a far end 0.15 m out.
        for (std::size_t b = 2; b < chain.bones.size(); ++b) {
            // Each bone's near end (-0.15 m along its X) must stay at its parent's far end.
            const glm::vec3 near = world->position(chain.bones[b]) +
                                   world->rotation(chain.bones[b]) * glm::vec3(-0.15f, 0, 0);
            const glm::vec3 far = world->position(chain.bones[b - 1]) +
                                  world->rotation(chain.bones[b - 1]) * glm::vec3(0.15f, 0, 0);
            worstGap = std::max(worstGap, glm::length(near - far));
        }
    }
    // Dropped from horizontal is the harshest swing a hair chain sees; measured 3.1 cm peak.
    EXPECT_LT(worstGap, 0.04f);
    EXPECT_LT(lowestTip, 4.0f) << "the chain swung down";
}

TEST_F(PhysicsWorldTest, RemovingAJointedBodyTakesItsJointsWithIt) {
    Chain chain = makeChain(*world);
    run(20);
    EXPECT_EQ(world->jointCount(), 5u);
    // Bone 2 is held by joints[1] to bone 1 and by joints[2] to bone 3. Both go with it, so 5
    // joints become 3.
    world->removeBody(chain.bones[2]);
    EXPECT_EQ(world->jointCount(), 3u);
    EXPECT_FALSE(world->isValid(chain.joints[1]));
    EXPECT_FALSE(world->isValid(chain.joints[2]));
    EXPECT_TRUE(world->isValid(chain.joints[3]));
    world->removeJoint(chain.joints[1]);  // stale: ignored
    world->removeJoint(chain.joints[3]);
    // Only the second removal counted, 3 - 1 = 2. The joints left are joints[0] and joints[4], and
    // the latter belongs to the bone disabled next.
    EXPECT_EQ(world->jointCount(), 2u);

    // Disabling a jointed body parks its joints; the rest of the chain keeps simulating.
    world->setBodyEnabled(chain.bones[4], false);
    run(50);
    world->setBodyEnabled(chain.bones[4], true);
    run(50);
    // The ids still include bones[2], which is already gone. Removing it again does nothing, and
    // only the floor is left.
    for (BodyId bone : chain.bones) world->removeBody(bone);
    EXPECT_EQ(world->jointCount(), 0u);
    EXPECT_EQ(world->bodyCount(), 1u);
    // The bone's id is stale by now, so the joint is refused with a null id although the floor
    // itself is valid.
    EXPECT_TRUE(world->addJoint(chain.bones[1], floor, JointDesc{}).isNull());
}

// What the step moved, for the service to copy back: each awake dynamic body once, where the
// world says it is, and nothing that sleeps or cannot move.
TEST_F(PhysicsWorldTest, MovedBodiesAreTheAwakeOnesWhereTheyNowAre) {
    const BodyId falling = addBall({0.0f, 3.0f, 0.0f}, 1);
    const BodyId resting = addBall({3.0f, 0.5f, 0.0f}, 2);
    BodyDesc post;
    post.name = "Post";
    post.isKinematic = true;
    post.mass = 1.0f;
    post.position = {-3.0f, 1.0f, 0.0f};
    post.userData = 3;
    post.colliders = {ColliderDesc::box({1.0f, 2.0f, 1.0f})};
    ASSERT_FALSE(world->addBody(post).isNull()) << world->lastError();
    // Counts the entries instead of just looking for one, so a body listed twice would be noticed.
    const auto listed = [this](std::uint64_t userData) {
        return std::count_if(world->movedBodies().begin(), world->movedBodies().end(),
                             [userData](const auto& m) { return m.userData == userData; });
    };
    run(1);
    EXPECT_EQ(listed(1), 1);
    EXPECT_EQ(listed(2), 1);
    EXPECT_EQ(listed(3), 0) << "kinematic";
    EXPECT_EQ(listed(100), 0) << "the floor";
    for (const auto& m : world->movedBodies()) {
        // Only the two balls should be in the list, as the counts above check, so anything that is
        // not ball 1 is taken to be ball 2.
        const BodyId id = m.userData == 1 ? falling : resting;
        EXPECT_EQ(m.position, world->position(id));
        EXPECT_EQ(m.rotation, world->rotation(id));
    }
    run(300);  // the resting ball falls asleep; the other has landed and sleeps too
    EXPECT_EQ(listed(2), 0);
    EXPECT_EQ(world->movedBodies().size(), 0u);
    // Setting a velocity has to wake the sleeping ball. Otherwise the step would leave it where it
    // is and the list would stay empty.
    world->setLinearVelocity(resting, {1.0f, 0.0f, 0.0f});
    run(1);
    EXPECT_EQ(listed(2), 1) << "woken";
}

TEST_F(PhysicsWorldTest, StaleAndNullIdsAreIgnored) {
    const BodyId old = addBall({0.0f, 3.0f, 0.0f}, 7);
    world->removeBody(old);
    const BodyId reused = addBall({5.0f, 3.0f, 0.0f}, 8);
    ASSERT_EQ(reused.index, old.index) << "the freed slot is reused";
    // The generation is what tells the old id from the new one, since both carry the same index.
    EXPECT_NE(reused.generation, old.generation);

    // These are the three ways an id can be bad: its slot now belongs to another body, it was
    // never assigned, or its index lies beyond the slots in use.
    for (BodyId bad : {old, BodyId{}, BodyId{999, 1}}) {
        EXPECT_FALSE(world->isValid(bad));
        world->setTransform(bad, glm::vec3(-9.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        world->setLinearVelocity(bad, glm::vec3(9.0f));
        world->addForce(bad, glm::vec3(1000.0f));
        world->setBodyEnabled(bad, false);
        world->setKinematic(bad, true);
        world->setUseGravity(bad, false);
        world->setColliderTrigger(bad, 0, true);
        world->removeBody(bad);
        // Reads through a bad id give zero or false, so a caller that must tell this from a real
        // value has to ask isValid.
        EXPECT_EQ(world->userData(bad), 0u);
        EXPECT_EQ(world->position(bad), glm::vec3(0.0f));
        EXPECT_FALSE(world->isBodyEnabled(bad));
    }
    // The calls made with the old id point at the slot of ball 8. The checks from here on show
    // that none of them touched it.
    EXPECT_EQ(world->bodyCount(), 2u);
    EXPECT_EQ(world->userData(reused), 8u);
    EXPECT_TRUE(world->isBodyEnabled(reused));
    EXPECT_FALSE(world->isKinematic(reused));
    EXPECT_FALSE(world->isColliderTrigger(reused, 0));
    // No step has run since the ball was added, so its position must still match exactly.
    EXPECT_EQ(world->position(reused), glm::vec3(5.0f, 3.0f, 0.0f));
    // The ball has a single collider, index 0, so 5 lies past the end and -1 before the start.
    // Both calls are ignored.
    world->setColliderTrigger(reused, 5, true);  // no such collider
    world->setColliderTrigger(reused, -1, true);
    EXPECT_EQ(countBetween(run(100), 100, 8), 1);
}

}  // namespace
}  // namespace sb::physics
