// The game's executable renders each scene headless and writes what it drew.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <fstream>
#include <glm/vec3.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/ScratchDir.h"

namespace {

struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Pixel at x from the left, y from the top.
    glm::ivec3 at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Runs build/stagebreak --screenshot and loads the picture. size is the window's, WxH.
Png shoot(const std::string& scene, float at, const std::string& extra = "",
          const std::string& size = "1280x720") {
    // Each shot has a folder of its own: ctest runs the cases side by side, and another
    // checkout on the machine may be running the same cases.
    const sb::test::ScratchDir dir("stagebreak-view");
    const std::string file = dir.file("shot.png"), log = dir.file("run.log");
    // The dummy sound driver keeps machines without a sound card quiet.
    const std::string command = "SDL_AUDIODRIVER=dummy \"" SB_STAGEBREAK_EXE "\" --screenshot \"" +
                                file + "\" --at " + std::to_string(at) + " --scene " + scene +
                                " --size " + size + " " + extra + " > \"" + log + "\" 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << command << "\n" << dir.read("run.log");
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &png.width, &png.height, &channels, 3);
    if (!data) {
        ADD_FAILURE() << "no picture at " << file;
        return png;
    }
    png.rgb.assign(data, data + static_cast<size_t>(png.width) * png.height * 3);
    stbi_image_free(data);
    return png;
}

int distinctColours(const Png& png) {
    std::set<int> colours;
    for (int y = 0; y < png.height; y += 8)
        for (int x = 0; x < png.width; x += 8) {
            const glm::ivec3 c = png.at(x, y) / 16;
            colours.insert(c.r * 256 + c.g * 16 + c.b);
        }
    return static_cast<int>(colours.size());
}

bool greenish(glm::ivec3 c) {
    return c.g > c.r + 60 && c.g > c.b + 40;
}
bool orangeish(glm::ivec3 c) {
    return c.r > 180 && c.r > c.g + 50 && c.r > c.b + 80;
}
bool blueish(glm::ivec3 c) {
    return c.b > 150 && c.b > c.r + 60;
}
bool light(glm::ivec3 c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}
// The arena floor: a dark slate blue-grey.
bool floorColour(glm::ivec3 c) {
    return c.r > 25 && c.r < 110 && c.b >= c.r && c.b < 140 && std::abs(c.r - c.g) < 30;
}

::testing::AssertionResult colourIs(bool (*test)(glm::ivec3), const Png& png, int x, int y) {
    const glm::ivec3 c = png.at(x, y);
    if (test(c)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << c.r << ", " << c.g << ", " << c.b << ")";
}

void expectIngameHud(const Png& png) {
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);
    EXPECT_GT(distinctColours(png), 40);
    EXPECT_TRUE(colourIs(greenish, png, 250, 50));      // the HP bar, top left
    EXPECT_TRUE(colourIs(light, png, 190, 540));        // movement stick knob, lower left
    EXPECT_TRUE(colourIs(light, png, 1105, 540));       // camera stick knob, lower right
    EXPECT_TRUE(colourIs(orangeish, png, 840, 540));    // attack button
    EXPECT_TRUE(colourIs(blueish, png, 860, 380));      // shield button
    EXPECT_TRUE(colourIs(floorColour, png, 420, 470));  // the floor, mid-screen
}

TEST(ScreenshotRun, IngameShowsTheArenaAndTheHudInItsCorners) {
    expectIngameHud(shoot("Ingame", 1.0f));
}

// The world drawn at half the pixels and stretched: the same picture, HUD in its places.
TEST(ScreenshotRun, AReducedRenderScaleStretchesTheWorldUnderTheHud) {
    expectIngameHud(shoot("Ingame", 1.0f, "--render-scale 0.5"));
}

// A portrait window shows the prompt to turn the phone over the whole picture instead of
// the game in a letterboxed strip; at a reduced render scale too (the stretched world of
// the last landscape frame must not show through).
class PortraitScreenshot : public testing::TestWithParam<const char*> {};

bool promptBackground(glm::ivec3 c) {
    return c.b > c.r && c.b < 60 && c.r < 30 && c.g < 30;
}
bool orange(glm::ivec3 c) {
    return c.r > 200 && c.g > 120 && c.g < 200 && c.b < 120;
}

TEST_P(PortraitScreenshot, ShowsTheTurnYourPhonePromptInsteadOfAStrip) {
    const Png png = shoot("Ingame", 1.0f, GetParam(), "720x1280");
    ASSERT_EQ(png.width, 720);
    ASSERT_EQ(png.height, 1280);
    // No black bars and no game: the prompt's background at the edges, top to bottom.
    for (int y : {0, 200, 640, 1100, png.height - 1})
        for (int x : {0, 360, png.width - 1})
            EXPECT_TRUE(colourIs(promptBackground, png, x, y)) << x << ", " << y;
    // The phone pictogram (light, centred 42 % down) and the orange arc round it.
    EXPECT_TRUE(colourIs(light, png, 360 - 150, static_cast<int>(0.42f * 1280)));
    int arc = 0;
    for (int y = 0; y < png.height; y += 2)
        for (int x = 0; x < png.width; x += 2) arc += orange(png.at(x, y)) ? 1 : 0;
    EXPECT_GT(arc, 50) << "no arc";
    // The title's white text below the pictogram.
    int ink = 0;
    for (int x = 0; x < png.width; ++x)
        ink += light(png.at(x, static_cast<int>(0.70f * 1280))) ? 1 : 0;
    EXPECT_GT(ink, 20) << "no title";
}

INSTANTIATE_TEST_SUITE_P(FullAndHalfRenderScale, PortraitScreenshot,
                         testing::Values("", "--render-scale 0.5"));

TEST(ScreenshotRun, TitleShowsItsStartButtonOverTheArena) {
    const Png png = shoot("Title", 1.0f);
    EXPECT_GT(distinctColours(png), 40);
    EXPECT_TRUE(colourIs(orangeish, png, 400, 550));  // the start button
    EXPECT_TRUE(colourIs(floorColour, png, 300, 470));
}

TEST(ScreenshotRun, EndingRendersTheArena) {
    const Png png = shoot("Ending", 1.0f);
    EXPECT_GT(distinctColours(png), 30);
    EXPECT_TRUE(colourIs(floorColour, png, 560, 610));
}

TEST(ScreenshotRun, AScriptRunsFirstAndABadSceneFails) {
    const sb::test::ScratchDir dir("stagebreak-view-script");
    const std::string script = dir.file("hide_ui.txt");
    std::ofstream(script) << "set Canvas_UI.active false\n";
    const Png png = shoot("Ingame", 0.5f, "--script \"" + script + "\"");
    ASSERT_EQ(png.width, 1280);
    // Without the interface the HP bar's corner shows the world behind it.
    EXPECT_FALSE(greenish(png.at(250, 50)));
    const std::string command = "SDL_AUDIODRIVER=dummy \"" SB_STAGEBREAK_EXE
                                "\" --screenshot /dev/null --at 0 --scene NoSuchScene >/dev/null "
                                "2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
