// Plays a game from "Title" with the autopilot, headless, for a fixed number of game minutes
// (it goes on past a win, from wherever the game leads), and tells where the frames' time
// went:
//
//   bench_whole_game [--dt 1/60] [--minutes 10] [--repeat 3]   (run from the repository root)
//
// Each repeat plays the same game again (a game is the same for one build and frame time);
// the fastest is shown, so other work on a shared machine disturbs the figure less. Prints
// frames per second, the speed against real time, and each frame phase in microseconds per
// frame and as a share of the whole.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/game/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameProfile.h"
#include "engine/physics/PhysicsService.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"
#include "game/autopilot/Autopilot.h"
#include "tools/cli/CommandLine.h"

namespace {

struct Run {
    sb::FrameProfile profile;
    double real = 0.0;  // seconds of wall clock for the frames, loading the title excluded
    double gameSeconds = 0.0;
    double bodyFrames = 0.0;  // physics bodies summed over the frames: how busy the game was
};

bool play(float dt, double minutes, Run& run) {
    sb::EngineConfig config;
    config.dataRoot = ".";
    game::Autopilot pilot;  // outlives the engine whose frames it drives
    sb::Engine engine(game::allComponentTypes(), config);
    if (!bench::startFromTitle(engine, pilot)) return false;
    engine.setProfile(&run.profile);
    const auto frames = static_cast<long long>(minutes * 60.0 / dt);
    const auto start = std::chrono::steady_clock::now();
    double counting = 0.0;  // seconds spent counting bodies, left out of the figures
    for (long long i = 0; i < frames; ++i) {
        engine.frame(dt);
        const auto countStart = std::chrono::steady_clock::now();
        if (const sb::Scene* scene = engine.scene())
            if (auto* physics = scene->service<sb::PhysicsService>())
                run.bodyFrames += static_cast<double>(physics->world().bodyCount());
        counting +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - countStart).count();
    }
    run.real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() - counting;
    run.gameSeconds = static_cast<double>(frames) * dt;
    engine.setProfile(nullptr);
    game::Autopilot::detach(engine);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    float dt = 1.0f / 60.0f;
    std::string dtText = "1/60";
    double minutes = 10.0;
    int repeat = 3;
    CLI::App app("A whole game played by the autopilot, headless, timed phase by phase",
                 "bench_whole_game");
    app.add_option("--dt", dtText, "the frame time, like 1/60 or 0.02 (at most 1)")
        ->type_name("SECONDS")
        ->capture_default_str()
        ->check(sb::cli::seconds(sb::cli::Seconds::Positive, 1.0));
    app.add_option("--minutes", minutes, "minutes of game time to play")
        ->type_name("MINUTES")
        ->capture_default_str()
        ->transform(sb::cli::positive());
    app.add_option("--repeat", repeat, "games played; the fastest is shown")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000));
    if (const int status = sb::cli::parse(app, argc, argv); status >= 0) return status;
    double dtSeconds = 0.0;
    if (!sb::cli::parseSeconds(dtText, dtSeconds)) return 2;  // the check above let it through
    dt = static_cast<float>(dtSeconds);

    Run best;
    for (int r = 0; r < repeat; ++r) {
        Run run;
        if (!play(dt, minutes, run)) return 2;
        if (r == 0 || run.real < best.real) best = run;
    }

    const sb::FrameProfile& p = best.profile;
    const double frames = static_cast<double>(p.frames);
    std::printf("dt %s, %.1f game minutes, best of %d: %lld frames, %lld physics steps\n",
                dtText.c_str(), best.gameSeconds / 60.0, static_cast<int>(repeat), p.frames,
                p.physicsSteps);
    std::printf("%.0f frames/s, %.0fx real time, %.1f physics bodies on average\n",
                frames / best.real, best.gameSeconds / best.real, best.bodyFrames / frames);
    double counted = 0.0;
    for (std::size_t i = 0; i < p.seconds.size(); ++i) {
        counted += p.seconds[i];
        std::printf("  %-20s %8.1f us/frame %5.1f%%\n", sb::kFramePhaseNames[i],
                    p.seconds[i] / frames * 1e6, 100.0 * p.seconds[i] / best.real);
    }
    const double rest = best.real - counted;
    std::printf("  %-20s %8.1f us/frame %5.1f%%\n", "other", rest / frames * 1e6,
                100.0 * rest / best.real);
    return 0;
}
