// The loader refuses broken scenes, naming the file, the object and the field.
#include <gtest/gtest.h>

#include "Probe.h"

using namespace sbtest;

namespace {

struct BrokenScene {
    const char* text;
    std::vector<const char*> mustMention;
};

class SceneLoaderErrors : public ::testing::TestWithParam<BrokenScene> {};

TEST_P(SceneLoaderErrors, NameFileObjectAndField) {
    sb::Engine engine(testTypes());
    engine.createEmptyScene("before");
    std::string err;
    EXPECT_FALSE(engine.loadSceneFromText(GetParam().text, "scenes/Broken.json", err));
    EXPECT_EQ(err.rfind("scenes/Broken.json", 0), 0u) << err;
    for (const char* needle : GetParam().mustMention)
        EXPECT_NE(err.find(needle), std::string::npos) << "'" << needle << "' missing in: " << err;
    EXPECT_EQ(engine.scene()->name(), "before");  // the broken scene never ran
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoaderErrors,
    ::testing::Values(
        BrokenScene{R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                    {"object 'A'", "unknown component type 'Nope'"}},
        BrokenScene{R"({"objects": [{"name": "A", "children": [{"name": "B",
                       "components": [{"type": "Carrier", "sped": 1}]}]}]})",
                    {"object 'A/B'", "Carrier", "field 'sped'"}},
        BrokenScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Carrier", "speed": "fast"}]}]})",
            {"object 'A'", "field 'speed'", "expected a number"}},
        BrokenScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Carrier", "count": 1.5}]}]})",
            {"field 'count'", "expected an integer"}},
        BrokenScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Carrier", "offset": [1, 2]}]}]})",
            {"field 'offset'", "3 numbers"}},
        BrokenScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Carrier", "target": "Ghost"}]}]})",
            {"field 'target'", "no object at path 'Ghost'"}},
        BrokenScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Carrier", "probe": "A"}]}]})",
            {"field 'probe'", "has no Probe"}},
        BrokenScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Carrier", "bullet": "@Missing"}]}]})",
            {"field 'bullet'", "Missing"}},
        BrokenScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Carrier", "twice": 3}]}]})",
            {"field 'twice'", "read-only"}},
        BrokenScene{R"({"objects": [{"name": "A", "colour": "red"}]})",
                    {"object 'A'", "unknown key 'colour'"}},
        BrokenScene{R"({"objects": [{"tag": "WALL"}]})", {"field 'name'"}},
        BrokenScene{R"({"templates": [{"name": "T", "children": [{"name": "C",
                       "components": [{"type": "Carrier", "flag": 1}]}]}]})",
                    {"template 'T/C'", "field 'flag'"}},
        BrokenScene{R"({"objects": [ {"name": "A"} )", {"not valid JSON"}}));

TEST(SceneLoader, MissingSceneFileAndPathLikeNamesAreRefused) {
    sb::Engine engine(testTypes());
    std::string err;
    EXPECT_FALSE(engine.loadSceneNow("NoSuchScene", err));
    EXPECT_NE(err.find("scenes/NoSuchScene.json"), std::string::npos) << err;
    EXPECT_FALSE(engine.loadSceneNow("../etc/passwd", err));
    EXPECT_NE(err.find("not a plain name"), std::string::npos) << err;
}

TEST(SceneLoader, LoadsHierarchyTransformsAndFieldsInFileOrder) {
    sb::Engine engine(testTypes());
    std::string err;
    ASSERT_TRUE(engine.loadSceneFromText(R"({"objects": [
        {"name": "Root", "position": [1, 0, 0], "rotation": [0, 90, 0], "tag": "WALL",
         "children": [{"name": "Kid", "position": [0, 0, 1], "active": false}]},
        {"name": "Other", "components": [{"type": "Carrier", "speed": 2.5, "count": -3,
          "flag": true, "words": "hi", "offset": [1, 2, 3], "tint": [0.5, 0.5, 0.5, 1],
          "target": "Root/Kid", "probe": null}]}]})",
                                         "t.json", err))
        << err;
    sb::Scene& s = *engine.scene();
    sb::GameObject* kid = s.findPath("Root/Kid");
    ASSERT_NE(kid, nullptr);
    EXPECT_FALSE(kid->activeInHierarchy());
    glm::vec3 p = kid->transform().position();  // forward of a 90-degree turn is +x
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    auto* c = s.find("Other")->getComponent<Carrier>();
    EXPECT_EQ(c->speed, 2.5f);
    EXPECT_EQ(c->count, -3);
    EXPECT_TRUE(c->flag);
    EXPECT_EQ(c->words, "hi");
    EXPECT_EQ(c->offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(c->target.get(), kid);
    EXPECT_EQ(s.find("Root")->tag(), "WALL");
}

}  // namespace
