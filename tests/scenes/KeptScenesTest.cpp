// A scene loaded from the kept copy (Engine::keepSceneDocuments) is the scene a
// build of its file makes: the same objects, templates, fields and references,
// and it plays the same. References must point into the running scene: the kept
// original is dropped before the comparison, so one left pointing into it would
// read "none".
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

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

}  // namespace
