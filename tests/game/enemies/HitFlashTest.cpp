/*
 * Delivers contacts by hand to an enemy in a small JSON scene and reads back the flash value and
 * drawn colour of its body and its child's mesh. Each test starts from a freshly loaded scene with
 * one frame run, and a hit is checked only after further frames. The checks cover the rise towards
 * full strength, the fade to exactly zero, and which tag sets the flash off.
 */
#include <glm/glm.hpp>

#include "../GameFixture.h"
#include "engine/core/Scene.h"
#include "engine/world/MeshRenderer.h"
#include "game/enemies/HitFlash.h"

namespace gametest {
namespace {

const char* const kEnemyScene = R"({"objects": [
  {"name": "Enemy", "components": [
     {"type": "MeshRenderer", "mesh": "Capsule", "tint": [0.5, 0.1, 0.1, 1]},
     {"type": "HitFlash", "strength": 0.8, "duration": 0.2}],
   "children": [{"name": "Head", "components": [
     {"type": "MeshRenderer", "mesh": "Sphere", "tint": [0.2, 0.2, 0.2, 1]}]}]}]})";

class HitFlashTest : public GameTest {
  protected:
    void SetUp() override {
        load(kEnemyScene);
        frames(1);
    }
    // Hands the contact straight to Enemy, so no colliders or physics step are needed; only the
    // tag is filled in.
    void hit(const char* tag) {
        sb::Contact c;
        c.otherTag = tag;
        scene().deliverContact(*object("Enemy"), c);
    }
    sb::MeshRenderer& body() { return *component<sb::MeshRenderer>("Enemy"); }
    sb::MeshRenderer& head() { return *component<sb::MeshRenderer>("Enemy/Head"); }
};

TEST_F(HitFlashTest, AShotFlashesEveryMeshWhiteThenItFades) {
    hit("BULLET");
    frames(1);
    for (sb::MeshRenderer* mesh : {&body(), &head()}) {
        EXPECT_GT(mesh->flash, 0.6f);
        EXPECT_LE(mesh->flash, 0.8f);
        // The drawn colour is most of the way to white, its opacity kept.
        const sb::Color c = mesh->drawnColor();
        // Both tints have green at 0.2 or less, so a value above 0.6 has to come from the flash.
        EXPECT_GT(c.g, 0.6f);
        EXPECT_FLOAT_EQ(c.a, 1.0f);
    }
    const float early = body().flash;
    runSeconds(0.1f);
    EXPECT_LT(body().flash, early);
    // 0.1 s and 0.15 s together pass the 0.2 s duration, so exact zero is expected.
    runSeconds(0.15f);
    EXPECT_EQ(body().flash, 0.0f);
    EXPECT_EQ(body().drawnColor(), sb::Color(0.5f, 0.1f, 0.1f, 1.0f));
}

TEST_F(HitFlashTest, OtherContactsDoNotFlashAndANewShotRestartsTheFlash) {
    hit("PLAYER");
    hit("WALL");
    frames(1);
    EXPECT_EQ(body().flash, 0.0f);
    hit("BULLET");
    runSeconds(0.15f);
    const float late = body().flash;
    hit("BULLET");
    frames(1);
    EXPECT_GT(body().flash, late + 0.3f);
}

}  // namespace
}  // namespace gametest
