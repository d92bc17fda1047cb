#include "game/autopilot/PlayRecord.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "game/enemies/Enemy5.h"
#include "game/player/PlayerCtrl.h"
#include "game/stages/StageCount.h"

namespace game {

namespace {

// What can take the player's HP, by the name its template gives it.
const char* const kThreats[] = {"EnemyBullet", "Enemy3Bullet", "BossBullet", "EnergyBall",
                                "Enemy5"};
// A threat this near the player's centre in one frame may have hit in the next: a
// shot covers under a unit per frame even at 1/30 s, a minion bursts on touching.
constexpr float kNearRange = 3.0f;  // units

bool isThreat(const std::string& name) {
    if (name.empty() || (name[0] != 'E' && name[0] != 'B')) return false;
    return std::find(std::begin(kThreats), std::end(kThreats), name) != std::end(kThreats);
}

bool gone(const sb::GameObject* o) {
    if (!o || o->isBeingRemoved() || !o->activeInHierarchy()) return true;
    // A gate minion bursts in place and lingers a moment as a dead body.
    if (const auto* minion = o->getComponent<Enemy5>()) return minion->hp <= 0.0f;
    return false;
}

}  // namespace

std::string PlayRecord::threatForAmount(float lost) {
    // Fixed amounts: a basic shot 0.11, a minion 0.13, an energy ball 0.2; the
    // type-3 shot's amount is set on its template, so it is what is left.
    struct Known {
        float amount;
        const char* name;
    };
    constexpr Known known[] = {{0.11f, "EnemyBullet"}, {0.13f, "Enemy5"}, {0.2f, "EnergyBall"}};
    for (const Known& k : known)
        if (std::fabs(lost - k.amount) < 0.004f) return k.name;
    return lost > 0.0f && lost < 0.5f ? "Enemy3Bullet" : "unknown";
}

void PlayRecord::observe(const sb::Engine& engine) {
    const sb::Scene* scene = engine.scene();
    if (!scene || won_) return;
    clock_ += engine.time().deltaTime;
    if (scene->name() == "Ending") {
        won_ = true;
        wonAt_ = clock_;
        return;
    }
    if (scene->name() == "Ingame") observeIngame(*scene);
}

void PlayRecord::observeIngame(const sb::Scene& scene) {
    if (!game_) {  // a new game (the first, or after a restart): new objects
        game_ = scene.find("Tavi");
        stageLabel_ = scene.find("STAGE");
        shield_ = scene.findPath("PlayerCharacter/Shield");
        shieldWasUp_ = true;  // a dome up as the game begins (before it starts) is no use
        if (!game_) return;
        lastHP_ = game_->getComponent<PlayerCtrl>() ? game_->getComponent<PlayerCtrl>()->HP : 0.0f;
        dead_ = lastHP_ <= 0.0f;
        near_.clear();
    }
    sb::GameObject* tavi = game_.get();
    const auto* vitals = tavi->getComponent<PlayerCtrl>();
    if (!vitals) return;
    int stage = 0;
    if (const sb::GameObject* label = stageLabel_.get())
        if (const auto* count = label->getComponent<StageCount>()) stage = count->Stagenumber;
    furthest_ = std::max(furthest_, stage);

    if (const sb::GameObject* dome = shield_.get()) {
        const bool up = dome->activeInHierarchy();
        if (up && !shieldWasUp_) ++shieldUses_;
        shieldWasUp_ = up;
    }

    // What is lost below 0 was never there to lose.
    const float lost = lastHP_ - std::max(vitals->HP, 0.0f);
    if (lost > 1e-5f && !dead_) {
        std::vector<std::string> dealers;
        for (const Near& n : near_)
            if (gone(n.object.get())) dealers.push_back(n.kind);
        if (dealers.empty()) dealers.push_back(threatForAmount(lost));
        // Hits in one frame share what was lost between them.
        for (const std::string& kind : dealers) {
            ++hits_[kind];
            lostByThreat_[kind] += lost / static_cast<float>(dealers.size());
        }
        lostByStage_[stage] += lost;
    }
    lastHP_ = std::max(vitals->HP, 0.0f);
    if (!dead_ && vitals->HP <= 0.0f) {
        dead_ = true;
        deaths_.push_back({stage, clock_ / 60.0});
    }

    near_.clear();
    const glm::vec3 player = tavi->transform().position();
    for (const auto& owned : scene.objects()) {
        const sb::GameObject& o = *owned;
        // Threats are spawned at the root; most objects are parts of something.
        if (o.transform().parent() || !isThreat(o.name()) || gone(&o)) continue;
        const glm::vec3 d = o.transform().position() - player;
        if (glm::dot(d, d) < kNearRange * kNearRange)
            near_.push_back({sb::Ref<sb::GameObject>(const_cast<sb::GameObject*>(&o)), o.name()});
    }
}

}  // namespace game
