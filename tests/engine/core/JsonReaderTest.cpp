// The one JSON reader: depth limit, numbers no field could hold, repeated keys;
// errors name the file and the place in it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonReader.h"

namespace {

// Small JSON texts go through the reader, and the tests check either the resulting value tree or
// the exact error. This helper and the next one build texts and expected paths whose length
// follows sb::kMaxDataDepth, so the tests hold if the limit changes. The value and error string
// are often reused between reads within one test.
std::string repeat(const std::string& part, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += part;
    return s;
}

// With depth 2 and square brackets this gives "[[0]]"; the inner scalar does not count as a level.
std::string nested(int depth, const std::string& open, const std::string& close,
                   const std::string& inner = "0") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

TEST(JsonReader, RefusesDeepNestingWithThePlaceWhereItWentTooDeep) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::string limit = std::to_string(sb::kMaxDataDepth);
    // The outer object is level 1, so array number kMaxDataDepth is the first one too deep. Its
    // path is "comment" plus one "[0]" for each array around it, which makes kMaxDataDepth - 1 of
    // them.
    const Case cases[] = {
        // Deep enough to overflow any recursive walk, hidden where nothing reads it.
        {R"({"comment": )" + nested(50000, "[", "]") + "}",
         "f.json: comment" + repeat("[0]", sb::kMaxDataDepth - 1) + ": nested deeper than " +
             limit + " levels"},
        {nested(sb::kMaxDataDepth + 1, R"({"a": )", "}"),
         "f.json: a" + repeat(".a", sb::kMaxDataDepth - 1) + ": nested deeper than " + limit +
             " levels"},
    };
    for (const Case& c : cases) {
        sb::DataValue v;
        std::string err;
        EXPECT_FALSE(sb::readJson(c.text, "f.json", v, err));
        EXPECT_EQ(err, c.expected);
    }
    sb::DataValue v;
    std::string err;
    // Exactly the limit is still accepted.
    EXPECT_TRUE(sb::readJson(nested(sb::kMaxDataDepth, "[", "]"), "f.json", v, err)) << err;
}

TEST(JsonReader, NumbersKeepWhetherTheyAreWholeAndRefuseWhatNoDoubleHolds) {
    sb::DataValue v;
    std::string err;
    ASSERT_TRUE(
        sb::readJson(R"([3, 3.0, 2.5, -7, 1e19, 18446744073709551615, -9.3e18])", "f.json", v, err))
        << err;
    // 3.0 counts as whole, but 1e19 and -9.3e18 lie outside the signed 64-bit range.
    // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit value, and counts as whole.
    const bool whole[] = {true, true, false, true, false, true, false};
    ASSERT_EQ(v.items.size(), std::size(whole));
    for (size_t i = 0; i < v.items.size(); ++i) EXPECT_EQ(v.items[i].isInteger, whole[i]) << i;

    // The largest double is about 1.8e308.
    EXPECT_FALSE(sb::readJson(R"({"objects": [{"position": [1, 1e400, 0]}]})", "f.json", v, err));
    EXPECT_EQ(err,
              "f.json: objects[0].position[1]: not valid JSON: number overflow parsing '1e400'");
}

TEST(JsonReader, RefusesARepeatedKeyAndNamesSyntaxErrors) {
    sb::DataValue v;
    std::string err;
    EXPECT_FALSE(sb::readJson(R"({"objects": [{"name": "A", "name": "B"}]})", "f.json", v, err));
    EXPECT_EQ(err, "f.json: objects[0].name: the key 'name' appears twice");
    EXPECT_FALSE(sb::readJson("{\"a\": [1, 2,]}", "f.json", v, err));
    // Two elements were read, so the fault is at index 2, where the closing bracket is character
    // 13. Only the start of the message is compared.
    EXPECT_EQ(err.rfind("f.json: a[2]: not valid JSON: parse error at line 1, column 13", 0), 0u)
        << err;
    // The second argument is the name errors show, not the path opened.
    EXPECT_FALSE(sb::readJsonFile("no/such/file.json", "scenes/x.json", v, err));
    EXPECT_EQ(err, "scenes/x.json: cannot open it");
}

TEST(JsonReader, KeepsMembersInFileOrder) {
    sb::DataValue v;
    std::string err;
    ASSERT_TRUE(sb::readJson(R"({"b": 1, "a": {"z": null, "y": [true, "s"]}})", "f.json", v, err));
    // Sorting by key would put "a" first.
    ASSERT_EQ(v.members.size(), 2u);
    EXPECT_EQ(v.members[0].first, "b");
    const sb::DataValue& a = v.members[1].second;
    EXPECT_EQ(a.members[0].first, "z");
    EXPECT_TRUE(a.members[0].second.isNull());
    EXPECT_EQ(a.member("y")->items[1].text, "s");
}

}  // namespace
