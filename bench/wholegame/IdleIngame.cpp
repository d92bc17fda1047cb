// The in-game scene with nobody at the controls, headless: what a frame costs when nothing
// happens but the character breathing, its hair and tail swinging and the interface.
//
//   bench_idle_ingame [--frames 3000] [--repeat 5]   (run from the repository root)
//
// Each repeat loads the scene afresh and runs the same frames at 1/60 s; the fastest repeat
// is shown. Prints microseconds per frame and each frame phase's share.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FrameProfile.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // seconds
constexpr int kSettleFrames = 120;      // frames left out at the start: loading, first steps

struct Run {
    sb::FrameProfile profile;
    double real = 0.0;  // seconds of wall clock for the counted frames
};

bool play(int frames, Run& run) {
    sb::EngineConfig config;
    config.dataRoot = ".";
    sb::Engine engine(game::allComponentTypes(), config);
    sb::installEngine(engine, /*headless=*/true);
    std::string err;
    if (!engine.loadSceneNow("Ingame", err)) {
        std::cerr << "error: " << err << "\n";
        return false;
    }
    for (int i = 0; i < kSettleFrames; ++i) engine.frame(kFrame);
    engine.setProfile(&run.profile);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    run.real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine.setProfile(nullptr);
    return true;
}

bool parseCount(const char* text, int& out) {
    char* end = nullptr;
    const long v = text ? std::strtol(text, &end, 10) : 0;
    if (!text || end == text || *end != '\0' || v < 1 || v > 10000000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 3000;
    int repeat = 5;
    for (int i = 1; i < argc; i += 2) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if ((a == "--frames" && parseCount(v, frames)) ||
            (a == "--repeat" && parseCount(v, repeat)))
            continue;
        std::cerr << "error: bad argument '" << a
                  << "'\nusage: bench_idle_ingame [--frames 3000] [--repeat 5]\n";
        return 2;
    }
    Run best;
    for (int r = 0; r < repeat; ++r) {
        Run run;
        if (!play(frames, run)) return 2;
        if (r == 0 || run.real < best.real) best = run;
    }
    const double n = static_cast<double>(frames);
    std::printf("idle Ingame: %.2f us/frame, best of %d runs of %d frames\n", best.real / n * 1e6,
                repeat, frames);
    for (std::size_t i = 0; i < best.profile.seconds.size(); ++i) {
        if (best.profile.seconds[i] <= 0.0) continue;
        std::printf("  %-20s %8.2f us/frame %5.1f%%\n", sb::kFramePhaseNames[i],
                    best.profile.seconds[i] / n * 1e6, 100.0 * best.profile.seconds[i] / best.real);
    }
    return 0;
}
