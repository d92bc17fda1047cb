/*
 * Checks a box's wave when it is loaded and releases it when the box breaks. The derived class
 * supplies the limits in Shape and the lookups enemyTemplate and point. Those lookups may index a
 * table unchecked, so both checkLoaded and Enemy1Spawn pass a run through fits before they use its
 * numbers.
 */
#include "game/stages/WaveBox.h"

#include "game/player/PlayerNames.h"

namespace game {

namespace {
const glm::quat kUnrotated(1.0f, 0.0f, 0.0f, 0.0f);
}  // namespace

void WaveBox::onContact(const sb::Contact& contact) {
    // A bullet that still reaches the box between its break and its removal at the end of the
    // step must not release a second wave.
    if (contact.otherTag != tag::kBullet || broken_) return;
    hp -= 1.0f;
    if (hp > 0.0f) return;
    // Set before the steps below, so that a further contact returns early.
    broken_ = true;
    onBreak();
    Enemy1Spawn();
    DestroyEffect();
    destroy(gameObject());
}

// For a box with 27 points and 1 type, "p27 Enemy1" fits, while "p28 Enemy1" and "p1 Enemy2" do
// not.
bool WaveBox::fits(const WaveRun& run) const {
    return run.first >= 1 && run.last <= shape_.points && run.enemyType >= 1 &&
           run.enemyType <= shape_.enemyTypes;
}

bool WaveBox::checkLoaded(std::string& err) const {
    if (shape_.complete && wave.runs.empty()) {
        err = "field 'wave': no spawn points; write them like \"p1-p10 Enemy1\"";
        return false;
    }
    for (const WaveRun& run : wave.runs) {
        if (!fits(run)) {
            err = "field 'wave': '" + formatSpawnWave(SpawnWave{{run}}) + "' is beyond the box's " +
                  std::to_string(shape_.points) + " spawn points or its " +
                  std::to_string(shape_.enemyTypes) + " enemy templates";
            return false;
        }
        // A box whose wave may be partial is held to the ranges alone; Enemy1Spawn passes over its
        // unset templates and points.
        if (!shape_.complete) continue;
        const std::string enemy = "Enemy" + std::to_string(run.enemyType);
        if (!enemyTemplate(run.enemyType)) {
            err = "field '" + enemy + "' is not set, and the wave spawns it";
            return false;
        }
        // Both ends count: a run p1-p10 covers ten points.
        for (int n = run.first; n <= run.last; ++n) {
            if (!point(n)) {
                err = "field 'p" + std::to_string(n) + "' is not set, and the wave spawns " +
                      enemy + " there";
                return false;
            }
        }
    }
    return true;
}

void WaveBox::Enemy1Spawn() {
    for (const WaveRun& run : wave.runs) {
        // A wave set from the console after loading was not checked against the box.
        if (!fits(run)) {
            logError(gameObject().name() + ": wave run '" + formatSpawnWave(SpawnWave{{run}}) +
                     "' is beyond the box; skipped");
            continue;
        }
        const sb::TemplateRef& enemy = enemyTemplate(run.enemyType);
        if (!enemy) continue;  // a box whose wave may be partial
        for (int number = run.first; number <= run.last; ++number) {
            const sb::Ref<sb::GameObject>& at = point(number);
            if (!at) continue;
            // With turnToPoint off, the point gives the position and its rotation is ignored.
            spawn(enemy, at->transform().position(),
                  shape_.turnToPoint ? at->transform().rotation() : kUnrotated);
        }
    }
}

void WaveBox::DestroyEffect() {
    if (BE1) spawn(BE1, transform().position(), kUnrotated);
}

}  // namespace game
