#pragma once
// The swarm workload's numbers and arguments, shared by the engine run and the bare-Bullet
// baseline so both do exactly the same thing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/cli/CommandLine.h"

namespace swarm {

constexpr float kFrameTime = 1.0f / 60.0f;  // seconds, fixed
constexpr float kArenaSize = 200.0f;        // metres, floor side; its top is at y = 0
constexpr float kWallHeight = 10.0f;        // metres
constexpr float kPlayerRadius = 20.0f;      // metres, circle the player runs about the centre
constexpr float kPlayerSpeed = 3.0f;        // metres per second
constexpr float kPlayerHeight = 1.0f;       // metres
constexpr float kGridSpacing = 3.0f;        // metres between enemies at the start
constexpr float kEnemyRadius = 0.5f;        // metres, capsule
constexpr float kEnemyHeight = 2.0f;        // metres, capsule total
constexpr float kChaseRange = 1000.0f;      // metres
constexpr float kStopRange = 3.5f;          // metres: close enough, no more steps
constexpr float kEnemySpeed = 2.0f;         // metres per second
constexpr float kFireRange = 30.0f;         // metres
constexpr float kFireCooldown = 1.0f;       // seconds
constexpr float kBulletRadius = 0.1f;       // metres
constexpr float kBulletSpeed = 20.0f;       // metres per second
constexpr float kBulletLife = 3.0f;         // seconds
constexpr float kCallDelay = 5.0f;          // seconds ahead each delayed call is asked for

struct Args {
    int enemies = 500;
    int frames = 1000;
    bool calls = true;
};

// The command line, "N=<n> F=<f> [calls=0]" in any order, read through CLI11 as words of the
// form KEY=VALUE. Returns -1 to go on, or the status to exit with (after --help or a bad word).
inline int parseArgs(int argc, char** argv, const char* program, Args& args) {
    auto split = [](const std::string& word, std::string& key, long& value) {
        const std::size_t eq = word.find('=');
        if (eq == std::string::npos) return false;
        key = word.substr(0, eq);
        const std::string v = word.substr(eq + 1);
        char* end = nullptr;
        value = std::strtol(v.c_str(), &end, 10);
        return !v.empty() && *end == '\0' && value >= 0 && value <= 100000000;
    };
    CLI::App app("The swarm workload: enemies chasing a point and firing", program);
    std::vector<std::string> words;
    app.add_option("settings", words, "N=<enemies> (500), F=<frames> (1000), calls=<0 or 1> (1)")
        ->check(CLI::Validator(
            [&split](std::string& word) -> std::string {
                std::string key;
                long value = 0;
                if (!split(word, key, value) || (key != "N" && key != "F" && key != "calls"))
                    return "needs N=<enemies>, F=<frames> or calls=<0 or 1>, got '" + word + "'";
                return {};
            },
            "KEY=VALUE", "setting"));
    if (const int status = sb::cli::parse(app, argc, argv); status >= 0) return status;
    for (const std::string& word : words) {
        std::string key;
        long value = 0;
        if (!split(word, key, value)) continue;  // refused by the check above
        if (key == "N") args.enemies = static_cast<int>(value);
        if (key == "F") args.frames = static_cast<int>(value);
        if (key == "calls") args.calls = value != 0;
    }
    if (args.frames < 1) args.frames = 1;
    return -1;
}

constexpr float kFloorMargin = 1.0f;  // metres kept free between the grid and the walls

// Spacing of the start grid for `count` enemies: kGridSpacing while the grid fits the floor,
// closer when it would not (71 a side at 3 m is 210 m, wider than the floor), so that every
// enemy starts standing on it.
inline float gridSpacing(int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    if (side < 2) return kGridSpacing;
    const float room = kArenaSize - 2.0f * (kFloorMargin + kEnemyRadius);
    return std::min(kGridSpacing, room / static_cast<float>(side - 1));
}

// Start of enemy i on a square grid centred on the arena, standing on the floor.
inline void gridPosition(int i, int count, float& x, float& z) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const float half = static_cast<float>(side - 1) * 0.5f;
    const float spacing = gridSpacing(count);
    x = (static_cast<float>(i % side) - half) * spacing;
    z = (static_cast<float>(i / side) - half) * spacing;
}

// The player's point after t seconds.
inline void playerPosition(double t, float& x, float& z) {
    const double angle = t * kPlayerSpeed / kPlayerRadius;
    x = static_cast<float>(kPlayerRadius * std::cos(angle));
    z = static_cast<float>(kPlayerRadius * std::sin(angle));
}

// bulletHits: bullets that ended on a contact; the others flew until their life ran out.
inline void printResult(const char* engine, const Args& args, double wallSeconds, long bullets,
                        long bulletHits, unsigned long long contacts, std::size_t peakObjects) {
    std::printf(
        "swarm engine=%s N=%d frames=%d wall_s=%.4f frames_per_s=%.1f bullets=%ld "
        "bullet_hits=%ld contacts=%llu peak_objects=%zu\n",
        engine, args.enemies, args.frames, wallSeconds,
        static_cast<double>(args.frames) / wallSeconds, bullets, bulletHits, contacts, peakObjects);
}

}  // namespace swarm
