// A scene loaded from the kept copy (Engine::keepSceneDocuments) is the scene a
// build of its file makes: the same objects, templates, fields and references,
// and it plays the same. References must point into the running scene: the kept
// original is dropped before the comparison, so one left pointing into it would
// read "none".
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/console/ConsoleArgs.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"

namespace {

std::unique_ptr<sb::Engine> makeEngine() {
    sb::EngineConfig config;
    config.dataRoot = ".";  // tests run from the repository root
    auto engine = std::make_unique<sb::Engine>(game::allComponentTypes(), config);
    sb::installEngine(*engine, /*headless=*/true);
    return engine;
}

// Every object and template, in order, with its state and every field's text.
std::string dump(const sb::Scene& scene) {
    std::ostringstream out;
    auto list = [&](const char* kind, const std::vector<std::unique_ptr<sb::GameObject>>& all) {
        for (auto& o : all) {
            out << kind << " " << sb::pathOf(*o) << " tag=" << o->tag()
                << " active=" << o->activeSelf()
                << " at=" << sb::formatVector(&o->transform().position()[0], 3) << "\n";
            for (auto& c : o->components()) {
                out << "  " << c->type().name << " enabled=" << c->enabled() << "\n";
                for (const sb::FieldInfo& f : c->type().fields)
                    out << "    " << f.name << " = " << f.toText(*c) << "\n";
            }
        }
    };
    list("object", scene.objects());
    list("template", scene.templates());
    return out.str();
}

TEST(KeptScenes, ACopiedSceneIsTheBuiltOneAndPlaysTheSame) {
    for (const char* name : {"Ingame", "Title"}) {
        SCOPED_TRACE(name);
        auto built = makeEngine();
        auto kept = makeEngine();
        kept->keepSceneDocuments(true);
        std::string err;
        ASSERT_TRUE(built->loadSceneNow(name, err)) << err;
        ASSERT_TRUE(kept->loadSceneNow(name, err)) << err;  // builds the kept one, runs a copy
        for (int i = 0; i < 30; ++i) kept->frame(1.0f / 60.0f);
        ASSERT_TRUE(kept->loadSceneNow(name, err)) << err;  // a fresh copy of the kept one
        kept->keepSceneDocuments(false);                    // the original goes
        kept->mutableTime() = built->time();                // the same clocks from here
        EXPECT_EQ(dump(*kept->scene()), dump(*built->scene()));
        for (int i = 0; i < 120; ++i) {
            built->frame(1.0f / 60.0f);
            kept->frame(1.0f / 60.0f);
        }
        EXPECT_EQ(dump(*kept->scene()), dump(*built->scene()));
    }
}

// The field of one copy spawned now from the template, as text.
std::string spawnedField(sb::Engine& engine, const std::string& tmpl, const std::string& type,
                         const std::string& field) {
    sb::Scene& scene = *engine.scene();
    sb::GameObject* root = scene.templateNamed(tmpl).get();
    if (!root) return "no template";
    sb::GameObject* copy = scene.spawn(*root, {0.0f, 60.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f});
    const sb::TypeInfo* info = engine.types().find(type);
    sb::Component* c = info ? copy->getComponent(*info) : nullptr;
    return c ? info->field(field)->toText(*c) : "no component";
}

// A run that changes a template changes it for that run alone, whether the console sets a
// field or the game's own code writes one (the shield zeroes the enemies' bullet damage): the
// run spawns what it wrote, and the next load of the scene spawns the template as shipped,
// as a scene built afresh from its file does.
TEST(KeptScenes, ATemplateChangedInOneRunIsAsShippedInTheNext) {
    auto built = makeEngine();
    auto kept = makeEngine();
    kept->keepSceneDocuments(true);
    std::ostringstream out;
    sb::Console console(*kept, out);
    std::string err;
    const struct {
        const char* name;
        std::vector<std::string> lines;  // after the load
        const char* tmpl;
        const char* type;
        const char* field;
        const char* written;
    } cases[] = {
        {"set on the console", {"set @Enemy1.Enemy1.Maxhp 1"}, "Enemy1", "Enemy1", "Maxhp", "1"},
        // Seen in the templates of the dump below.
        {"set on a child",
         {"set @EnergyBall/Glow.ParticleSystem.rateOverTime 5"},
         "EnergyBall",
         nullptr,
         nullptr,
         nullptr},
        {"written by the game",
         {"frames 1", "click ShieldButton", "frames 1"},
         "EnemyBullet",
         "EnemyBulletCtrl",
         "Damage",
         "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(built->loadSceneNow("Ingame", err)) << err;
        ASSERT_TRUE(console.execute("load Ingame", err)) << err;
        // The running copy uses the kept scene's template until it touches it (else this
        // would show nothing about sharing).
        sb::GameObject* before = kept->scene()->templateNamed(c.tmpl).root.get();
        ASSERT_NE(before, nullptr);
        EXPECT_NE(&before->scene(), kept->scene());
        for (const std::string& line : c.lines) ASSERT_TRUE(console.execute(line, err)) << err;
        if (c.type) {
            const std::string shipped = spawnedField(*built, c.tmpl, c.type, c.field);
            EXPECT_EQ(spawnedField(*kept, c.tmpl, c.type, c.field), c.written);
            ASSERT_TRUE(console.execute("load Ingame", err)) << err;
            EXPECT_EQ(spawnedField(*kept, c.tmpl, c.type, c.field), shipped);
        }
        // Nothing of the run is left in any template.
        ASSERT_TRUE(built->loadSceneNow("Ingame", err)) << err;
        ASSERT_TRUE(console.execute("load Ingame", err)) << err;
        EXPECT_EQ(dump(*kept->scene()), dump(*built->scene()));
    }
}

}  // namespace
