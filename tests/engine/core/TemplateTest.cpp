// Templates: copies take the template's values of the moment; references into
// the template point at the copy's own parts.
#include <gtest/gtest.h>

#include "Probe.h"

using namespace sbtest;

namespace {

const char* kScene = R"({
  "objects": [
    {"name": "Player", "components": [{"type": "Probe", "label": "player"}]}
  ],
  "templates": [
    {"name": "Bullet", "tag": "BULLET", "scale": [2, 2, 2],
     "components": [{"type": "Carrier", "speed": 10, "target": "Player",
                     "probe": "@Bullet/Trail", "bullet": "@Bullet"}],
     "children": [{"name": "Trail", "position": [0, 0, -1],
                   "components": [{"type": "Probe", "label": "trail"}]}]}
  ]
})";

class Templates : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(engine.loadSceneFromText(kScene, "test.json", err)) << err;
        scene = engine.scene();
    }
    sb::Engine engine{testTypes()};
    sb::Scene* scene = nullptr;
};

TEST_F(Templates, CopyPointsAtItsOwnPartsAndKeepsOutsideReferences) {
    auto tmpl = scene->templateNamed("Bullet");
    ASSERT_TRUE(tmpl);
    sb::GameObject* copy = scene->spawn(*tmpl.get(), {1, 2, 3}, {1, 0, 0, 0});
    auto* carrier = copy->getComponent<Carrier>();
    ASSERT_NE(carrier, nullptr);
    sb::GameObject* trail = &copy->transform().children().at(0)->gameObject();
    EXPECT_EQ(carrier->probe.get(), trail->getComponent<Probe>());
    EXPECT_EQ(carrier->target.get(), scene->find("Player"));
    EXPECT_EQ(carrier->bullet.get(), tmpl.get());  // a template stays the template
    EXPECT_EQ(copy->tag(), "BULLET");
    EXPECT_EQ(copy->name(), "Bullet");
    EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(trail->transform().position(), glm::vec3(1, 2, 1));  // scaled by 2
    EXPECT_EQ(scene->spawnCount("Bullet"), 1);
    EXPECT_EQ(scene->countActive("Bullet"), 1);
}

TEST_F(Templates, ValueWrittenOnTemplateReachesLaterCopiesOnly) {
    auto tmpl = scene->templateNamed("Bullet");
    auto* onTemplate = tmpl.get()->getComponent<Carrier>();
    sb::GameObject* before = scene->spawn(*tmpl.get(), {}, {1, 0, 0, 0});
    onTemplate->speed = 0.0f;
    sb::GameObject* after = scene->spawn(*tmpl.get(), {}, {1, 0, 0, 0});
    EXPECT_EQ(before->getComponent<Carrier>()->speed, 10.0f);
    EXPECT_EQ(after->getComponent<Carrier>()->speed, 0.0f);
}

// Each copy is built aside and then taken into the scene; the list of objects waiting to
// enter keeps none of it, whether the copy lives on or is removed in the frame it came.
TEST_F(Templates, CopiesLeaveNothingWaitingToEnterHoweverManyAreMade) {
    EXPECT_EQ(scene->waitingToEnterCount(), 0u) << "the load took every object in";
    auto tmpl = scene->templateNamed("Bullet");
    ASSERT_TRUE(tmpl);
    for (int frame = 0; frame < 50; ++frame) {
        for (int i = 0; i < 20; ++i) {
            sb::GameObject* copy = scene->spawn(*tmpl.get(), {}, {1, 0, 0, 0});
            ASSERT_NE(copy, nullptr);
            if (i % 2 == 0) scene->destroy(*copy);  // gone before it ever starts
            ASSERT_EQ(scene->waitingToEnterCount(), 0u) << "frame " << frame << ", copy " << i;
        }
        engine.frame(1.0f / 60.0f);
    }
    EXPECT_EQ(scene->spawnCount("Bullet"), 1000);
    EXPECT_EQ(scene->liveObjectCount(), 1u + 500u * 2u) << "the player, and 500 bullets of two";
}

TEST_F(Templates, TemplatesAreNotLiveObjects) {
    EXPECT_EQ(scene->find("Bullet"), nullptr);
    EXPECT_EQ(scene->find("Trail"), nullptr);
    callLog().clear();
    engine.frame(1.0f / 60.0f);
    for (auto& call : callLog()) EXPECT_EQ(call.rfind("trail:", 0), std::string::npos) << call;
}

}  // namespace
