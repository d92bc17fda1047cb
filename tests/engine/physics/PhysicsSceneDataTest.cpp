// Physics components written as scene data: the loader's field names reach the bodies, and a
// bone chain written in data hangs from its kinematic root.
#include <gtest/gtest.h>

#include "PhysicsSceneFixture.h"
#include "engine/physics/BoneJoint.h"

namespace sbtest {
namespace {

using SceneData = PhysicsScene;

TEST_F(SceneData, BodiesCollidersAndJointsComeFromSceneData) {
    const char* text = R"({"objects": [
      {"name": "Floor", "tag": "WALL", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "ContactRecorder"}]},
      {"name": "Ghost", "tag": "GHOST", "position": [5, 0.5, 0],
       "components": [{"type": "BoxCollider", "isTrigger": true}]},
      {"name": "Crate", "tag": "CRATE", "position": [0, 2, 0], "scale": [2, 2, 2],
       "components": [{"type": "CapsuleCollider", "radius": 0.25, "height": 1, "direction": 0},
                      {"type": "Rigidbody", "mass": 3, "freezeRotationX": true,
                       "freezeRotationY": true, "freezeRotationZ": true},
                      {"type": "ContactRecorder"}]},
      {"name": "Slider", "position": [3, 0.5, 0],
       "components": [{"type": "Rigidbody", "useGravity": false},
                      {"type": "SphereCollider", "radius": 0.4, "center": [0, 0.1, 0]},
                      {"type": "ContactRecorder"}]},
      {"name": "Root", "position": [0, 5, 5],
       "components": [{"type": "Rigidbody", "isKinematic": true}]},
      {"name": "Bone", "position": [0.3, 5, 5],
       "components": [{"type": "BoneJoint", "connectedBody": "Root", "swingLimit": 80,
                       "anchor": [-0.3, 0, 0]},
                      {"type": "Rigidbody", "mass": 0.1},
                      {"type": "SphereCollider", "radius": 0.05}]}
    ]})";
    std::string err;
    ASSERT_TRUE(engine.loadSceneFromText(text, "scenes/Physics.json", err)) << err;
    sb::Scene& s = *engine.scene();
    sb::GameObject& crate = *s.findPath("Crate");
    sb::GameObject& slider = *s.findPath("Slider");
    body(slider).setVelocity({2.0f, 0.0f, 0.0f});  // through the trigger box at x = 5
    runSteps(100);
    // The capsule lies along x, radius 0.25 scaled by 2: it rests at y = 0.5, still level.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::abs(glm::dot(crate.transform().rotation(), glm::quat(1, 0, 0, 0))), 1.0f,
                1e-4f);
    EXPECT_EQ(recorder(crate).tags, std::vector<std::string>{"WALL"});
    EXPECT_GT(slider.transform().position().x, 6.0f);  // passed the trigger untouched
    EXPECT_TRUE(recorder(slider).tags.empty());
    sb::GameObject& bone = *s.findPath("Bone");
    EXPECT_TRUE(bone.getComponent<sb::BoneJoint>()->isJoined());
    EXPECT_NEAR(glm::distance(bone.transform().position(), glm::vec3(0, 5, 5)), 0.3f, 0.03f);
    EXPECT_LT(bone.transform().position().y, 4.9f);  // swung down
}

}  // namespace
}  // namespace sbtest
