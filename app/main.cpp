// Stagebreak: the game's executable.
//
//   stagebreak [--scene NAME] [--size WxH]            the windowed game
//   stagebreak --screenshot FILE --at SECONDS [--scene NAME] [--script FILE] [--size WxH]
//   stagebreak --bench-render SECONDS [--scene NAME] [--script FILE] [--size WxH]
//   (the windowed modes take --render-scale S: the world drawn at that fraction of the pixels)
//   stagebreak --headless [--scene NAME] [--script FILE] [--dt SECONDS] [--size WxH]
//   (the game modes take --autopilot: the built-in player plays through the on-screen controls)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/WindowedRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"
#include "game/autopilot/Autopilot.h"

namespace {

// The folder holding scenes/ and assets/: the working directory when run from
// the repository, else the repository the executable was built in (build/..).
std::string findDataRoot(const char* argv0) {
    namespace fs = std::filesystem;
    if (fs::exists("scenes") && fs::exists("assets")) return ".";
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / "scenes") && fs::exists(dir / "assets")) return dir.string();
        // An installed game: PREFIX/bin/stagebreak with its data in PREFIX/share/stagebreak.
        if (fs::exists(dir / "share/stagebreak/scenes")) return (dir / "share/stagebreak").string();
        if (dir == dir.root_path()) break;
    }
    return ".";
}

const char* const kUsage =
    "usage: stagebreak [options]           the game in a window, from the title\n"
    "       stagebreak --headless [options]  no window: the console and its script\n"
    "       stagebreak --screenshot FILE --at SECONDS [options]\n"
    "                                        a PNG of the given moment (works with no display)\n"
    "       stagebreak --bench-render SECONDS [options]\n"
    "                                        frame-time figures of the windowed game\n"
    "options:\n"
    "  --scene NAME        start in Title, Ingame or Ending (default Title)\n"
    "  --script FILE       console commands run after the scene loads\n"
    "  --size WxH          window size in screen points (default 1280x720)\n"
    "  --render-scale S    draw the world at S (0.25 to 1) of the pixels\n"
    "  --autopilot[=KIND]  the built-in player plays through the on-screen controls; KIND is\n"
    "                      novice, average, skilled or expert (the default)\n"
    "  --seed N            the player model's seed: one seed, one game (default 1)\n"
    "  --dt SECONDS        with --headless: the frame time (default 1/60)\n"
    "  -h, --help          this text\n"
    "In the game: sticks and buttons by touch or mouse; WASD/arrows, space, shift and a\n"
    "gamepad map onto them. Esc pauses, F11 fullscreen, F3 frame times, ` the console.\n"
    "With no display the game stops with a message; --headless, --screenshot or\n"
    "SDL_VIDEODRIVER=offscreen run without one.\n";

int usage(const std::string& what) {
    std::cerr << "error: " << what << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false, autopilot = false;
    game::PilotModel pilotModel = game::PilotModel::Expert;
    unsigned long seed = 1;
    sb::HeadlessOptions options;
    int width = 1280, height = 720;
    std::string screenshotPath;
    float screenshotAt = -1.0f, benchSeconds = 0.0f, renderScale = 0.0f;
    auto seconds = [](const std::string& v, float& out) {
        char* end = nullptr;
        out = std::strtof(v.c_str(), &end);
        return !v.empty() && *end == '\0' && out >= 0.0f && std::isfinite(out);
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--autopilot") {
            autopilot = true;
        } else if (a.rfind("--autopilot=", 0) == 0) {
            autopilot = true;
            if (!game::parsePilotModel(a.substr(12), pilotModel))
                return usage("--autopilot= takes novice, average, skilled or expert, got '" +
                             a.substr(12) + "'");
        } else if (a == "--seed") {
            char* end = nullptr;
            if (!value(v) || v.empty() || v[0] == '-') return usage("--seed needs a whole number");
            seed = std::strtoul(v.c_str(), &end, 10);
            if (*end != '\0') return usage("--seed needs a whole number, got '" + v + "'");
        } else if (a == "--scene") {
            if (!value(options.scene)) return usage("--scene needs a name");
        } else if (a == "--script") {
            if (!value(options.scriptPath)) return usage("--script needs a file");
        } else if (a == "--dt") {
            char* end = nullptr;
            if (!value(v)) return usage("--dt needs seconds");
            options.frameTime = std::strtof(v.c_str(), &end);
            if (*end != '\0' || !(options.frameTime > 0.0f) || !std::isfinite(options.frameTime))
                return usage("--dt needs a positive number of seconds, got '" + v + "'");
        } else if (a == "--screenshot") {
            if (!value(screenshotPath)) return usage("--screenshot needs a file");
        } else if (a == "--at") {
            if (!value(v) || !seconds(v, screenshotAt))
                return usage("--at needs a number of seconds of game time");
        } else if (a == "--bench-render") {
            if (!value(v) || !seconds(v, benchSeconds) || benchSeconds <= 0.0f)
                return usage("--bench-render needs a positive number of seconds");
        } else if (a == "--render-scale") {
            if (!value(v) || !seconds(v, renderScale) || renderScale < 0.25f || renderScale > 1.0f)
                return usage("--render-scale needs a fraction from 0.25 to 1");
        } else if (a == "--size") {
            if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 ||
                height <= 0 || width > 16384 || height > 16384)
                return usage("--size needs WxH, like 1280x720");
        } else {
            return usage("unknown argument '" + a + "'");
        }
    }

    if (!screenshotPath.empty() && screenshotAt < 0.0f)
        return usage("--screenshot needs --at SECONDS");

    // Say so before the engine starts its sound: a player with no display gets one clear line.
    std::string noDisplay;
    if (!headless && !sb::platform::sdlDisplayAvailable(
                         !screenshotPath.empty() || benchSeconds > 0.0f, noDisplay)) {
        std::cerr << "error: " << noDisplay << "\n";
        return 1;
    }

    sb::EngineConfig config;
    config.dataRoot = findDataRoot(argv[0]);
    config.screenWidth = width;
    config.screenHeight = height;
    // outlives the engine whose frames it drives
    game::Autopilot pilot(pilotModel, static_cast<std::uint32_t>(seed));
    sb::Engine engine(game::allComponentTypes(), config);
    if (autopilot) pilot.attach(engine);
    if (!headless) {
        sb::installEngine(engine, false);
        sb::WindowedOptions windowed;
        windowed.scene = options.scene;
        windowed.scriptPath = options.scriptPath;
        windowed.screenshotPath = screenshotPath;
        windowed.screenshotAt = screenshotAt;
        windowed.benchSeconds = benchSeconds;
        windowed.renderScale = renderScale;
        windowed.width = width;
        windowed.height = height;
        return sb::runWindowed(engine, windowed);
    }
    sb::installEngine(engine, true);
    return sb::runHeadless(engine, options);
}
