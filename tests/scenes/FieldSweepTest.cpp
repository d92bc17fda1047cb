// Every number field of every component type, written with extreme values into
// the shipped scenes, then played: whatever a field accepts must run without
// undefined behaviour. The sanitizer build (address, undefined, float casts and
// float division by zero) aborts on the first report, which fails the test; the
// plain build still catches crashes. NaN and infinities are refused everywhere.
//
// One test per component type, so ctest runs them side by side.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/console/ConsoleArgs.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames played after each value: the components start, step, update and spawn
// on it (a spawned copy carries its template's value).
constexpr int kFramesPerValue = 30;

const char* const kScenes[] = {"Ingame", "Title", "Ending"};

bool isNumberKind(const std::string& kind) {
    return kind == "float" || kind == "int" || kind == "int64" || kind == "vec2" ||
           kind == "vec3" || kind == "vec4";
}

// The extremes written into a field of each kind; a vector gets the value in
// every item.
std::vector<std::string> extremesFor(const std::string& kind) {
    if (kind == "int") return {"0", "-1", "1", "2147483647", "-2147483648"};
    if (kind == "int64")
        return {"0", "-1", "9223372036854775807", "-9223372036854775807", "-9223372036854775808"};
    return {"0", "-1", "1e-38", "1e-45", "-1e38", "1e38", "3.4e38", "2147483647", "-2147483648"};
}

std::string asKind(const std::string& kind, const std::string& v) {
    if (kind == "vec2") return "(" + v + ", " + v + ")";
    if (kind == "vec3") return "(" + v + ", " + v + ", " + v + ")";
    if (kind == "vec4") return "(" + v + ", " + v + ", " + v + ", " + v + ")";
    return v;
}

class FieldSweep : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        sb::EngineConfig config;
        config.dataRoot = ".";  // tests run from the repository root
        engine = std::make_unique<sb::Engine>(game::allComponentTypes(), config);
        engine->keepSceneDocuments(true);  // each value starts from a fresh scene
        sb::installEngine(*engine, /*headless=*/true);
    }

    // The components of type in the running scene, live ones and templates'.
    std::vector<sb::Component*> instances(const sb::TypeInfo& type) {
        std::vector<sb::Component*> out;
        auto collect = [&](const std::vector<std::unique_ptr<sb::GameObject>>& objects) {
            for (auto& o : objects)
                for (auto& c : o->components())
                    if (&c->type() == &type) out.push_back(c.get());
        };
        collect(engine->scene()->objects());
        collect(engine->scene()->templates());
        return out;
    }

    void load(const std::string& scene) {
        std::string err;
        ASSERT_TRUE(engine->loadSceneNow(scene, err)) << err;
    }

    std::unique_ptr<sb::Engine> engine;
};

TEST_P(FieldSweep, ExtremeValuesAreRefusedOrPlayed) {
    const sb::TypeInfo* type = game::allComponentTypes().find(GetParam());
    ASSERT_NE(type, nullptr);
    int swept = 0;
    bool met = false;
    for (const char* scene : kScenes) {
        load(scene);
        met = met || !instances(*type).empty();
    }
    // A type no shipped scene uses is swept on an object of its own in Ingame.
    const bool alone = !met;
    for (const char* scene : kScenes) {
        if (alone && std::string(scene) != "Ingame") continue;
        auto reload = [&] {
            load(scene);
            if (alone)
                engine->scene()->attachComponent(engine->scene()->createObject("Swept"), *type);
        };
        reload();
        if (instances(*type).empty()) continue;
        for (const sb::FieldInfo& field : type->fields) {
            if (field.readOnly || !isNumberKind(field.kind)) continue;
            SCOPED_TRACE(std::string(scene) + ": " + type->name + "." + field.name);
            reload();  // each field starts from the scene as shipped
            sb::ConsoleResolver resolver(*engine);
            for (const std::string& value : extremesFor(field.kind)) {
                const std::string text = asKind(field.kind, value);
                SCOPED_TRACE(text);
                for (sb::Component* c : instances(*type)) {
                    std::string err;
                    (void)field.fromText(*c, text, resolver, err);  // refused or kept: both fine
                }
                for (int i = 0; i < kFramesPerValue; ++i) engine->frame(kFrame);
            }
            for (const char* notANumber : {"nan", "-inf"}) {
                sb::Component* c = instances(*type).front();
                const std::string before = field.toText(*c);
                std::string err;
                EXPECT_FALSE(field.fromText(*c, asKind(field.kind, notANumber), resolver, err))
                    << notANumber;
                EXPECT_EQ(field.toText(*c), before) << notANumber;
            }
            ++swept;
        }
    }
    EXPECT_GT(swept, 0);
}

// The types with a number field the data can write.
std::vector<std::string> typeNames() {
    std::vector<std::string> out;
    for (const std::string& name : game::allComponentTypes().names()) {
        const sb::TypeInfo* type = game::allComponentTypes().find(name);
        for (const sb::FieldInfo& f : type->fields)
            if (!f.readOnly && isNumberKind(f.kind)) {
                out.push_back(name);
                break;
            }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryType, FieldSweep, ::testing::ValuesIn(typeNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
