/*
 * Gives each enemy test a headless engine on a small arena whose numbers are fixed. SetUp loads
 * the scene, overrides balance values on the templates, runs one frame, then sets the counters and
 * drops the sounds so far. After that the helpers spawn copies, hand contacts straight to objects
 * instead of waiting for colliders, and step time in sixtieths of a second.
 */
#include "EnemyFixture.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"
#include "game/enemies/Enemy1.h"
#include "game/enemies/Enemy2.h"
#include "game/enemies/Enemy3.h"
#include "game/enemies/Enemy4.h"
#include "game/enemies/EnemyAttackCtrl.h"
#include "game/player/PlayerCtrl.h"
#include "game/stages/EnemyCountManager.h"
#include "game/stages/StageManager.h"

namespace enemytest {

namespace {

const char* const kArena = R"({
  "include": ["templates/enemy_shots.json", "templates/enemies.json"],
  "objects": [
    {"name": "StageManager", "components": [{"type": "StageManager"}]},
    {"name": "EnemyCount", "components": [{"type": "EnemyCountManager"}]},
    {"name": "PlayerCenter"},
    {"name": "Tavi", "components": [{"type": "PlayerCtrl"}]}
  ]
})";

// Edits the template itself, so copies spawned afterwards start from these values. A failed
// ASSERT_NE leaves only this function: the test is marked failed, but SetUp goes on to the next
// template.
template <class E>
void useDefaults(sb::Scene& scene, const char* name) {
    sb::TemplateRef t = scene.templateNamed(name);
    E* e = t ? t.get()->getComponent<E>() : nullptr;
    ASSERT_NE(e, nullptr) << name;
    e->Maxhp = 1.0f;
    e->FindRange = 10.0f;
}

// Counts far from the stage manager's thresholds, so no box is placed.
constexpr int kStartCount = 500;

}  // namespace

void EnemyTest::SetUp() {
    sb::EngineConfig config;
    config.dataRoot = ".";  // tests run from the repository root
    engine = std::make_unique<sb::Engine>(game::allComponentTypes(), config);
    sb::installEngine(*engine, /*headless=*/true);
    std::string err;
    ASSERT_TRUE(engine->loadSceneFromText(kArena, "enemy arena", err)) << err;
    // The rules are told at the components' defaults (hp 1, detection at 10, a shot a
    // second); the shipped templates set balance values (scenes/README.md).
    useDefaults<game::Enemy1>(scene(), "Enemy1");
    useDefaults<game::Enemy2>(scene(), "Enemy2");
    useDefaults<game::Enemy3>(scene(), "Enemy3");
    useDefaults<game::Enemy4>(scene(), "Enemy4");
    if (auto* gun = scene().templateNamed("Enemy1").get()->getComponent<game::EnemyAttackCtrl>())
        gun->fireSpeed = 1.0f;
    frames(1);
    // Set only after the first frame, because the stage manager zeroes its count there and would
    // wipe an earlier value.
    on<game::StageManager>("StageManager")->Count = kStartCount;
    on<game::EnemyCountManager>("EnemyCount")->Count = kStartCount;
    takeSounds();
}

void EnemyTest::frames(int count) {
    for (int i = 0; i < count; ++i) engine->frame(kFrame);
}

void EnemyTest::runSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame. 2.9 s is 174 frames, but a float product just below
    // 174 would be cut to 173 without it.
    frames(static_cast<int>(seconds * 60.0f + 0.5f));
}

sb::GameObject* EnemyTest::spawn(const std::string& templateName, glm::vec3 position,
                                 glm::quat rotation) {
    sb::TemplateRef ref = scene().templateNamed(templateName);
    EXPECT_TRUE(ref) << "no template " << templateName;
    return ref ? scene().spawn(*ref.get(), position, rotation) : nullptr;
}

int EnemyTest::live(const std::string& name) const {
    return engine->scene()->countActive(name);
}

// Takes effect at once, with no frame needed, so a test can read hp or counters on the next line.
void EnemyTest::contact(sb::GameObject& target, const std::string& tag) {
    sb::Contact c;
    c.otherTag = tag;
    scene().deliverContact(target, c);
}

// The player's place is "PlayerCenter" while the hp sits on "Tavi", so moving one leaves the other
// as it was.
void EnemyTest::movePlayer(glm::vec3 position) {
    scene().findPath("PlayerCenter")->transform().setPosition(position);
}

// Uses the first component whose type name matches exactly and passes an empty argument. A missing
// component, an unknown operation or a failed call each fails the test.
void EnemyTest::callOperation(sb::GameObject& object, const std::string& type,
                              const std::string& op) {
    for (auto& component : object.components()) {
        if (component->type().name != type) continue;
        const sb::OperationInfo* info = component->type().operation(op);
        ASSERT_NE(info, nullptr) << type << " has no operation " << op;
        std::string err;
        ASSERT_TRUE(info->call(*component, "", err)) << err;
        return;
    }
    ADD_FAILURE() << "no " << type << " on " << object.name();
}

int EnemyTest::enemyCount() {
    return on<game::EnemyCountManager>("EnemyCount")->Count;
}
int EnemyTest::stageCount() {
    return on<game::StageManager>("StageManager")->Count;
}
float EnemyTest::playerHp() {
    return on<game::PlayerCtrl>("Tavi")->HP;
}

// Taking the plays empties the device's list, so each one is reported once. Without a headless
// device the result is empty.
std::vector<std::string> EnemyTest::takeSounds() {
    std::vector<std::string> names;
    auto* device = engine->module<sb::audio::HeadlessAudioDevice>();
    if (!device) return names;
    for (auto& play : device->takePlays()) names.push_back(sb::audio::formatPlay(play));
    return names;
}

}  // namespace enemytest
