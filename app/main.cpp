// Stagebreak: the game's executable.
//
//   stagebreak [--scene NAME] [--size WxH]            the windowed game
//   stagebreak --screenshot FILE --at SECONDS [--scene NAME] [--script FILE] [--size WxH]
//   stagebreak --bench-render SECONDS [--scene NAME] [--script FILE] [--size WxH]
//   (the windowed modes take --render-scale S: the world drawn at that fraction of the pixels)
//   stagebreak --headless [--scene NAME] [--script FILE] [--dt SECONDS] [--size WxH]
//   (the game modes take --autopilot[=KIND] and --seed N: the built-in player plays through the
//   on-screen controls,
//   and --data DIR: the folder holding scenes/ and assets/)
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/DataRoot.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"
#include "game/autopilot/Autopilot.h"
#include "tools/cli/CommandLine.h"

namespace {

// The smallest window the HUD and the two sticks fit in, in screen points a side.
constexpr int kMinWindowSide = 240;
constexpr int kMaxWindowSide = 16384;

const char* const kFooter =
    "In the game: sticks and buttons by touch or mouse; WASD/arrows, space, shift and a\n"
    "gamepad map onto them. Esc pauses, F11 fullscreen, F3 frame times, ` the console.\n"
    "With no display the game stops with a message; --headless, --screenshot or\n"
    "SDL_VIDEODRIVER=offscreen run without one. The game finds scenes/ and assets/ in the\n"
    "working folder, next to the executable or above it, or in PREFIX/share/stagebreak;\n"
    "--data or STAGEBREAK_DATA points it elsewhere.\n";

std::filesystem::path runningExecutable(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    if (ec) return {};
    return exe;
}

int usage(const std::string& what) {
    std::cerr << "error: " << what << "\nrun stagebreak --help for the options\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::string autopilotKind;  // empty: no autopilot
    std::uint32_t seed = 1;
    sb::HeadlessOptions options;
    std::string size = "1280x720", screenshotPath, dataDir;
    float screenshotAt = -1.0f, benchSeconds = 0.0f, renderScale = 0.0f;

    CLI::App app("Stagebreak: the game in a window, from the title", "stagebreak");
    app.footer(kFooter);
    app.add_option("--scene", options.scene, "start in Title, Ingame or Ending")
        ->type_name("NAME")
        ->capture_default_str();
    app.add_option("--script", options.scriptPath, "console commands run after the scene loads")
        ->type_name("FILE");
    app.add_option("--size", size, "window size in screen points")
        ->type_name("WxH")
        ->transform(sb::cli::windowSize(kMinWindowSide, kMaxWindowSide))
        ->capture_default_str();
    app.add_option("--render-scale", renderScale, "draw the world at S (0.25 to 1) of the pixels")
        ->type_name("S")
        ->check(sb::cli::between(0.25, 1.0));
    app.add_flag("--autopilot{expert}", autopilotKind,
                 "the built-in player plays through the on-screen controls; =KIND is novice, "
                 "average, skilled or expert (the default)")
        ->type_name("[=KIND]");
    app.add_option("--seed", seed, "the player model's seed: one seed, one game (default 1)")
        ->type_name("N");
    app.add_flag("--headless", headless, "no window: the console and its script");
    app.add_option("--dt", options.frameTime, "with --headless: the frame time (default 1/60)")
        ->type_name("SECONDS")
        ->transform(sb::cli::seconds());
    auto* shot = app.add_option("--screenshot", screenshotPath,
                                "a PNG of the moment --at names (works with no display)")
                     ->type_name("FILE");
    app.add_option("--at", screenshotAt, "with --screenshot: seconds of game time")
        ->type_name("SECONDS")
        ->transform(sb::cli::seconds(sb::cli::Seconds::NonNegative))
        ->needs(shot);
    shot->needs(app.get_option("--at"));
    app.add_option("--bench-render", benchSeconds,
                   "frame-time figures of the windowed game over SECONDS")
        ->type_name("SECONDS")
        ->transform(sb::cli::seconds());
    app.add_option("--data", dataDir, "the folder holding scenes/ and assets/")->type_name("DIR");
    if (const int status = sb::cli::parse(app, argc, argv); status >= 0) return status;

    game::PilotModel pilotModel = game::PilotModel::Expert;
    if (!autopilotKind.empty() && !game::parsePilotModel(autopilotKind, pilotModel))
        return usage("--autopilot= takes novice, average, skilled or expert, got '" +
                     autopilotKind + "'");
    const bool autopilot = !autopilotKind.empty();

    int width = 0, height = 0;
    if (!sb::cli::parseWindowSize(size, width, height)) return usage("--size needs WxH");

    sb::DataRootSearch search;
    search.asked = dataDir;
    if (const char* env = std::getenv(sb::kDataEnvironmentVariable)) search.fromEnvironment = env;
    std::error_code ec;
    search.current = std::filesystem::current_path(ec);
    search.executable = runningExecutable(argv[0]);
    std::vector<std::string> looked;
    const std::optional<std::string> dataRoot = sb::findDataRoot(search, looked);
    if (!dataRoot) {
        sb::printLogLine(sb::LogLevel::Error, sb::dataRootNotFound(looked));
        return 1;
    }

    // Say so before the engine starts its sound: a player with no display gets one clear line.
    std::string noDisplay;
    if (!headless && !sb::platform::sdlDisplayAvailable(
                         !screenshotPath.empty() || benchSeconds > 0.0f, noDisplay)) {
        sb::printLogLine(sb::LogLevel::Error, noDisplay);
        return 1;
    }

    sb::EngineConfig config;
    config.dataRoot = *dataRoot;
    config.screenWidth = width;
    config.screenHeight = height;
    game::Autopilot pilot(pilotModel, seed);  // outlives the engine whose frames it drives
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
