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
        BrokenScene{R"({"objects": [ {"name": "A"} )", {"not valid JSON"}},
        // Numbers no field of their type can hold.
        BrokenScene{R"({"objects": [{"name": "A", "position": [1e300, 0, 0]}]})",
                    {"object 'A'", "field 'position'", "item 0: number out of range"}},
        BrokenScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Carrier", "speed": 1e39}]}]})",
            {"object 'A'", "component 'Carrier'", "field 'speed'", "number out of range"}},
        BrokenScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Carrier", "offset": [0, -1e39, 0]}]}]})",
            {"component 'Carrier'", "field 'offset'", "item 1: number out of range"}},
        BrokenScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Carrier", "count": 1e19}]}]})",
            {"component 'Carrier'", "field 'count'", "expected an integer"}},
        BrokenScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Carrier", "count": 3e9}]}]})",
            {"component 'Carrier'", "field 'count'", "integer out of range"}},
        // Limited fields, in templates as in objects: refused at load, not at spawn.
        BrokenScene{
            R"({"templates": [{"name": "T", "components": [{"type": "Carrier", "weight": -1}]}]})",
            {"template 'T'", "component 'Carrier'", "field 'weight'", "must be 0 or more, got -1"}},
        BrokenScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Carrier", "extent": [1, 0, 1]}]}]})",
            {"object 'A'", "field 'extent'", "item 1 must be more than 0, got 0"}},
        BrokenScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Carrier", "slots": 2147483647}]}]})",
            {"object 'A'", "component 'Carrier'", "field 'slots'",
             "must be from 0 to 100, got 2147483647"}},
        BrokenScene{R"({"templates": [3]})", {"under '(top)': a template must be a JSON object"}},
        BrokenScene{R"({"objects": [{"name": "A", "children": [true]}]})",
                    {"under 'A': an object must be a JSON object"}}));

// Objects nested far deeper than any scene: refused with the place, not a crash.
TEST(SceneLoader, DeeplyNestedChildrenAreRefusedNotACrash) {
    std::string text = R"({"objects": [)";
    const int depth = 20000;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    text += "]}";
    sb::Engine engine(testTypes());
    std::string err;
    EXPECT_FALSE(engine.loadSceneFromText(text, "scenes/Deep.json", err));
    EXPECT_EQ(err.rfind("scenes/Deep.json: objects[0].children[0]", 0), 0u) << err;
    EXPECT_NE(err.find("nested deeper than"), std::string::npos) << err;
}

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

namespace {

// The console writes through the same limits: a refused value leaves the field.
TEST(FieldLimits, RefusedTextLeavesTheFieldAsItWas) {
    Carrier c;
    const sb::TypeInfo& type = Carrier::staticType();
    struct NoRefs : sb::RefResolver {
        sb::GameObject* object(std::string_view, std::string&) const override { return nullptr; }
        sb::Assets* assets() const override { return nullptr; }
    } none;
    std::string err;
    const char* refusedWeights[] = {"-0.5", "nan", "-inf"};
    for (const char* text : refusedWeights) {
        EXPECT_FALSE(type.field("weight")->fromText(c, text, none, err)) << text;
        EXPECT_EQ(c.weight, 1.0f) << text;
    }
    EXPECT_FALSE(type.field("extent")->fromText(c, "(2, 2, -1)", none, err));
    EXPECT_EQ(err, "item 2 must be more than 0, got -1");
    EXPECT_EQ(c.extent, glm::vec3(1.0f));
    EXPECT_TRUE(type.field("weight")->fromText(c, "0", none, err)) << err;
    EXPECT_EQ(c.weight, 0.0f);

    // An upper bound: the edges are in, one past is out, and the message gives both ends.
    for (const char* text : {"0", "100"})
        EXPECT_TRUE(type.field("slots")->fromText(c, text, none, err)) << text << ": " << err;
    for (const char* text : {"101", "-1", "2147483647", "-2147483648"}) {
        EXPECT_FALSE(type.field("slots")->fromText(c, text, none, err)) << text;
        EXPECT_EQ(c.slots, 100) << text;
    }
    EXPECT_EQ(err, "must be from 0 to 100, got -2147483648");
    // A field with no limit still takes only finite numbers.
    EXPECT_FALSE(type.field("speed")->fromText(c, "nan", none, err));
    EXPECT_FALSE(type.field("offset")->fromText(c, "(0, inf, 0)", none, err));
    EXPECT_EQ(c.offset, glm::vec3(0.0f));
}

}  // namespace
