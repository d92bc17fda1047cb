/*
 * Checks materials from the text of a materials file to the colour a renderer draws. The first
 * tests parse strings straight into a MaterialLibrary and look at the values or at the error text.
 * The MaterialAssetTest ones write a real file under a temporary data root and go through the
 * engine's scenes and assets, where one loaded material is shared by name and keeps its changes
 * from scene to scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/world/MaterialLibrary.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/WorldModule.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

const char* kMaterials = R"({
  "Body": {"color": [1, 0.5, 0.5, 1], "opacityProperty": "_Alpha", "floats": {"_Alpha": 1}},
  "Glow": {"color": [0.2, 1, 0.2], "unlit": true}
})";

TEST(MaterialLibrary, ReadsColoursFlagsAndFloats) {
    MaterialLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.parse(kMaterials, "scenes/materials.json", err)) << err;
    auto body = lib.get("Body", err);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->color, Color(1, 0.5f, 0.5f, 1));
    EXPECT_FALSE(body->unlit);
    body->setFloat("_Alpha", 0.25f);
    // Body names _Alpha as its opacity property, so writing that float is enough to change the
    // opacity; the colour's own alpha is still 1.
    EXPECT_FLOAT_EQ(body->opacity(), 0.25f);
    auto glow = lib.get("Glow", err);
    ASSERT_TRUE(glow);
    EXPECT_TRUE(glow->unlit);
    EXPECT_FLOAT_EQ(glow->color.a, 1.0f);  // rgb only: opaque
    EXPECT_FLOAT_EQ(glow->opacity(), 1.0f);

    // One letter too many: a near match must not be accepted, and the message has to quote the
    // name that was asked for.
    EXPECT_FALSE(lib.get("Bodyy", err));
    EXPECT_NE(err.find("'Bodyy'"), std::string::npos) << err;
}

TEST(MaterialLibrary, ErrorsNameTheFileTheMaterialAndTheField) {
    struct Case {
        const char* text;
        // Pieces of text that must all occur in the message, in any order, so the wording around
        // them can change freely.
        std::vector<const char*> mentions;
    };
    const Case cases[] = {
        {R"({"Body": {"color": [1, 0, "red", 1]}})", {"materials.json", "'Body'", "'color'"}},
        {R"({"Body": {"color": [1, 0]}})", {"'Body'", "'color'"}},
        {R"({"Gun": {"unlit": "yes"}})", {"'Gun'", "'unlit'"}},
        {R"({"Hair": {"floats": {"_HairAlpha": "1"}}})", {"'Hair'", "'floats._HairAlpha'"}},
        {R"({"Hair": {"floats": [1]}})", {"'Hair'", "'floats'"}},
        {R"({"Base": {"opacityProperty": 3}})", {"'Base'", "'opacityProperty'"}},
        {R"({"Light": {"colour": [1, 1, 1, 1]}})", {"'Light'", "'colour'", "unknown field"}},
        {R"({"Light": 5})", {"'Light'", "expected an object"}},
        {R"([1, 2])", {"materials.json", "top level"}},
        {R"({"Body": )", {"materials.json", "not valid JSON"}},
    };
    for (const Case& c : cases) {
        MaterialLibrary lib;
        std::string err;
        EXPECT_FALSE(lib.parse(c.text, "scenes/materials.json", err)) << c.text;
        // A failed parse must not leave the library counting as loaded.
        EXPECT_FALSE(lib.loaded());
        for (const char* m : c.mentions)
            EXPECT_NE(err.find(m), std::string::npos) << "'" << err << "' lacks " << m;
    }
}

// A data root in a temporary folder with a materials file.
class MaterialAssetTest : public ::testing::Test {
  protected:
    // The test's name is part of the folder's name, so tests running side by side with the same
    // seed don't share files.
    MaterialAssetTest()
        : root(fs::temp_directory_path() /
               ("sb_material_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::create_directories(root / "scenes");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // anything reads it.
        std::ofstream(root / "scenes" / "materials.json") << kMaterials;
        registerWorldTypes(types);
        engine = std::make_unique<Engine>(types, EngineConfig{root.string(), 1280, 720});
        installWorld(*engine);
    }
    ~MaterialAssetTest() override {
        // Members are destroyed after this body has run, so without the reset the engine would
        // outlive its data folder.
        engine.reset();
        fs::remove_all(root);
    }
    fs::path root;
    TypeRegistry types;
    std::unique_ptr<Engine> engine;
};

const char* kTwoRenderers = R"({"objects": [
  {"name": "Torso", "components": [{"type": "MeshRenderer", "material": "Body"}]},
  {"name": "Arm", "components": [{"type": "MeshRenderer", "mesh": "Capsule", "material": "Body",
                                   "tint": [0.5, 0.5, 0.5, 1]}]}
]})";

TEST_F(MaterialAssetTest, OneMaterialIsSharedByItsRenderersAndOutlivesTheScene) {
    std::string err;
    ASSERT_TRUE(engine->loadSceneFromText(kTwoRenderers, "scenes/Test.json", err)) << err;
    auto* torso = engine->scene()->findPath("Torso")->getComponent<MeshRenderer>();
    auto* arm = engine->scene()->findPath("Arm")->getComponent<MeshRenderer>();
    ASSERT_TRUE(torso && arm);
    EXPECT_EQ(arm->mesh, MeshShape::Capsule);
    // Compares addresses: equal values in two separate copies would not do, as the next step
    // changes one and reads the other.
    ASSERT_EQ(torso->material.get(), arm->material.get());

    torso->material->setFloat("_Alpha", 0.4f);
    EXPECT_FLOAT_EQ(arm->drawnColor().a, 0.4f);
    // Body's red of 1 times the tint's 0.5.
    EXPECT_FLOAT_EQ(arm->drawnColor().r, 0.5f);  // the tint still applies

    // A new scene asks for the same asset and finds it as it was left.
    engine->createEmptyScene("Next");
    // The new scene has replaced the old one, so torso and arm must not be used from here on.
    auto again = engine->assets().get<Material>("Body", err);
    ASSERT_TRUE(again) << err;
    EXPECT_FLOAT_EQ(again->getFloat("_Alpha"), 0.4f);
}

TEST_F(MaterialAssetTest, SceneNamingAnUnknownMaterialIsRefused) {
    std::string err;
    EXPECT_FALSE(engine->loadSceneFromText(
        R"({"objects": [{"name": "Crate", "components": [{"type": "MeshRenderer", "material": "Wood"}]}]})",
        "scenes/Test.json", err));
    EXPECT_NE(err.find("'Wood'"), std::string::npos) << err;
    EXPECT_NE(err.find("Crate"), std::string::npos) << err;
    EXPECT_NE(err.find("material"), std::string::npos) << err;

    EXPECT_FALSE(engine->loadSceneFromText(
        R"({"objects": [{"name": "Crate", "components": [{"type": "MeshRenderer", "mesh": "Teapot"}]}]})",
        "scenes/Test.json", err));
    EXPECT_NE(err.find("Teapot"), std::string::npos) << err;
}

TEST_F(MaterialAssetTest, BrokenFileIsReportedAtTheFirstMaterialAndReadAgainOnceFixed) {
    // Overwrites the good file before any material has been asked for. Building the engine raised
    // no error; the first get is what reads the file.
    std::ofstream(root / "scenes" / "materials.json") << R"({"Body": {"unlit": 1}})";
    std::string err;
    EXPECT_FALSE(engine->assets().get<Material>("Body", err));
    EXPECT_NE(err.find("scenes/materials.json"), std::string::npos) << err;
    EXPECT_NE(err.find("'unlit'"), std::string::npos) << err;

    std::ofstream(root / "scenes" / "materials.json") << kMaterials;
    err.clear();
    // The same engine, without a restart, must read the file again: a failed read may not be
    // remembered as the answer.
    EXPECT_TRUE(engine->assets().get<Material>("Body", err)) << err;
}

}  // namespace
}  // namespace sb
