/*
 * Sets up a small stage scene for tests. The constructor writes the files the scene includes under
 * the test's data root, arenaText builds the scene's JSON around any extra objects, and loadArena
 * or arenaError hands that text to the engine. Tests then change the scene through the placing,
 * hitting and counting helpers and read it back through the count getters and live. The counts sit
 * in components on the objects named StageManager, EnemyCount and STAGE, so those names must match
 * between the JSON and the helpers.
 */
#include "StageFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/math/VectorMath.h"
#include "game/stages/EnemyCountManager.h"
#include "game/stages/StageCount.h"
#include "game/stages/StageManager.h"

namespace gametest {

namespace fs = std::filesystem;

namespace {

const char* const kInterfaceAnimator = R"({
  "name": "StageTest",
  "parameters": [{"name": "ECstop", "type": "trigger"}, {"name": "END", "type": "trigger"}],
  "states": [{"name": "Play", "clip": null}]
})";

// The stage logic as the generator copies it into the boxes (the game loads only the
// boxes), and the repository's templates it refers to; tests run from the repository root.
struct TemplateFile {
    const char* from;  // in the repository
    const char* to;    // under the test's scenes/
};
// Each destination must match an "include" entry in arenaText.
const TemplateFile kTemplateFiles[] = {
    {"tools/scenegen/stage_logic.json", "templates/stage_logic.json"},
    {"scenes/templates/hit_effects.json", "templates/hit_effects.json"}};

// A failed ASSERT_TRUE only returns from this function, so the files after it stay unwritten while
// the constructor carries on.
void copyInto(const fs::path& dataRoot) {
    for (const TemplateFile& file : kTemplateFiles) {
        std::ifstream in(file.from, std::ios::binary);
        ASSERT_TRUE(in) << "cannot read " << file.from << " (run from the repository root)";
        std::stringstream text;
        text << in.rdbuf();
        fs::create_directories((dataRoot / "scenes" / file.to).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(dataRoot / "scenes" / file.to, std::ios::binary) << text.str();
    }
    // Canvas_UI names this file as its controller "stage_test". The anim folder is not created
    // here and must already exist.
    std::ofstream(dataRoot / "scenes/anim/stage_test.json", std::ios::binary) << kInterfaceAnimator;
    // An interface wired wrong: the enemy count's "ECstop" missing.
    std::ofstream(dataRoot / "scenes/anim/stage_test_no_stop.json", std::ios::binary)
        << R"({"name": "NoStop", "parameters": [{"name": "END", "type": "trigger"}],
              "states": [{"name": "Play", "clip": null}]})";
}

}  // namespace

StageTest::StageTest() {
    copyInto(dataRoot);
}

// extraObjects is spliced in straight after the last object, so unless empty it must begin with a
// comma, as in `, {"name": "X"}`.
std::string StageTest::arenaText(const std::string& extraObjects) {
    return R"({
      "include": ["templates/hit_effects.json", "templates/stage_logic.json"],
      "objects": [
        {"name": "Canvas_UI",
         "components": [{"type": "AnimationController", "controller": "stage_test"}]},
        {"name": "StageManager", "components": [{"type": "AudioSource"}, {"type": "StageManager",
          "BoxPos": "./BoxPos", "Stage1Count": 27, "Stage2Count": 40, "Stage3Count": 40,
          "StageBox2": "@StageBox2Logic", "StageBox3": "@StageBox3Logic",
          "StageBox4": "@StageBox4Logic", "StageBox5": "@StageBox5Logic",
          "SEndSound": "stageend", "AS": "."}],
         "children": [{"name": "BoxPos", "position": [2, 0, 6], "rotation": [0, 90, 0]}]},
        {"name": "EnemyCount", "components": [{"type": "EnemyCountManager"}]},
        {"name": "STAGE", "components": [{"type": "StageCount"}]})" +
           extraObjects + R"(],
      "templates": [{"name": "Enemy1"}, {"name": "Enemy2"}, {"name": "Enemy3"},
                    {"name": "Enemy4"}, {"name": "EnemyBoss1"}, {"name": "BossStage"}]})";
}

void StageTest::loadArena(const std::string& extraObjects) {
    load(arenaText(extraObjects));
    frames(1);
    // Drains the first frame's sounds so that a test's next takePlays holds only later ones.
    takePlays();
}

std::string StageTest::arenaError(const std::string& extraObjects) {
    std::string err;
    if (engine->loadSceneFromText(arenaText(extraObjects), "test scene", err)) return "";
    return err;
}

sb::GameObject* StageTest::place(const std::string& templateName, glm::vec3 position,
                                 float yawDegrees) {
    sb::TemplateRef tmpl = scene().templateNamed(templateName);
    EXPECT_TRUE(tmpl) << "no template " << templateName;
    // A missing template is a non-fatal failure and yields null, so the test runs on.
    return tmpl ? scene().spawn(*tmpl.get(), position, yaw(yawDegrees)) : nullptr;
}

void StageTest::hit(sb::GameObject& target, int times, const char* tag) {
    sb::Contact contact;
    contact.otherTag = tag;
    // No frame runs between contacts; a count of zero or less delivers none.
    for (int i = 0; i < times; ++i) scene().deliverContact(target, contact);
}

int StageTest::stageCount() {
    return component<game::StageCount>("STAGE")->Stagenumber;
}
int StageTest::enemyCount() {
    return component<game::EnemyCountManager>("EnemyCount")->Count;
}
int StageTest::progressCount() {
    return component<game::StageManager>("StageManager")->Count;
}
void StageTest::setCounts(int progression, int enemies, int stage) {
    component<game::StageManager>("StageManager")->Count = progression;
    component<game::EnemyCountManager>("EnemyCount")->Count = enemies;
    component<game::StageCount>("STAGE")->Stagenumber = stage;
}

void StageTest::killOne() {
    component<game::EnemyCountManager>("EnemyCount")->Count -= 1;
    component<game::StageManager>("StageManager")->Count -= 1;
}

std::vector<sb::GameObject*> StageTest::live(std::initializer_list<const char*> names) {
    std::vector<sb::GameObject*> out;
    // Looping over objects first keeps scene order whatever the order of names; a name listed
    // twice adds its object twice. The scene still owns the objects.
    for (const auto& o : scene().objects())
        for (const char* name : names)
            if (o->name() == name && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

glm::quat yaw(float degrees) {
    return sb::math::fromEuler(glm::vec3(0.0f, degrees, 0.0f));
}

bool sameRotation(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the abs. For unit quaternions the dot is the cosine of
    // half the angle between them, so 0.9999 accepts about 1.6 degrees of difference.
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

}  // namespace gametest
