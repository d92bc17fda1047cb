// Plays one game from "Title" as one kind of player, headless, until the first death,
// the ending or the time limit, and prints one line of what happened:
//
//   bench_difficulty_game --model novice|average|skilled|expert [--seed 1] [--dt 1/60]
//                         [--minutes 30] [--trace SECONDS]        (from the repository root)
//
// With --trace it also prints, every that many game seconds, where the player stands and
// looks and every enemy standing (its type; "!" when awake).
//
// The line is words and key=value pairs, read by bench/game/curve:
//   model=novice seed=1 won=0 minutes=2.41 stage=1 died=1 shields=0
//   lost_stage=1:1.00 lost_threat=EnemyBullet:0.88,Enemy3Bullet:0.12
//   waves=1:27:12 ...   (per wave: stage:size:woken or dead within 30 s; unjudged waves
//   are written stage:size:-)  boss_waves=3 boss_fought=3
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "bench/game/HeadlessGame.h"
#include "bench/game/WaveWatch.h"
#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/EnemyLook.h"
#include "game/autopilot/PlayRecord.h"
#include "game/player/PlayerCtrl.h"
#include "tools/cli/CommandLine.h"

namespace {

int usage(const std::string& what) {
    std::cerr << "error: " << what
              << "\nusage: bench_difficulty_game --model novice|average|skilled|expert [--seed N]"
                 " [--dt 1/60] [--minutes 30] [--trace SECONDS]\n";
    return 2;
}

}  // namespace

// One line of a traced game: where the player stands and looks, and every enemy standing.
void traceLine(const sb::Engine& engine, double seconds) {
    const sb::Scene* scene = engine.scene();
    if (!scene || scene->name() != "Ingame") return;
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << "t " << seconds;
    if (const sb::GameObject* rig = scene->find("PlayerCharacter")) {
        const glm::vec3 p = rig->transform().position();
        const glm::vec3 f = rig->transform().forward();
        out << " player (" << p.x << ", " << p.z << ") facing (" << f.x << ", " << f.z << ")";
    }
    if (const sb::GameObject* tavi = scene->find("Tavi"))
        if (const auto* vitals = tavi->getComponent<game::PlayerCtrl>())
            out << " hp " << vitals->HP;
    for (const auto& owned : scene->objects()) {
        const sb::GameObject& o = *owned;
        if (o.transform().parent() || o.isBeingRemoved()) continue;
        const game::autopilot::EnemyLook look = game::autopilot::lookAtEnemy(o);
        if (!look.live) continue;
        const glm::vec3 p = o.transform().position();
        out << " " << look.type << (look.awake ? "!" : "") << "(" << p.x << "," << p.z << ")";
    }
    std::cout << out.str() << "\n";
}

int main(int argc, char** argv) {
    float dt = 1.0f / 60.0f;
    float minutes = 30.0f;
    unsigned long seed = 1;
    game::PilotModel model = game::PilotModel::Expert;
    bool modelGiven = false;
    float traceEvery = 0.0f;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!v) return usage(a + " needs a value");
        ++i;
        char* end = nullptr;
        if (a == "--model") {
            if (!game::parsePilotModel(v, model))
                return usage("--model is novice, average, skilled or expert");
            modelGiven = true;
        } else if (a == "--seed") {
            seed = std::strtoul(v, &end, 10);
            if (*v == '\0' || *end != '\0') return usage("--seed needs a whole number");
        } else if (a == "--dt") {
            double seconds = 0.0;
            if (!sb::cli::parseSeconds(v, seconds) || !(seconds > 0.0) || seconds > 1.0)
                return usage("--dt needs seconds, like 1/60");
            dt = static_cast<float>(seconds);
        } else if (a == "--trace") {
            traceEvery = std::strtof(v, &end);
            if (*end != '\0' || !(traceEvery > 0.0f)) return usage("--trace needs seconds");
        } else if (a == "--minutes") {
            minutes = std::strtof(v, &end);
            if (*end != '\0' || !(minutes > 0.0f)) return usage("--minutes needs a number");
        } else {
            return usage("unknown argument " + a);
        }
    }
    if (!modelGiven) return usage("--model is required");

    sb::EngineConfig config;
    config.dataRoot.assign(1, '.');  // the repository root
    game::Autopilot pilot(model, static_cast<std::uint32_t>(seed));
    game::PlayRecord record;
    bench::WaveWatch waves;
    sb::Engine engine(game::allComponentTypes(), config);
    if (!bench::startFromTitle(engine, pilot)) return 2;
    double nextTrace = 0.0;
    const long long frames = static_cast<long long>(minutes * 60.0 / dt);
    // A death ends the game for this count: what a player meets before the first game over.
    for (long long i = 0; i < frames && !record.won() && record.deaths().empty(); ++i) {
        engine.frame(dt);
        record.observe(engine);
        waves.observe(engine);
        if (traceEvery > 0.0f && record.minutes() * 60.0 >= nextTrace) {
            traceLine(engine, record.minutes() * 60.0);
            nextTrace += traceEvery;
        }
    }
    game::Autopilot::detach(engine);

    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(2);
    line << "model=" << game::pilotModelName(model) << " seed=" << seed << " won=" << record.won()
         << " minutes=" << record.minutes() << " stage=" << record.furthestStage()
         << " died=" << !record.deaths().empty() << " shields=" << record.shieldUses();
    const char* sep = "";
    line << " lost_stage=";
    for (const auto& [stage, lost] : record.hpLostByStage()) {
        line << sep << stage << ":" << lost;
        sep = ",";
    }
    sep = "";
    line << " lost_threat=";
    for (const auto& [kind, lost] : record.hpLostByThreat()) {
        line << sep << kind << ":" << lost;
        sep = ",";
    }
    sep = "";
    line << " waves=";
    int bossWaves = 0;
    int bossFought = 0;
    for (const bench::WaveWatch::Wave& w : waves.waves()) {
        line << sep << w.stage << ":" << w.size << ":";
        if (w.judged)
            line << w.awakeBy30;
        else
            line << "-";
        sep = ",";
        if (w.stage >= 5) {
            ++bossWaves;
            if (bench::WaveWatch::fought(w) || w.killed == w.size) ++bossFought;
        }
    }
    line << " boss_waves=" << bossWaves << " boss_fought=" << bossFought;
    std::cout << line.str() << std::endl;
    return 0;
}
