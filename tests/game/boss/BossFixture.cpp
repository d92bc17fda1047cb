/*
 * Builds an engine on the shipped data, loads a small boss scene from inline JSON, and gives the
 * boss tests helpers to spawn templates, deliver contacts and reach the counters. The constructor
 * installs the engine, so a test only has to call loadStage before the helpers that look up scene
 * objects. Stepping frames and collecting played sounds come from the base fixture.
 */
#include "BossFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"
#include "game/boss/EnemyBoss1.h"
#include "game/player/PlayerCtrl.h"
#include "game/stages/StageManager.h"

namespace bosstest {

namespace {

const char* const kStage = R"({
  "include": ["templates/boss.json"],
  "objects": [
    {"name": "StageManager", "components": [{"type": "StageManager", "Stage1Count": 27,
      "Stage2Count": 40, "Stage3Count": 40}]},
    {"name": "Tavi", "tag": "PLAYER", "components": [{"type": "PlayerCtrl"}]}
  ],
  "templates": [
    {"name": "Enemy1"}, {"name": "Enemy3"}, {"name": "Enemy5"}
  ]
})";

}  // namespace

// Any engine the base fixture holds is destroyed before its replacement is built; assigning alone
// would construct the new one while the old one still lived.
BossTest::BossTest() {
    // The shipped data: tests run from the repository root.
    engine.reset();
    sb::EngineConfig config;
    config.dataRoot = ".";
    dataRoot = ".";
    engine = std::make_unique<sb::Engine>(game::allComponentTypes(), config);
    sb::installEngine(*engine, /*headless=*/true);
}

void BossTest::loadStage() {
    load(kStage);
    // The hit counts are told at the default Maxhp of 1; the shipped template sets
    // its balance value (scenes/README.md).
    if (sb::TemplateRef boss = scene().templateNamed("EnemyBoss1"))
        if (auto* core = boss.get()->getComponent<game::EnemyBoss1>()) core->Maxhp = 1.0f;
    frames(1);
    // Drops the sounds of loading and the first frame, so a later takePlays reports only what the
    // test caused.
    takePlays();
}

sb::GameObject* BossTest::spawnTemplate(const std::string& name, glm::vec3 position,
                                        glm::quat rotation) {
    sb::TemplateRef t = scene().templateNamed(name);
    EXPECT_TRUE(t) << "no template " << name;
    return t ? scene().spawn(*t.get(), position, rotation) : nullptr;
}

std::vector<sb::GameObject*> BossTest::roots(const std::string& name) {
    std::vector<sb::GameObject*> found;
    for (auto& o : scene().objects())
        if (o->name() == name && !o->transform().parent()) found.push_back(o.get());
    return found;
}

// No frame runs between the deliveries, so several hits land in the same step.
void BossTest::hit(sb::GameObject& target, const std::string& tag, int times) {
    sb::Contact contact;
    contact.otherTag = tag;
    for (int i = 0; i < times; ++i) scene().deliverContact(target, contact);
}

int& BossTest::stageCount() {
    return component<game::StageManager>("StageManager")->Count;
}

float& BossTest::playerHP() {
    return component<game::PlayerCtrl>("Tavi")->HP;
}

int BossTest::plays(const std::vector<sb::audio::PlayRecord>& all, const std::string& clip,
                    float volume) {
    int n = 0;
    for (auto& p : all)
        if (p.clipName == clip) {
            // A play at another volume still counts, but fails the test.
            EXPECT_FLOAT_EQ(p.volumeScale, volume) << clip;
            ++n;
        }
    return n;
}

}  // namespace bosstest
