/*
 * Each call advances a clock, sorts newly seen enemies into waves, updates what became of every
 * member, then judges the waves that are old enough. Members name their wave by index, so waves_
 * may grow but must not be reordered or trimmed. The clock and waves_ run on across games, while
 * members_ starts again.
 */
#include "bench/game/WaveWatch.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/autopilot/EnemyLook.h"
#include "game/stages/StageCount.h"

namespace bench {

namespace {
// Enemies that appear within this many seconds of the first of a wave belong to it.
constexpr double kTogether = 2.0;
constexpr double kJudgedAfter = 30.0;

bool groundEnemy(const std::string& n) {
    return n.size() == 6 && n.compare(0, 5, "Enemy") == 0 && n[5] >= '1' && n[5] <= '4';
}
}  // namespace

void WaveWatch::observe(const sb::Engine& engine) {
    clock_ += engine.time().deltaTime;
    const sb::Scene* scene = engine.scene();
    if (!scene || scene->name() != "Ingame") return;
    if (!game_) {
        game_ = scene->find("Tavi");
        members_.clear();
    }
    int stage = 0;
    if (const sb::GameObject* label = scene->find("STAGE"))
        if (const auto* c = label->getComponent<game::StageCount>()) stage = c->Stagenumber;

    for (const auto& owned : scene->objects()) {
        const sb::GameObject& o = *owned;
        if (o.transform().parent() || o.isBeingRemoved() || !groundEnemy(o.name())) continue;
        // The address alone is not enough: a new enemy can be given a destroyed one's address, so
        // the handle must still hold too.
        const auto known = std::find_if(members_.begin(), members_.end(),
                                        [&](const Member& m) { return m.seen == &o && m.object; });
        if (known != members_.end()) continue;
        // Measured from the wave's first enemy, not its latest: arrivals at 10.0, 11.5 and 12.5 s
        // make two waves, since 12.5 is 2.5 s after the start.
        if (waves_.empty() || clock_ - waves_.back().start > kTogether)
            waves_.push_back({stage, clock_});
        ++waves_.back().size;
        members_.push_back(
            {sb::Ref<sb::GameObject>(const_cast<sb::GameObject*>(&o)), &o, waves_.size() - 1});
    }
    for (Member& m : members_) {
        // Death is final, so killed counts each member once.
        if (m.dead) continue;
        const sb::GameObject* o = m.object.get();
        const game::autopilot::EnemyLook look =
            o ? game::autopilot::lookAtEnemy(*o) : game::autopilot::EnemyLook{};
        if (!look.live) {
            m.dead = true;
            ++waves_[m.wave].killed;
        } else if (look.awake) {
            m.woke = true;
        }
    }
    for (size_t i = 0; i < waves_.size(); ++i) {
        Wave& w = waves_[i];
        if (w.judged || clock_ - w.start < kJudgedAfter) continue;
        w.judged = true;
        w.awakeBy30 =
            static_cast<int>(std::count_if(members_.begin(), members_.end(), [&](const Member& m) {
                // A member that woke and then died counts once.
                return m.wave == i && (m.woke || m.dead);
            }));
    }
}

}  // namespace bench
