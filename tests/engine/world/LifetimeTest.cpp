#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/world/Lifetime.h"
#include "engine/world/WorldModule.h"
#include "tests/engine/world/WorldTypes.h"

namespace sb {
namespace {

TypeRegistry& sceneTypes() {
    return test::worldTypes();
}

// A shot at rest that touched nothing goes when its time is up, and not before;
// the clock starts with the object, not with the scene.
TEST(Lifetime, RemovesItsObjectWhenItsSecondsAreUp) {
    Engine engine(sceneTypes());
    installWorld(engine);
    std::string err;
    ASSERT_TRUE(engine.loadSceneFromText(
        R"({"objects": [{"name": "Shot", "components": [{"type": "Lifetime", "seconds": 0.5}]}]})",
        "scenes/Test.json", err))
        << err;
    for (int i = 0; i < 4; ++i) engine.frame(0.1f);
    EXPECT_NE(engine.scene()->find("Shot"), nullptr) << "removed before its time";
    for (int i = 0; i < 3; ++i) engine.frame(0.1f);
    EXPECT_EQ(engine.scene()->find("Shot"), nullptr) << "still there after 0.7 s";
}

TEST(Lifetime, RefusesATimeThatIsNotAboveZero) {
    Engine engine(sceneTypes());
    installWorld(engine);
    std::string err;
    EXPECT_FALSE(engine.loadSceneFromText(
        R"({"objects": [{"name": "Shot", "components": [{"type": "Lifetime", "seconds": 0}]}]})",
        "scenes/Test.json", err));
    EXPECT_NE(err.find("seconds"), std::string::npos) << err;
}

}  // namespace
}  // namespace sb
