/*
 * Checks the settings in memory and their two text forms, with no file involved. Number settings
 * are reached through a table that pairs a name with a pointer to the member, so one stepping
 * routine serves them all. Single values are set and read as text by name, and the whole set goes
 * to JSON and back. Refusals differ: a bad single value leaves the settings as they were, while
 * bad JSON resets them to the defaults.
 */
#include <gtest/gtest.h>

#include "engine/settings/Settings.h"
#include "engine/settings/SettingsJson.h"

namespace sb {
namespace {

// Throws on an unknown name, so a misspelt row fails its test instead of stepping some other
// setting.
const NumberSetting& number(const std::string& name) {
    for (const NumberSetting& n : numberSettings())
        if (name == n.name) return n;
    throw std::runtime_error("no setting " + name);
}

// The menu's steps stay on each setting's grid and inside its range, however many are taken.
TEST(Settings, StepsStayOnTheGridAndInsideTheRange) {
    // For the volume, one step is 0.1 and the ends are 0 and 1: ten steps up from 0.0 give 1.0,
    // and twenty down from 0.3 stop at 0.0. The row at 0.55 first snaps to 0.6 and then steps to
    // 0.7. Camera sensitivity moves by 0.25 and stays at 0.25 when stepped down from there.
    const struct {
        const char* name;
        float from;
        int steps;
        float to;
    } cases[] = {
        {"musicVolume", 1.0f, -1, 0.9f},       {"musicVolume", 1.0f, 1, 1.0f},
        {"musicVolume", 0.0f, 10, 1.0f},       {"musicVolume", 0.3f, -20, 0.0f},
        {"effectsVolume", 0.55f, 1, 0.7f},  // an off-grid value snaps to the grid first
        {"cameraSensitivity", 1.0f, 1, 1.25f}, {"cameraSensitivity", 0.25f, -1, 0.25f},
        {"controlSize", 1.0f, 4, 1.5f},        {"controlSize", 1.0f, -2, 0.75f},
    };
    for (const auto& c : cases) {
        Settings s;
        // The table entry's value is a pointer to a member, so s.* picks the matching float inside
        // this particular Settings.
        s.*number(c.name).value = c.from;
        stepSetting(s, number(c.name), c.steps);
        // A small tolerance is allowed because tenths have no exact float form.
        EXPECT_NEAR(s.*number(c.name).value, c.to, 1e-6f)
            << c.name << " " << c.from << " by " << c.steps;
    }
}

TEST(Settings, TextFormsRoundTripAndBadOnesNameTheSetting) {
    Settings s;
    std::string err;
    ASSERT_TRUE(setSettingFromText(s, "musicVolume", "0.4", err)) << err;
    ASSERT_TRUE(setSettingFromText(s, "leftHanded", "true", err)) << err;
    ASSERT_TRUE(setSettingFromText(s, "quality", "low", err)) << err;
    // The float nearest 0.4 is about 0.40000000596. Nine significant digits print it as here, and
    // that many are enough to read any float back unchanged.
    EXPECT_EQ(settingText(s, "musicVolume"), "0.400000006");
    EXPECT_EQ(settingText(s, "leftHanded"), "true");
    EXPECT_EQ(settingText(s, "quality"), "low");

    // The rows cover a number out of range, text that is no number, "nan", which many parsers
    // accept as a number, words outside the allowed set, and a name that does not exist.
    const struct {
        const char* name;
        const char* value;
        const char* says;
    } bad[] = {
        {"musicVolume", "1.5", "musicVolume takes a number from 0 to 1"},
        {"musicVolume", "loud", "musicVolume takes a number"},
        {"controlSize", "nan", "controlSize takes a number"},
        {"haptics", "yes", "haptics takes true or false"},
        {"quality", "ultra", "quality takes auto, high, medium or low"},
        {"volume", "1", "no setting 'volume'"},
    };
    for (const auto& b : bad) {
        Settings before = s;
        EXPECT_FALSE(setSettingFromText(s, b.name, b.value, err)) << b.name << " " << b.value;
        EXPECT_NE(err.find(b.says), std::string::npos) << err;
        EXPECT_EQ(s, before) << "a refused value changes nothing";
    }
}

TEST(Settings, QualityCyclesThroughAllFour) {
    render::RenderQuality q = render::RenderQuality::Auto;
    std::string seen;
    // The name is noted before each move, so the text starts at auto, and the fourth move has to
    // wrap from low back to auto.
    for (int i = 0; i < 4; ++i) {
        seen += qualityName(q);
        seen += " ";
        q = nextQuality(q);
    }
    EXPECT_EQ(seen, "auto high medium low ");
    EXPECT_EQ(q, render::RenderQuality::Auto);
}

TEST(SettingsJson, EverySettingRoundTrips) {
    Settings s;
    s.musicVolume = 0.3f;
    s.effectsVolume = 0.0f;
    s.cameraSensitivity = 1.75f;
    s.leftHanded = true;
    s.controlSize = 1.25f;
    s.quality = render::RenderQuality::Medium;
    s.showFrameTime = true;
    s.haptics = false;
    Settings back;
    std::string err;
    // The comparison gives no tolerance, and 0.3f is not exactly 0.3, so the JSON has to carry
    // enough digits to bring back the same float.
    ASSERT_TRUE(settingsFromJson(settingsToJson(s), back, err)) << err;
    EXPECT_EQ(back, s);
}

// A missing key is no error, unlike an unknown one, which the next test expects to be refused. The
// format number is still present here.
TEST(SettingsJson, AFileOfAnOlderBuildKeepsTheDefaultsOfWhatItLacks) {
    Settings s;
    std::string err;
    ASSERT_TRUE(settingsFromJson(R"({"stagebreakSettings": 1, "musicVolume": 0.5})", s, err))
        << err;
    Settings expected;
    expected.musicVolume = 0.5f;
    EXPECT_EQ(s, expected);
}

TEST(SettingsJson, BrokenAndForeignTextsAreRefusedWithTheReasonAndLeaveTheDefaults) {
    // The rows go from text that does not parse, through JSON that is not a settings file, to a
    // wrong format number and single bad values. A format number given as a string gets its own
    // message and is not taken for a foreign file, and 1 is not accepted for true.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"", "not JSON"},
        {R"({"stagebreakSettings": 1, "musicVolume": 0.5)", "not JSON"},  // cut short
        {"[1, 2]", "not a Stagebreak settings file"},
        {R"({"volume": 3, "theme": "dark"})", "not a Stagebreak settings file"},
        {R"({"stagebreakSettings": 2})", "format 2, this build reads format 1"},
        {R"({"stagebreakSettings": "1"})", "stagebreakSettings should be a whole number"},
        {R"({"stagebreakSettings": 1, "musicVolume": 7})", "musicVolume is 7, outside 0.0 to 1.0"},
        {R"({"stagebreakSettings": 1, "musicVolume": "loud"})", "musicVolume should be a number"},
        {R"({"stagebreakSettings": 1, "leftHanded": 1})", "leftHanded should be true or false"},
        {R"({"stagebreakSettings": 1, "quality": "ultra"})", "quality should be"},
        {R"({"stagebreakSettings": 1, "fov": 90})", "unknown setting 'fov'"},
    };
    for (const auto& c : cases) {
        Settings s;
        s.musicVolume = 0.2f;  // whatever was there before goes
        std::string err;
        EXPECT_FALSE(settingsFromJson(c.text, s, err)) << c.text;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.text << " -> " << err;
        EXPECT_EQ(s, Settings{}) << c.text;
    }
}

}  // namespace
}  // namespace sb
