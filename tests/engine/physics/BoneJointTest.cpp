// Bone chains: BoneJoints hold each bone to the one above it while gravity swings them.
#include <gtest/gtest.h>

#include "PhysicsSceneFixture.h"
#include "engine/physics/BoneJoint.h"

namespace sbtest {
namespace {

using BoneChain = PhysicsScene;

TEST_F(BoneChain, ThreeBonesStayJoinedWhileTheyFallAndTheRootMoves) {
    // A kinematic head and three 0.3 m bones laid out horizontally along +x.
    constexpr float kBone = 0.3f;  // metres between pivots
    sb::GameObject& head = scene().createObject("Head");
    auto& headBody = head.addComponent<sb::Rigidbody>();
    headBody.isKinematic = true;
    head.addComponent<sb::SphereCollider>().radius = 0.1f;

    std::vector<sb::GameObject*> bones;
    sb::Rigidbody* parent = &headBody;
    for (int i = 1; i <= 3; ++i) {
        sb::GameObject& bone = scene().createObject("Bone" + std::to_string(i));
        bone.transform().setPosition({kBone * static_cast<float>(i), 0.0f, 0.0f});
        auto& rb = bone.addComponent<sb::Rigidbody>();
        rb.mass = 0.1f;
        rb.angularDrag = 0.5f;
        auto& capsule = bone.addComponent<sb::CapsuleCollider>();
        capsule.radius = 0.03f;
        capsule.height = 0.2f;
        capsule.direction = 0;
        capsule.center = {0.15f, 0.0f, 0.0f};
        auto& joint = bone.addComponent<sb::BoneJoint>();
        joint.connectedBody = parent;
        joint.swingLimit = 60.0f;
        joint.twistLimit = 20.0f;
        bones.push_back(&bone);
        parent = &rb;
    }

    for (int step = 0; step < 150; ++step) {
        // The head walks along z at 3 m/s, as the character would carry it.
        head.transform().setPosition({0.0f, 0.0f, 3.0f * kStep * static_cast<float>(step)});
        runSteps(1);
    }

    for (sb::GameObject* bone : bones) EXPECT_TRUE(bone->getComponent<sb::BoneJoint>()->isJoined());
    glm::vec3 above = head.transform().position();
    for (sb::GameObject* bone : bones) {
        const glm::vec3 here = bone->transform().position();
        EXPECT_NEAR(glm::distance(here, above), kBone, 0.05f) << bone->name();
        above = here;
    }
    // The chain hangs: gravity swung it down from horizontal, within the 60 degree cones.
    EXPECT_LT(bones.back()->transform().position().y, -0.3f);
}

TEST_F(BoneChain, RemovingTheParentBoneReleasesTheJoint) {
    sb::GameObject& top = addBall("Top", {0.0f, 0.0f, 0.0f}, 0.1f);
    body(top).isKinematic = true;
    sb::GameObject& bone = addBall("Bone", {0.3f, 0.0f, 0.0f}, 0.1f);
    auto& joint = bone.addComponent<sb::BoneJoint>();
    joint.connectedBody = &body(top);
    runSteps(1);
    EXPECT_TRUE(joint.isJoined());
    scene().destroy(top);
    runSteps(50);
    EXPECT_FALSE(joint.isJoined());
    EXPECT_LT(bone.transform().position().y, -1.0f);  // free fall
}

}  // namespace
}  // namespace sbtest
