#pragma once
// Which enemy template each spawn point of a box receives, written in the scene data as runs
// of points: "p1-p10 Enemy1, p11 Enemy2, p12-p27 Enemy1". EnemyN names the box's template
// field of that name; the points are its fields p1, p2...
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldTraits.h"

namespace game {

// Spawn points p<first> to p<last> all receive the enemy template of one type (Enemy<type>).
struct WaveRun {
    int first = 0;
    int last = 0;
    int enemyType = 0;
};

struct SpawnWave {
    std::vector<WaveRun> runs;  // in the order the enemies are released

    // Enemies the wave releases: one per point of every run.
    int enemies() const;
};

[[nodiscard]] bool parseSpawnWave(std::string_view text, SpawnWave& out, std::string& err);
std::string formatSpawnWave(const SpawnWave& wave);

}  // namespace game

template <>
struct sb::FieldTraits<game::SpawnWave> {
    static constexpr const char* kind = "wave";
    [[nodiscard]] static bool fromData(game::SpawnWave& out, const DataValue& v,
                                       const RefResolver& r, std::string& err) {
        if (v.kind != DataValue::Kind::String) {
            err = dataMismatch("runs of spawn points like \"p1-p10 Enemy1, p11 Enemy2\"", v);
            return false;
        }
        return fromText(out, v.text, r, err);
    }
    [[nodiscard]] static bool fromText(game::SpawnWave& out, std::string_view t, const RefResolver&,
                                       std::string& err) {
        return game::parseSpawnWave(t, out, err);
    }
    static std::string toText(const game::SpawnWave& v) { return game::formatSpawnWave(v); }
    static void copy(game::SpawnWave& dst, const game::SpawnWave& src, const CopyRemap&) {
        dst = src;
    }
};
