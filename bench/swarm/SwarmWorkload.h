#pragma once
// The swarm workload's numbers and arguments, shared by the engine run and the bare-Bullet
// baseline so both do exactly the same thing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

// "N=<n> F=<f> [calls=0]"; other words (the game's --bench-swarm) are skipped.
inline Args parseArgs(int argc, char** argv) {
    Args args;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strncmp(a, "N=", 2) == 0) args.enemies = std::atoi(a + 2);
        if (std::strncmp(a, "F=", 2) == 0) args.frames = std::atoi(a + 2);
        if (std::strncmp(a, "calls=", 6) == 0) args.calls = std::atoi(a + 6) != 0;
    }
    if (args.enemies < 0) args.enemies = 0;
    if (args.frames < 1) args.frames = 1;
    return args;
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
