// Rigidbody and colliders as scene components: launch by force, contacts to both sides,
// triggers, moves by code, switching off and removal.
#include <gtest/gtest.h>

#include "PhysicsSceneFixture.h"

namespace sbtest {
namespace {

struct LaunchCase {
    float mass;   // kg
    float force;  // N
};

class Launch : public PhysicsScene, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(Launch, ForceForOneStepLeavesAtForceTimesStepOverMass) {
    const LaunchCase c = GetParam();
    sb::GameObject& shot = addBall("Shot", {0.0f, 5.0f, 0.0f}, 0.1f, c.mass, false);
    body(shot).addForce({0.0f, 0.0f, c.force});  // as a bullet's launch before its first frame
    const float expected = c.force * kStep / c.mass;
    runSteps(1);
    EXPECT_NEAR(body(shot).velocity().z, expected, 1e-4f * expected);
    runSteps(1);  // the force acted for one step only
    EXPECT_NEAR(body(shot).velocity().z, expected, 1e-4f * expected);
    // and the body carried its object along
    EXPECT_NEAR(shot.transform().position().z, 2.0f * kStep * expected, 1e-3f * expected);
}

INSTANTIATE_TEST_SUITE_P(MassesAndForces, Launch,
                         ::testing::Values(LaunchCase{1.0f, 10.0f}, LaunchCase{2.0f, 500.0f},
                                           LaunchCase{0.5f, 1.0f}));

using Components = PhysicsScene;

TEST_F(Components, ContactStartReachesBothObjectsOnceWithTheOthersTag) {
    sb::GameObject& floor = addFloor("WALL");
    sb::GameObject& ball = addBall("Ball", {0.0f, 1.0f, 0.0f});
    // A second body that hits the first sideways while it lies on the floor.
    sb::GameObject& roller = addBall("Roller", {-3.0f, 0.5f, 0.0f}, 0.5f, 1.0f, true, "ENEMY1");
    body(roller).setVelocity({4.0f, 0.0f, 0.0f});
    runSteps(150);  // 3 s: land, hit, settle side by side

    EXPECT_EQ(recorder(ball).tags, (std::vector<std::string>{"WALL", "ENEMY1"}));
    EXPECT_EQ(recorder(ball).others, (std::vector<std::string>{"Floor", "Roller"}));
    ASSERT_FALSE(recorder(roller).tags.empty());
    EXPECT_EQ(std::count(recorder(roller).tags.begin(), recorder(roller).tags.end(), "BULLET"), 1);
    // The floor saw the ball land once; the roller may hop off it and land again when it hits.
    EXPECT_EQ(std::count(recorder(floor).tags.begin(), recorder(floor).tags.end(), "BULLET"), 1);
    EXPECT_GE(std::count(recorder(floor).tags.begin(), recorder(floor).tags.end(), "ENEMY1"), 1);
    EXPECT_EQ(recorder(floor).tags.front(), "ENEMY1");  // resting from the first step
}

// A bullet flies at a wall 5 m ahead; the wall is solid or was made a trigger. A trigger
// lets it through: the wall is told, the bullet is not.
class TriggerWall : public PhysicsScene, public ::testing::WithParamInterface<bool> {};

TEST_P(TriggerWall, TriggerLetsTheBulletThroughAndOnlyTheTriggerHearsOfIt) {
    const bool trigger = GetParam();
    sb::GameObject& wall = scene().createObject("Wall");
    wall.setTag("WALL");
    wall.transform().setPosition({0.0f, 0.0f, 5.0f});
    auto& box = wall.addComponent<sb::BoxCollider>();
    box.size = {4.0f, 4.0f, 0.5f};
    wall.addComponent<ContactRecorder>();
    sb::GameObject& shot = addBall("Shot", {0.0f, 0.0f, 0.0f}, 0.1f, 1.0f, false);
    runSteps(1);  // both bodies exist and have stepped once
    box.setTrigger(trigger);
    body(shot).setVelocity({0.0f, 0.0f, 20.0f});
    runSteps(50);

    if (trigger) {
        EXPECT_TRUE(recorder(shot).tags.empty());
        EXPECT_EQ(recorder(wall).tags, std::vector<std::string>{"BULLET"});
        EXPECT_GT(shot.transform().position().z, 10.0f);
    } else {
        EXPECT_EQ(recorder(shot).tags, std::vector<std::string>{"WALL"});
        EXPECT_EQ(recorder(wall).tags, std::vector<std::string>{"BULLET"});
        EXPECT_LT(shot.transform().position().z, 5.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(SolidOrTrigger, TriggerWall, ::testing::Bool());

// A ball falls into a box resting below it; either may be a trigger. Whoever owns a trigger
// is told; a solid collider is told only of another solid. Events list the body made first
// as their first side, so each case is played with the ball made first and made second.
struct HandOutCase {
    bool ballFirst;
    bool ballTrigger;
    bool boxTrigger;
    bool ballTold;
    bool boxTold;
};

class HandOut : public PhysicsScene, public ::testing::WithParamInterface<HandOutCase> {};

TEST_P(HandOut, OnlyTriggersAndSolidsMeetingSolidsAreTold) {
    const HandOutCase c = GetParam();
    auto addBox = [this, &c] {
        sb::GameObject& box = scene().createObject("Box");
        box.setTag("WALL");
        box.transform().setPosition({0.0f, -0.5f, 0.0f});
        auto& collider = box.addComponent<sb::BoxCollider>();
        collider.size = {4.0f, 1.0f, 4.0f};
        collider.setTrigger(c.boxTrigger);
        box.addComponent<ContactRecorder>();
        return &box;
    };
    sb::GameObject* box = c.ballFirst ? nullptr : addBox();
    sb::GameObject& ball = addBall("Ball", {0.0f, 1.0f, 0.0f});
    ball.getComponent<sb::SphereCollider>()->setTrigger(c.ballTrigger);
    if (!box) box = addBox();
    runSteps(50);  // 1 s: the ball reaches the box's top at about 0.3 s

    EXPECT_EQ(recorder(ball).tags,
              c.ballTold ? std::vector<std::string>{"WALL"} : std::vector<std::string>{});
    EXPECT_EQ(recorder(*box).tags,
              c.boxTold ? std::vector<std::string>{"BULLET"} : std::vector<std::string>{});
    const bool fellThrough = c.ballTrigger || c.boxTrigger;
    EXPECT_EQ(ball.transform().position().y < -1.0f, fellThrough);
}

INSTANTIATE_TEST_SUITE_P(
    PairRules, HandOut,
    ::testing::Values(
        //          ball first  ball trigger  box trigger  ball told  box told
        HandOutCase{true, false, false, true, true}, HandOutCase{false, false, false, true, true},
        HandOutCase{true, false, true, false, true}, HandOutCase{false, false, true, false, true},
        HandOutCase{true, true, false, true, false}, HandOutCase{false, true, false, true, false},
        HandOutCase{true, true, true, true, true}, HandOutCase{false, true, true, true, true}));

TEST_F(Components, TriggerSetMidFlightStopsReportsFromTheNextStep) {
    sb::GameObject& floor = addFloor();
    sb::GameObject& ball = addBall("Ball", {0.0f, 3.0f, 0.0f});
    runSteps(5);
    floor.getComponent<sb::BoxCollider>()->setTrigger(true);
    runSteps(100);
    EXPECT_TRUE(recorder(ball).tags.empty());
    EXPECT_LT(ball.transform().position().y, -2.0f);  // fell through
    floor.getComponent<sb::BoxCollider>()->setTrigger(false);
    sb::GameObject& second = addBall("Second", {0.0f, 2.0f, 0.0f});
    runSteps(100);
    EXPECT_EQ(recorder(second).tags, std::vector<std::string>{"WALL"});
}

// A crate off the bullet's path is moved into it by code, once the bodies have stepped.
struct MovedCase {
    const char* kind;  // "static", "dynamic" or "kinematic"
};

class MovedByCode : public PhysicsScene, public ::testing::WithParamInterface<MovedCase> {};

TEST_P(MovedByCode, BodyCollidesWhereItsObjectWasMoved) {
    const std::string kind = GetParam().kind;
    sb::GameObject& crate = scene().createObject("Crate");
    crate.setTag("CRATE");
    crate.transform().setPosition({10.0f, 0.0f, 5.0f});
    crate.addComponent<sb::BoxCollider>().size = {2.0f, 2.0f, 1.0f};
    if (kind != "static") {
        auto& rb = crate.addComponent<sb::Rigidbody>();
        rb.useGravity = false;
        rb.mass = 100.0f;
        rb.isKinematic = kind == "kinematic";
    }
    sb::GameObject& shot = addBall("Shot", {0.0f, 0.0f, 0.0f}, 0.1f, 1.0f, false);
    body(shot).setVelocity({0.0f, 0.0f, 10.0f});
    runSteps(2);
    crate.transform().setPosition({0.0f, 0.0f, 5.0f});
    runSteps(60);
    EXPECT_EQ(recorder(shot).tags, std::vector<std::string>{"CRATE"});
    EXPECT_LT(shot.transform().position().z, 5.0f);
    if (kind != "dynamic") {
        EXPECT_NEAR(crate.transform().position().x, 0.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MovedByCode,
                         ::testing::Values(MovedCase{"static"}, MovedCase{"dynamic"},
                                           MovedCase{"kinematic"}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(Components, SwitchedOffObjectLeavesTheWorldAndComesBack) {
    sb::GameObject& floor = addFloor();
    floor.setActive(false);
    sb::GameObject& ball = addBall("Ball", {0.0f, 1.0f, 0.0f});
    runSteps(50);
    EXPECT_TRUE(recorder(ball).tags.empty());
    EXPECT_LT(ball.transform().position().y, -1.0f);  // no floor to stop it

    floor.setActive(true);
    sb::GameObject& second = addBall("Second", {3.0f, 1.0f, 0.0f});
    runSteps(50);
    EXPECT_EQ(recorder(second).tags, std::vector<std::string>{"WALL"});
    EXPECT_NEAR(second.transform().position().y, 0.5f, 0.02f);
}

TEST_F(Components, SwitchedOffBodyHoldsStillAndKeepsItsVelocity) {
    sb::GameObject& ball = addBall("Ball", {0.0f, 10.0f, 0.0f}, 0.5f, 1.0f, false);
    body(ball).setVelocity({1.0f, 0.0f, 0.0f});
    runSteps(10);
    const glm::vec3 before = ball.transform().position();
    body(ball).setEnabled(false);
    runSteps(10);
    EXPECT_EQ(ball.transform().position(), before);
    EXPECT_FALSE(service().world().isBodyEnabled(service().bodyOf(ball)));
    body(ball).setEnabled(true);
    runSteps(10);
    EXPECT_NEAR(ball.transform().position().x, before.x + 10 * kStep, 1e-4f);
}

TEST_F(Components, RemovedObjectTakesItsBodyWithIt) {
    sb::GameObject& floor = addFloor();
    runSteps(1);
    EXPECT_EQ(service().world().bodyCount(), 1u);
    scene().destroy(floor);
    runSteps(1);
    EXPECT_EQ(service().world().bodyCount(), 0u);
    sb::GameObject& ball = addBall("Ball", {0.0f, 1.0f, 0.0f});
    runSteps(50);
    EXPECT_TRUE(recorder(ball).tags.empty());
    EXPECT_LT(ball.transform().position().y, -1.0f);
}

TEST_F(Components, ObjectSwitchedOffDuringDeliveryGetsNoLaterEventOfThatStep) {
    sb::GameObject& floor = addFloor();
    recorder(floor).switchOffOnContact = true;
    // Two balls that land in the same step.
    sb::GameObject& a = addBall("A", {-2.0f, 1.0f, 0.0f});
    sb::GameObject& b = addBall("B", {2.0f, 1.0f, 0.0f});
    runSteps(50);
    EXPECT_EQ(recorder(floor).tags.size(), 1u);
    EXPECT_EQ(recorder(a).tags, std::vector<std::string>{"WALL"});
    EXPECT_EQ(recorder(b).tags, std::vector<std::string>{"WALL"});
}

TEST_F(Components, ShotIgnoringItsShooterPassesThroughIt) {
    sb::GameObject& shooter = addBall("Shooter", {0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, false, "ENEMY1");
    sb::GameObject& shot = addBall("Shot", {0.0f, 0.0f, 0.0f}, 0.1f, 1.0f, false);
    body(shot).ignoreCollisionWith(shooter);
    body(shot).setVelocity({0.0f, 0.0f, 20.0f});
    runSteps(20);
    EXPECT_TRUE(recorder(shot).tags.empty());
    EXPECT_TRUE(recorder(shooter).tags.empty());
    EXPECT_NEAR(shot.transform().position().z, 20 * kStep * 20.0f, 1e-3f);
    EXPECT_NEAR(shooter.transform().position().z, 0.0f, 1e-6f);
}

TEST_F(Components, BodyOnAScaledObjectHasTheScaledSize) {
    addFloor();
    sb::GameObject& ball = addBall("Ball", {0.0f, 3.0f, 0.0f});
    ball.transform().setLocalScale(glm::vec3(2.0f));  // before its first step: baked in
    runSteps(100);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);  // radius 0.5 x 2 rests at 1
}

// A body with all three rotations frozen is moved by physics but turned only by code: the
// step hands back its position alone, and the rotation code gave it stays to the last bit.
// One frozen about y alone still rolls.
TEST_F(Components, FrozenRotationIsTheOneCodeGaveWhilePhysicsMovesTheBody) {
    addFloor();
    sb::GameObject& frozen = addBall("Frozen", {0.0f, 3.0f, 0.0f});
    sb::Rigidbody& rb = *frozen.getComponent<sb::Rigidbody>();
    rb.freezeRotationX = rb.freezeRotationY = rb.freezeRotationZ = true;
    const glm::quat yaw40 = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0));
    frozen.transform().setRotation(yaw40);
    const glm::quat given = frozen.transform().rotation();
    runSteps(10);
    EXPECT_LT(frozen.transform().position().y, 2.9f) << "it falls";
    EXPECT_EQ(frozen.transform().rotation(), given);
    frozen.transform().setRotation(glm::angleAxis(glm::radians(70.0f), glm::vec3(0, 1, 0)));
    const glm::quat turned = frozen.transform().rotation();
    runSteps(100);
    EXPECT_NEAR(frozen.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(frozen.transform().rotation(), turned);

    sb::GameObject& roller = addBall("Roller", {4.0f, 0.5f, 0.0f});
    sb::Rigidbody& rrb = *roller.getComponent<sb::Rigidbody>();
    rrb.freezeRotationY = true;
    runSteps(1);
    rrb.setVelocity({3.0f, 0.0f, 0.0f});
    runSteps(20);
    const glm::quat r = roller.transform().rotation();
    EXPECT_LT(std::abs(r.w), 0.99f) << "it rolls";
    EXPECT_NEAR(r.y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace sbtest
