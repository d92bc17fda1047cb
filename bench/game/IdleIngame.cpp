// The in-game scene with nobody at the controls, headless: what a frame costs when nothing
// happens but the character breathing, its hair swinging and the interface.
//
//   bench_idle_ingame [--frames 3000] [--repeat 5] [--sway] [--bones FILE]
//   (run from the repository root)
//
// Each repeat loads the scene afresh and runs the same frames at 1/60 s; the fastest repeat
// is shown. Prints microseconds per frame and each frame phase's share. --sway moves the
// character to and fro and turns it, as running and turning do, so its hair and tail swing;
// --bones writes where each hair bone was in every frame of the last repeat, one line a
// frame, so two builds' swings can be compared (bench/game/idle_bones.py).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // seconds
constexpr int kSettleFrames = 120;      // frames left out at the start: loading, first steps

constexpr const char* kBones[] = {"Hair1", "Hair2", "Hair3", "Hair4", "Hair5"};
constexpr float kSwayMetres = 1.5f;     // metres to each side
constexpr float kSwayPerSecond = 1.3f;  // radians of the to-and-fro per second
constexpr float kTurnPerSecond = 1.1f;  // radians of turn per second

struct Options {
    int frames = 3000;
    int repeat = 5;
    bool sway = false;
    std::string bones;
};

struct Run {
    sb::FrameProfile profile;
    double real = 0.0;  // seconds of wall clock for the counted frames
};

bool play(const Options& options, bool last, Run& run) {
    const int frames = options.frames;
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
    sb::GameObject* character = engine.scene()->find("PlayerCharacter");
    const glm::vec3 home = character ? character->transform().position() : glm::vec3(0.0f);
    std::ofstream bones;
    if (last && !options.bones.empty()) bones.open(options.bones);
    engine.setProfile(&run.profile);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        if (options.sway && character) {
            const float t = static_cast<float>(i) * kFrame;
            character->transform().setPosition(
                home + glm::vec3(kSwayMetres * std::sin(kSwayPerSecond * t), 0.0f, 0.0f));
            character->transform().setRotation(
                glm::angleAxis(kTurnPerSecond * t, glm::vec3(0.0f, 1.0f, 0.0f)));
        }
        engine.frame(kFrame);
        if (bones.is_open()) {
            for (const char* name : kBones)
                if (const sb::GameObject* bone = engine.scene()->find(name)) {
                    const glm::vec3 p = bone->transform().position();
                    bones << p.x << ' ' << p.y << ' ' << p.z << ' ';
                }
            bones << '\n';
        }
    }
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
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--sway") {
            options.sway = true;
            continue;
        }
        if (((a == "--frames" && parseCount(v, options.frames)) ||
             (a == "--repeat" && parseCount(v, options.repeat)) || (a == "--bones" && v))) {
            if (a == "--bones") options.bones = v;
            ++i;
            continue;
        }
        std::cerr << "error: bad argument '" << a
                  << "'\nusage: bench_idle_ingame [--frames 3000] [--repeat 5] [--sway] "
                     "[--bones FILE]\n";
        return 2;
    }
    const int frames = options.frames;
    const int repeat = options.repeat;
    Run best;
    for (int r = 0; r < repeat; ++r) {
        Run run;
        if (!play(options, r == repeat - 1, run)) return 2;
        if (r == 0 || run.real < best.real) best = run;
    }
    const double n = static_cast<double>(frames);
    std::printf("%s Ingame: %.2f us/frame, best of %d runs of %d frames\n",
                options.sway ? "swaying" : "idle", best.real / n * 1e6, repeat, frames);
    for (std::size_t i = 0; i < best.profile.seconds.size(); ++i) {
        if (best.profile.seconds[i] <= 0.0) continue;
        std::printf("  %-20s %8.2f us/frame %5.1f%%\n", sb::kFramePhaseNames[i],
                    best.profile.seconds[i] / n * 1e6, 100.0 * best.profile.seconds[i] / best.real);
    }
    return 0;
}
