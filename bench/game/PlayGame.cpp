// Plays one game from "Title" with the autopilot, headless, and tells how it went:
//
//   bench_play_game [--dt 1/60] [--minutes 60] [--trace SECONDS]   (from the repository root)
//
// With --trace it also prints, every that many game seconds, the stage, the player's HP
// and place, and the enemies awake and idle with the nearest awake one: what a game
// that goes wrong went through.
//
// It stops at "Ending" or after that many game minutes and prints one line: won or
// not, game minutes, the deaths with the stage and minute of each, the hits taken by
// what dealt them, and how fast the game ran against the wall clock; then one line on the
// music: how much of the game had none.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "bench/game/HeadlessGame.h"
#include "bench/game/MusicCoverage.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/PlayRecord.h"
#include "game/enemies/Enemy1.h"
#include "game/enemies/Enemy2.h"
#include "game/enemies/Enemy3.h"
#include "game/enemies/Enemy4.h"
#include "game/enemies/Enemy5.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerNames.h"
#include "game/stages/StageCount.h"
#include "game/stages/StageManager.h"
#include "game/stages/StageNames.h"
#include "tools/cli/CommandLine.h"

namespace {

template <class E>
bool describeEnemy(const sb::GameObject& o, std::ostream& out) {
    const E* e = o.getComponent<E>();
    if (!e) return false;
    const glm::vec3 p = o.transform().position();
    out << "  " << o.name() << " at (" << p.x << ", " << p.y << ", " << p.z << ") state "
        << static_cast<int>(e->ES) << " hp " << e->hp << "\n";
    return true;
}

// A game that was not won: what the stage manager counts and the enemies still
// standing, which tell a stalled wave (one out of reach) from a slow one.
void describeStall(const sb::Engine& engine) {
    const sb::Scene* scene = engine.scene();
    if (!scene || scene->name() != "Ingame") return;
    std::ostringstream out;
    out.precision(3);
    if (const sb::GameObject* sm = scene->find("StageManager"))
        if (const auto* m = sm->getComponent<game::StageManager>())
            out << "  stage manager count " << m->Count << "\n";
    if (const sb::GameObject* rig = scene->find(game::object::kPlayerCharacter)) {
        const glm::vec3 p = rig->transform().position();
        out << "  player at (" << p.x << ", " << p.y << ", " << p.z << ")\n";
    }
    int shown = 0;
    for (const auto& owned : scene->objects()) {
        const sb::GameObject& o = *owned;
        if (o.transform().parent() || o.isBeingRemoved() || shown >= 60) continue;
        if (describeEnemy<game::Enemy1>(o, out) || describeEnemy<game::Enemy2>(o, out) ||
            describeEnemy<game::Enemy3>(o, out) || describeEnemy<game::Enemy4>(o, out))
            ++shown;
    }
    std::cout << out.str();
}

struct EnemyTally {
    int awake[6] = {};  // by type, 1 to 5
    int idle = 0;
    float nearestAwake = 1e9f;
    int nearestType = 0;
};

template <class E>
bool tallyEnemy(const sb::GameObject& o, int type, const glm::vec3& player, EnemyTally& t) {
    const E* e = o.getComponent<E>();
    if (!e) return false;
    if (e->hp <= 0.0f) return true;
    if (e->ES == game::EnemyState::Idle) {
        ++t.idle;
        return true;
    }
    ++t.awake[type];
    const glm::vec3 d = o.transform().position() - player;
    const float ground = std::sqrt(d.x * d.x + d.z * d.z);
    if (ground < t.nearestAwake) {
        t.nearestAwake = ground;
        t.nearestType = type;
    }
    return true;
}

// One line of a traced game: minute, stage, HP, where the player stands, the enemies
// awake by type and idle, the nearest awake one, and the enemy shots in the air.
void traceLine(const sb::Engine& engine, double seconds) {
    const sb::Scene* scene = engine.scene();
    if (!scene) return;
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    out << "  t " << seconds / 60.0 << " " << scene->name();
    if (scene->name() != "Ingame") {
        std::cout << out.str() << "\n";
        return;
    }
    glm::vec3 player{0.0f};
    if (const sb::GameObject* rig = scene->find(game::object::kPlayerCharacter))
        player = rig->transform().position();
    int stage = 0;
    if (const sb::GameObject* label = scene->find(game::object::kStage))
        if (const auto* c = label->getComponent<game::StageCount>()) stage = c->Stagenumber;
    float hp = 0.0f;
    if (const sb::GameObject* tavi = scene->find(game::object::kTavi))
        if (const auto* c = tavi->getComponent<game::PlayerCtrl>()) hp = c->HP;
    EnemyTally t;
    int shots = 0;
    for (const auto& owned : scene->objects()) {
        const sb::GameObject& o = *owned;
        if (o.transform().parent() || o.isBeingRemoved()) continue;
        const std::string& n = o.name();
        if (n == "EnemyBullet" || n == "Enemy3Bullet" || n == "BossBullet") ++shots;
        tallyEnemy<game::Enemy1>(o, 1, player, t) || tallyEnemy<game::Enemy2>(o, 2, player, t) ||
            tallyEnemy<game::Enemy3>(o, 3, player, t) ||
            tallyEnemy<game::Enemy4>(o, 4, player, t) || tallyEnemy<game::Enemy5>(o, 5, player, t);
    }
    out << " stage " << stage << " hp " << hp << " at (" << player.x << ", " << player.z
        << ") awake";
    for (int type = 1; type <= 5; ++type) out << " " << t.awake[type];
    out << " idle " << t.idle;
    if (t.nearestType) out << " nearest " << t.nearestAwake << " (type " << t.nearestType << ")";
    out << " shots " << shots;
    std::cout << out.str() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    float dt = 1.0f / 60.0f;
    float minutes = 60.0f;
    float traceEvery = 0.0f;
    std::string dtText = "1/60";
    CLI::App app("One whole game played by the autopilot, headless", "bench_play_game");
    app.add_option("--dt", dtText, "the frame time, like 1/60 or 0.02 (at most 1)")
        ->type_name("SECONDS")
        ->capture_default_str()
        ->check(sb::cli::seconds(sb::cli::Seconds::Positive, 1.0));
    app.add_option("--minutes", minutes, "give up after this many minutes of game time")
        ->type_name("MINUTES")
        ->capture_default_str()
        ->transform(sb::cli::positive());
    app.add_option("--trace", traceEvery, "a line of the game's state every SECONDS")
        ->type_name("SECONDS")
        ->transform(sb::cli::seconds());
    if (const int status = sb::cli::parse(app, argc, argv); status >= 0) return status;
    double dtSeconds = 0.0;
    if (!sb::cli::parseSeconds(dtText, dtSeconds)) return 2;  // the check above let it through
    dt = static_cast<float>(dtSeconds);

    sb::EngineConfig config;
    config.dataRoot = ".";
    game::Autopilot pilot;  // outlives the engine whose frames it drives
    game::PlayRecord record;
    sb::Engine engine(game::allComponentTypes(), config);
    if (!bench::startFromTitle(engine, pilot)) return 2;

    auto* sounds = engine.module<sb::audio::HeadlessAudioDevice>();
    sb::bench::MusicCoverage music;
    const sb::Scene* scene = nullptr;
    const auto start = std::chrono::steady_clock::now();
    const long long frames = static_cast<long long>(minutes * 60.0 / dt);
    double nextTrace = 0.0;
    for (long long i = 0; i < frames && !record.won(); ++i) {
        engine.frame(dt);
        record.observe(engine);
        music.observe(static_cast<double>(i + 1) * dt, dt, engine.scene() != scene,
                      sounds->takePlays());
        scene = engine.scene();
        if (traceEvery > 0.0f && record.minutes() * 60.0 >= nextTrace) {
            traceLine(engine, record.minutes() * 60.0);
            nextTrace += traceEvery;
        }
    }
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game::Autopilot::detach(engine);

    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(1);
    line << "dt " << dtText << ": " << (record.won() ? "won" : "not won") << " in "
         << record.minutes() << " min (furthest stage " << record.furthestStage() << ")"
         << "; deaths " << record.deaths().size();
    const char* sep = ": ";
    for (const auto& d : record.deaths()) {
        line << sep << "stage " << d.stage << " at " << d.minutes;
        sep = ", ";
    }
    line << "; hits";
    sep = ": ";
    int total = 0;
    for (const auto& [kind, n] : record.hits()) {
        line << sep << kind << " " << n;
        sep = ", ";
        total += n;
    }
    if (total == 0) line << " none";
    line << "; real " << real << " s, " << static_cast<int>(record.minutes() * 60.0 / real)
         << "x real time";
    std::cout << line.str() << std::endl;
    std::printf("music: %d plays; without music %.1f s of %.1f s, the longest stretch %.1f s\n",
                music.musicPlays(), music.silentSeconds(), music.observedSeconds(),
                music.longestGapSeconds());
    if (!record.won()) describeStall(engine);
    return record.won() ? 0 : 1;
}
